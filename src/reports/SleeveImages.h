#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QMimeData;

// The sleeve pictures of a record: up to four picture files in the Sleeve
// Images folder, named in SLVIMAGE1 to SLVIMAGE4 (file name only, empty for
// an empty slot).
//
// Pasted pictures are saved as JPEG under a name made from the record's
// title strip artist and A-side song:
//   "ELVIS PRESLEY_HOUND DOG 2.jpg", then "ELVIS PRESLEY_HOUND DOG 2(1).jpg",
//   "... 2(2).jpg" while the earlier names are taken. An existing file is
// never overwritten.
namespace SleeveImages {

constexpr int SlotCount = 4;

// "SLVIMAGE1" .. "SLVIMAGE4".
QString fieldOf(int slot);

// The slot's file: the folder joined with the stored name (trimmed); empty
// when the name is blank.
QString pathOf(const QString &folder, const QString &name);
// Whether the name, trimmed, is not blank and its file exists.
bool hasFile(const QString &folder, const QString &name);

// The picture files the selection dialog lists (BMP, JPEG, GIF, PNG), in
// name order.
QStringList selectableFiles(const QString &folder);

// The name base of a pasted picture: artist and song, trimmed, joined by
// "_", with / \ : * ? " < > | and ' replaced by "_". Cut so that the whole
// file name fits the 250 characters of a slot (and a file system's 255
// bytes).
QString pasteBaseName(const QString &displayArtist, const QString &songA);
// The first free name in the folder for the base and slot: base + " " +
// slot + ".jpg", else base + " " + slot + "(k).jpg" for k = 1, 2, ...
QString freePasteName(const QString &folder, const QString &base, int slot);

// The picture the clipboard holds; null when it holds none (text only).
QImage clipboardImage(const QMimeData *data);

struct SaveResult
{
    bool saved = false;
    QString name;  // the file name given (without folder)
    QString error; // why it could not be saved
};

// Saves the picture as JPEG into the folder (created when missing) under the
// first free paste name. A name taken meanwhile by another file moves on to
// the next; nothing existing is replaced.
SaveResult savePasted(const QImage &picture, const QString &folder, const QString &displayArtist,
                      const QString &songA, int slot);

// The texts the sleeve commands show.
QString emptyFolderMessage();
QString notAnImageMessage();
QString pasteExplanation();
QString clearQuestion();
// The reorder list's entry for an empty slot.
QString noImageText();

} // namespace SleeveImages
