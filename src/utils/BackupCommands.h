#pragma once

#include <QList>
#include <QString>

class QTextStream;
struct BatchCommand;

// Backup and restore without windows:
//   stylano6 --home DIR --backup FOLDER
//   stylano6 --home DIR --restore FOLDER [--only "Data,Sleeve Images"]
// They run the operations of the Backup and Restore windows on the
// program folder prepared by start-up, print what was copied, left as it
// was and failed on out, and the reason of a failure on err. Exit status 0
// only when every file was handled; 1 otherwise.
namespace BackupCommands {

int backup(const QString &folder, QTextStream &out, QTextStream &err);
// only: category folder names, comma-separated; empty for every category
// the backup holds.
int restore(const QString &folder, const QString &only, QTextStream &out, QTextStream &err);

// The two commands with their options, ready for addBatchCommand().
QList<BatchCommand> batchCommands();

} // namespace BackupCommands
