#pragma once

class QWidget;
class RecordRules;

// Lets the record rules ask their questions with the program's dialogs:
// starting record number (TNewFileF), copied record number (TCopyRecNumF),
// change of the record number (TChangeRecNumF) and of the speed
// (TChangeRPMF), each shown over parent. The Artist File Name dialog is set
// by the Records window itself.
void installRecordDialogs(RecordRules &rules, QWidget *parent);
