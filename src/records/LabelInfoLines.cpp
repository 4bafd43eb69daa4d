/*
 * Refreshes the info lines that show the record label after labels changed, for the records a
 * filter selects. sideUsesLabel decides per side, from the style and field indexes, whether the
 * label appears. rebuild rewrites only those sides with RecordRules::infoLine, one bound update
 * per record inside the caller's transaction.
 */
#include "records/LabelInfoLines.h"

#include "platform/DataSet.h"
#include "records/InfoLineRebuild.h"
#include "records/RecordRules.h"

#include <QSqlError>
#include <QSqlQuery>

namespace LabelInfoLines {

namespace {
constexpr int kLabelField = 0; // the label is the first of the info fields
}

// Only the one-field and two-field styles read fields, so manual and unknown styles never use the
// label.
bool sideUsesLabel(int style, int index1, int index2)
{
    if (style == kInfoOneField)
        return index1 == kLabelField;
    if (style == kInfoTwoFields)
        return index1 == kLabelField || index2 == kLabelField;
    return false;
}

bool rebuild(const QSqlDatabase &db, const InfoSettings &info, const QString &where, const QVariantList &values,
             QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const bool a = sideUsesLabel(info.infoAStyle, info.infoA1Index, info.infoA2Index);
    const bool b = sideUsesLabel(info.infoBStyle, info.infoB1Index, info.infoB2Index);
    // When neither side shows the label, no query is run at all.
    if (!a && !b)
        return true;
    // A plain cursor (no record rules' hooks) to read each record the way
    // the save rule sees it; the writes are bound updates.
    DataSet recs(QStringLiteral("recs"), db);
    // Takes the caller's WHERE text and values, so only the selected records are visited. An empty
    // condition means every record.
    recs.setFilter(where, values);
    if (!recs.open())
        return fail(recs.lastError());
    const int widthA = recs.width(QStringLiteral("INFOA"));
    const int widthB = recs.width(QStringLiteral("INFOB"));
    // A width of 0 or less leaves the line whole. Otherwise the line is cut to the column width in
    // characters.
    auto cut = [](const QString &line, int width) { return width > 0 ? line.left(width) : line; };
    QSqlQuery update(db);
    // The bind positions below follow this column order, with RLOC last.
    const QString sql = a && b ? QStringLiteral("UPDATE recs SET INFOA = ?, INFOB = ? WHERE RLOC = ?")
                        : a    ? QStringLiteral("UPDATE recs SET INFOA = ? WHERE RLOC = ?")
                               : QStringLiteral("UPDATE recs SET INFOB = ? WHERE RLOC = ?");
    if (!update.prepare(sql))
        return fail(update.lastError().text());
    for (bool more = recs.first(); more; more = recs.next()) {
        int n = 0;
        if (a)
            update.bindValue(n++, cut(RecordRules::infoLine(recs, info.infoAStyle, info.infoA1Index, info.infoA2Index,
                                                            info.infoASep, recs.string(QStringLiteral("INFOA"))),
                                      widthA));
        if (b)
            update.bindValue(n++, cut(RecordRules::infoLine(recs, info.infoBStyle, info.infoB1Index, info.infoB2Index,
                                                            info.infoBSep, recs.string(QStringLiteral("INFOB"))),
                                      widthB));
        update.bindValue(n, recs.key());
        // The first failing update returns at once. Earlier updates remain in the caller's
        // transaction, since this function does not roll back.
        if (!update.exec())
            return fail(update.lastError().text());
    }
    recs.close();
    return true;
}

} // namespace LabelInfoLines
