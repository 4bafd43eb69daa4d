#pragma once

#include "platform/BandReport.h"

#include <QList>
#include <QPicture>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Saved report documents (".rps" files in the "Saved Reports" folder): the
// pages of a printed report as they were laid out, so that a saved report
// shows the same pages however the records have changed since.
//
// The file: a QDataStream (Qt 6.4 format) holding the magic number
// "SL6R", the format version, the paper size in inches, the resolution the
// pages were recorded at, and each page as a QPicture recording.
namespace SavedReport {

inline constexpr quint32 Magic = 0x534C3652; // "SL6R"
inline constexpr quint16 Version = 1;

// What a file may claim: paper in inches a side, the resolution of its
// recordings, its pages.
inline constexpr double MinPaperInches = 1.0;
inline constexpr double MaxPaperInches = 50.0;
inline constexpr int MinDpi = 36;
inline constexpr int MaxDpi = 4800;
inline constexpr int MaxPages = 100000;

struct Document {
    QSizeF paper{8.5, 11.0};
    int dpi = 0;              // resolution of the recordings
    QList<QPicture> pages;
};

// Records every page of a report.
Document record(const BandReport &report);

// Writes the document; false with the reason.
bool write(const QString &fileName, const Document &document, QString *error = nullptr);
// Reads a document; false with a reason the collector understands when the
// file cannot be read, is not a saved report of this program, claims a
// paper size, resolution or page count out of bounds, or holds a page that
// does not play back (the reason names the file, the value or the pages).
bool read(const QString &fileName, Document *document, QString *error = nullptr);

// The document as a report again: one band per page, drawing the page's
// recording, for the preview, the printer and PDF.
BandReport toReport(const Document &document);

// The saved reports of a folder (file names), sorted without regard to case.
QStringList savedReports(const QString &folder);

// The file name a report title gives in the folder (characters a file name
// cannot hold become "_").
QString fileNameFor(const QString &folder, const QString &name);

} // namespace SavedReport
