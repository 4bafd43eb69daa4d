#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class DataSet;

// The sleeve commands on the record under a record table cursor: choose a
// file for a slot, paste the clipboard's picture into one, clear one, put
// the four in another order. Each puts the record into edit mode when it is
// not already being edited or added; the record is saved with its other
// changes (Save, or moving on).
//
//   SleeveSlots slots(recordTable, programFolders().sleeveImages);
//   if (slots.paste(2, SleeveImages::clipboardImage(clipboard->mimeData()),
//                   settings().prefs.showPaste))
//       ... refresh the pictures
class SleeveSlots
{
public:
    SleeveSlots(DataSet &record, QString folder);

    const QString &folder() const { return m_folder; }
    // Whether there is a record to act on (a current row, or one being added).
    bool hasRecord() const;

    // SLVIMAGE1..4 of the record.
    QStringList names() const;
    QString name(int slot) const;
    // The first slot without a name (1 to 4); 0 when all four hold one.
    int firstEmptySlot() const;

    // The slot takes the file name (without folder).
    bool assign(int slot, const QString &fileName);
    // The clipboard's picture (null: it held none) saved into the folder and
    // given to the slot. Tells the user why when it cannot; the explanation
    // first when explain is on.
    bool paste(int slot, const QImage &clipboardPicture, bool explain);
    // Asks first (OK/Cancel); empties the slot. The file stays in the folder.
    bool clear(int slot);
    // Slots 1-4 take the names in this order (empty names give empty slots).
    bool reorder(const QStringList &names);

private:
    bool setSlot(int slot, const QString &value);

    DataSet &m_record;
    QString m_folder;
};

// The list of the reorder dialog: the four names, moved up and down.
class SleeveOrder
{
public:
    explicit SleeveOrder(QStringList names);

    const QStringList &names() const { return m_names; }
    // The entry as listed: the name, or "No Image".
    QString entryText(int index) const;
    bool canMoveUp(int index) const;
    bool canMoveDown(int index) const;
    // Swaps the entry with its neighbour; returns the entry's new index.
    int moveUp(int index);
    int moveDown(int index);

private:
    QStringList m_names;
};
