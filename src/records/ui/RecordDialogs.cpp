/*
 * Fills the four question callbacks of the record rules with lambdas that open the matching dialog
 * over the given parent and return its answer.
 */
#include "records/ui/RecordDialogs.h"

#include "records/RecordRules.h"
#include "utils/ui/TChangeRPMF.h"
#include "utils/ui/TChangeRecNumF.h"
#include "utils/ui/TCopyRecNumF.h"
#include "utils/ui/TNewFileF.h"

#include <QPointer>
#include <QWidget>

void installRecordDialogs(RecordRules &rules, QWidget *parent)
{
    // A QPointer becomes null once the parent widget is destroyed, so a question asked later never
    // hands the dialog a dangling owner.
    QPointer<QWidget> owner(parent);
    rules.askStartingNumber = [owner] { return TNewFileF::ask(owner); };
    rules.askCopyNumber = [owner](const QString &caption, qint64 original, qint64 next) {
        return TCopyRecNumF::ask(owner, caption, original, next);
    };
    rules.askRecordNumber = [owner](qint64 current) { return TChangeRecNumF::ask(owner, current); };
    rules.askSpeed = [owner](const QString &pb) { return TChangeRPMF::ask(owner, pb); };
}
