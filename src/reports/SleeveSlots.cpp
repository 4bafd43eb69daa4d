/*
 * Reads and writes the sleeve-name fields of one DataSet record. Every write goes through setSlot,
 * which checks that there is a record and that the slot is in range, and puts the record into edit
 * mode first. paste saves the clipboard picture with SleeveImages::savePasted, using the record's
 * DISPARTIST and SONGA fields, and only then gives the slot the saved name. SleeveOrder keeps a
 * list of exactly SlotCount names for the reorder dialog, so indices 0 to SlotCount-1 are always
 * valid in it.
 */
#include "reports/SleeveSlots.h"

#include "platform/DataSet.h"
#include "platform/Prompter.h"
#include "reports/SleeveImages.h"

#include <utility>

SleeveSlots::SleeveSlots(DataSet &record, QString folder)
    : m_record(record), m_folder(std::move(folder))
{
}

bool SleeveSlots::hasRecord() const
{
    // A record being inserted counts even when the cursor position is below 0.
    return m_record.isOpen() && (m_record.position() >= 0 || m_record.state() == DataSet::State::Insert);
}

QStringList SleeveSlots::names() const
{
    QStringList names;
    for (int slot = 1; slot <= SleeveImages::SlotCount; ++slot)
        names << name(slot);
    return names;
}

QString SleeveSlots::name(int slot) const
{
    // No record and an out-of-range slot both give an empty name, the same as an empty slot.
    if (!hasRecord() || slot < 1 || slot > SleeveImages::SlotCount)
        return {};
    return m_record.string(SleeveImages::fieldOf(slot));
}

bool SleeveSlots::setSlot(int slot, const QString &value)
{
    if (!hasRecord() || slot < 1 || slot > SleeveImages::SlotCount)
        return false;
    // edit() is called only when the record is not already editing; if it fails, no field is
    // touched.
    if (!m_record.isEditing() && !m_record.edit())
        return false;
    return m_record.setValue(SleeveImages::fieldOf(slot), value);
}

int SleeveSlots::firstEmptySlot() const
{
    // Names of blanks only count as empty here.
    for (int slot = 1; slot <= SleeveImages::SlotCount; ++slot)
        if (name(slot).trimmed().isEmpty())
            return slot;
    return 0;
}

bool SleeveSlots::assign(int slot, const QString &fileName)
{
    return setSlot(slot, fileName);
}

bool SleeveSlots::paste(int slot, const QImage &clipboardPicture, bool explain)
{
    if (!hasRecord())
        return false;
    Prompter &prompter = Prompter::current();
    // A null picture is reported and nothing is saved.
    if (clipboardPicture.isNull()) {
        prompter.error(SleeveImages::notAnImageMessage());
        return false;
    }
    if (explain)
        prompter.information(SleeveImages::pasteExplanation());
    const SleeveImages::SaveResult saved =
        SleeveImages::savePasted(clipboardPicture, m_folder, m_record.string(QStringLiteral("DISPARTIST")),
                                 m_record.string(QStringLiteral("SONGA")), slot);
    // On a failed save the slot keeps its old name and the error text follows the fixed line.
    if (!saved.saved) {
        prompter.error(QStringLiteral("The sleeve image could not be saved.\n") + saved.error);
        return false;
    }
    return setSlot(slot, saved.name);
}

bool SleeveSlots::clear(int slot)
{
    // The test is on the untrimmed name, so an invalid slot or a truly empty one returns false
    // without asking, while a name of blanks still asks.
    if (!hasRecord() || name(slot).isEmpty())
        return false;
    if (!Prompter::current().okCancel(SleeveImages::clearQuestion()))
        return false;
    return setSlot(slot, QString());
}

bool SleeveSlots::reorder(const QStringList &names)
{
    if (!hasRecord())
        return false;
    const QStringList now = this->names();
    // A list equal to the current names returns true without putting the record into edit mode.
    if (names.mid(0, SleeveImages::SlotCount) == now)
        return true;
    bool ok = true;
    for (int slot = 1; slot <= SleeveImages::SlotCount; ++slot) {
        const QString name = names.value(slot - 1);
        // Missing entries read as empty, so a short list empties the later slots; only changed
        // slots are written, and a failing slot does not stop the others.
        if (name != now.value(slot - 1))
            ok &= setSlot(slot, name);
    }
    return ok;
}

SleeveOrder::SleeveOrder(QStringList names)
    : m_names(std::move(names))
{
    // Padding and trimming keep the list at exactly SlotCount entries, whatever was passed in.
    while (m_names.size() < SleeveImages::SlotCount)
        m_names << QString();
    while (m_names.size() > SleeveImages::SlotCount)
        m_names.removeLast();
}

QString SleeveOrder::entryText(int index) const
{
    const QString name = m_names.value(index).trimmed();
    // A name of blanks is listed as the no-image text; any other name is shown untrimmed.
    return name.isEmpty() ? SleeveImages::noImageText() : m_names.value(index);
}

bool SleeveOrder::canMoveUp(int index) const
{
    // With four slots, index 3 can move up but not down, and index 0 can move down but not up.
    return index > 0 && index < SleeveImages::SlotCount;
}

bool SleeveOrder::canMoveDown(int index) const
{
    return index >= 0 && index < SleeveImages::SlotCount - 1;
}

int SleeveOrder::moveUp(int index)
{
    if (!canMoveUp(index))
        return index;
    m_names.swapItemsAt(index, index - 1);
    return index - 1;
}

int SleeveOrder::moveDown(int index)
{
    if (!canMoveDown(index))
        return index;
    m_names.swapItemsAt(index, index + 1);
    return index + 1;
}
