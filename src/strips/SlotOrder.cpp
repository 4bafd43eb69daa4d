/*
 * Orders records by jukebox slot and lays out the sheet of one jukebox. before is the only
 * ordering rule: SlotOrder::sort uses it, and so does planJukebox, which sorts indexes rather than
 * the records. planJukebox then walks the sorted records once. It keeps the open series of
 * numbered slots to insert -1 positions for missing numbers, gathers records that share a slot,
 * and names plain-numbered slots above the selections. A plan that would grow past
 * kMaxJukeboxPositions is thrown away for an error.
 */
#include "strips/SlotOrder.h"

#include "platform/CaseFolding.h"
#include "platform/NaturalOrder.h"

#include <algorithm>
#include <numeric>

namespace {

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

int compareFolded(const QString &a, const QString &b)
{
    // Both texts are trimmed and case-folded, so "Diner " and "diner" are the same location.
    return CaseFolding::fold(a.trimmed()).compare(CaseFolding::fold(b.trimmed()));
}

bool before(const SlotRecord &a, const SlotRecord &b)
{
    // A blank location sorts last: when only b's location is blank, a goes first.
    const bool noLocationA = blank(a.location), noLocationB = blank(b.location);
    if (noLocationA != noLocationB)
        return noLocationB;
    if (const int c = compareFolded(a.location, b.location); c != 0)
        return c < 0;
    if (const int c = SlotOrder::compare(a.slot, b.slot); c != 0)
        return c < 0;
    if (const int c = compareFolded(a.stripArtist, b.stripArtist); c != 0)
        return c < 0;
    // key decides last, so records equal in all else keep their RLOC order.
    return a.key < b.key;
}

} // namespace

namespace SlotOrder {

int compare(const QString &a, const QString &b)
{
    const bool blankA = blank(a), blankB = blank(b);
    // One blank slot: a blank a gives 1 (after) and a blank b gives -1. Two blanks give 0.
    if (blankA || blankB)
        return int(blankA) - int(blankB);
    return NaturalOrder::compare(a, b);
}

Position position(const QString &slot)
{
    // Blanks are removed, so "A 10" and "A10" give the same position.
    QString text;
    for (const QChar c : slot)
        if (!c.isSpace())
            text += c;
    qsizetype start = text.size();
    // Walks back over the trailing ASCII digits: for "B12", start ends at 1 and the digits are
    // "12".
    while (start > 0 && text.at(start - 1) >= QLatin1Char('0') && text.at(start - 1) <= QLatin1Char('9'))
        --start;
    Position p;
    // With no trailing digit, number stays -1 and the position is unnumbered.
    if (start == text.size())
        return p;
    // A slot holds at most 10 characters; longer digit runs are no panel
    // position anyone numbers, so they stay unnumbered.
    const QStringView digits = QStringView(text).mid(start);
    // A run of at most 12 digits always fits qint64, so toLongLong cannot go wrong.
    if (digits.size() > 12)
        return p;
    // "A10" gives series "A" folded and number 10; "7" gives the empty series, the plain numbers.
    p.series = CaseFolding::fold(text.left(start));
    p.number = digits.toLongLong();
    return p;
}

void sort(QList<SlotRecord> &records)
{
    std::stable_sort(records.begin(), records.end(), before);
}

} // namespace SlotOrder

JukeboxPlan planJukebox(const QList<SlotRecord> &records, int selections, const QString &jukebox)
{
    JukeboxPlan plan;
    // Indexes are sorted so that each position still points into the caller's list.
    QList<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before(records.at(a), records.at(b)); });

    // A selection count of 0 or less turns off both the padding to the end and the beyond notices.
    const bool limited = selections > 0;
    // The series being walked: its name, whether it is the plain numbers,
    // the highest number it has reached.
    bool open = false;
    bool plain = false;
    QString series;
    qint64 reached = -1;
    bool tooMany = false;

    // Appends count empty positions. Once the plan would pass kMaxJukeboxPositions, tooMany is
    // set, every later blank is skipped, and the plan is discarded at the end.
    auto addBlanks = [&](qint64 count) {
        if (count <= 0 || tooMany)
            return;
        if (plan.positions.size() + count > kMaxJukeboxPositions) {
            tooMany = true;
            return;
        }
        for (qint64 i = 0; i < count; ++i)
            plan.positions << -1;
        plan.emptySlots += int(count);
    };
    auto closeSeries = [&] {
        // Only the plain series pads out to the selections. After "1", "2" and "5" with 8
        // selections, reached is 5, so three blanks stand for 6..8.
        if (open && plain && limited && reached < selections)
            addBlanks(selections - reached);
        open = false;
    };

    int previous = -1; // index of the record before, when it had a slot
    QStringList sharing;
    // previous is the first record of the current slot group. When the group holds two or more
    // names, one notice names them all with that slot's text.
    auto flushSharing = [&] {
        if (sharing.size() > 1)
            plan.duplicates << QStringLiteral("Slot %1 of %2 holds more than one record: %3. "
                                              "Their strips print one after the other.")
                                   .arg(records.at(previous).slot.trimmed(), jukebox, sharing.join(QStringLiteral("; ")));
        sharing.clear();
    };

    for (const int index : std::as_const(order)) {
        const SlotRecord &r = records.at(index);
        // A record without a slot ends any open series and sharing group and takes a position with
        // no blanks before it.
        if (blank(r.slot)) {
            flushSharing();
            closeSeries();
            previous = -1;
            plan.positions << index;
            continue;
        }
        // The same slot as the group's first record (say "A1" then "a01"): the record takes the
        // next position, adds no blanks and joins the duplicates notice.
        if (previous >= 0 && SlotOrder::compare(records.at(previous).slot, r.slot) == 0) {
            sharing << r.name;
            plan.positions << index;
            continue;
        }
        flushSharing();
        sharing << r.name;
        previous = index;

        const SlotOrder::Position p = SlotOrder::position(r.slot);
        // A slot that does not end in a number ends the series, so no blanks are counted across
        // it.
        if (!p.numbered()) {
            closeSeries();
            plan.positions << index;
            continue;
        }
        const bool isPlain = p.series.isEmpty();
        // A new series closes the old one, which pads a plain series to the selections first.
        if (open && p.series != series)
            closeSeries();
        if (!open) {
            open = true;
            plain = isPlain;
            series = p.series;
            reached = p.number;
        } else {
            // Blanks fill the numbers strictly between two slots: with reached 3 and slot 5, upTo
            // is 4 and one blank is added. In the limited plain series, blanks stop at the
            // selection count, so a slot beyond it gets none before it.
            qint64 upTo = p.number - 1;
            if (plain && limited)
                upTo = std::min<qint64>(upTo, selections);
            addBlanks(upTo - reached);
            reached = std::max(reached, p.number);
        }
        // With 100 selections, slot "105" is named here and printed right after the slots before
        // it.
        if (isPlain && limited && p.number > selections)
            plan.beyond << QStringLiteral("Slot %1 of %2 is beyond its %3 selections: %4.")
                               .arg(r.slot.trimmed(), jukebox, QString::number(selections), r.name);
        plan.positions << index;
    }
    flushSharing();
    // The last group and the last series are closed here, as the loop closes them only when the
    // next record arrives.
    closeSeries();

    // Too far apart: everything, notices included, is dropped, and only error is set.
    if (tooMany) {
        plan = JukeboxPlan();
        plan.error = QStringLiteral("The slots of %1 lie too far apart to line up on a sheet: more than %2 "
                                    "strips would be needed. Check the slots of its records and its Number "
                                    "of Selections.")
                         .arg(jukebox, QString::number(kMaxJukeboxPositions));
    }
    return plan;
}
