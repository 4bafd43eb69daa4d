#pragma once

#include "labels/DetailLines.h"
#include "labels/LabelSettings.h"
#include "labels/LabelWork.h"
#include "platform/BandReport.h"

#include <QHash>
#include <QImage>
#include <memory>

// The label sheets: where labels land on the paper and what each label
// shows, as BandReports shared by the window's preview, the printer and PDF.
// Every length is in inches.
//
//   SleeveLabelSetting s = loadSleeveLabelSetting(labelSettingsFile(), name);
//   SleeveLabelContent content{loadDetailDescriptions(detailDescriptionsFile()),
//                              preferredLabelCurrency(), SleevePictures(folders.sleeveImages)};
//   BandReport report = sleeveLabelReport(s, readSleeveLabels(db), content);
//   report.writePdf(file);

// Column left edges: one column at PaperLeft; more columns at PaperLeft and
// then each next edge one LabelWidth + BetweenCols further, each edge
// computed in single precision and kept to three decimals.
QList<double> labelColumnLefts(const LabelLayout &layout);

// The page of a layout: paper, top margin, columns, label size and the gap
// below each label, at most Rows labels a column; labels fill a column top
// to bottom, then the next column, then the next page.
BandPageSetup labelPageSetup(const LabelLayout &layout);

// Sleeve pictures by file name from the "Sleeve Images" folder, each file
// read once (reduced to a size fit for a label) and shared by copies; a
// missing or unreadable file gives a null image.
class SleevePictures
{
public:
    SleevePictures() = default;
    explicit SleevePictures(const QString &folder);
    QImage picture(const QString &fileName) const;

private:
    QString m_folder;
    std::shared_ptr<QHash<QString, QImage>> m_cache = std::make_shared<QHash<QString, QImage>>();
};

// What a sleeve label needs besides its setting and row.
struct SleeveLabelContent
{
    QStringList descriptions = defaultDetailDescriptions();
    LabelCurrency currency;
    SleevePictures pictures;
    QString fontFamily; // empty: the setting's own font
};

// The five text lines of a sleeve label (artist, A side, B side, the two
// detail lines when printed).
QStringList sleeveLabelLines(const SleeveLabelSetting &setting, const LabelRow &row,
                             const SleeveLabelContent &content);

// The elements of one label: its preview outline ("LBorderS"/"LBorderA",
// never printed), and for a row that is not blank:
// - sleeve labels: the picture ("SImage") and the text lines ("LabLine1"..
//   "LabLine5"). A line's room runs from TextLeftS to TextLeftS short of the
//   label's right edge, or of the picture beside it (or from TextLeftS past
//   a picture at the left); a line wider than its room is condensed down to
//   70 %, and what still does not fit is cut at the end of a word. A line
//   that would reach past the label's bottom is left out with those below.
// - artist labels: the artist text ("RpArtistName") wrapped between words
//   in its box, as many whole lines as end inside it.
QList<BandElement> sleeveLabelElements(const SleeveLabelSetting &setting, const LabelRow &row,
                                       const SleeveLabelContent &content);
QList<BandElement> artistLabelElements(const ArtistLabelSetting &setting, const LabelRow &row);

BandReport sleeveLabelReport(const SleeveLabelSetting &setting, QList<LabelRow> rows,
                             const SleeveLabelContent &content);
BandReport artistLabelReport(const ArtistLabelSetting &setting, QList<LabelRow> rows);

// The longest beginning of text that fits in width inches in the font.
QString textCutToWidth(const QString &text, const QFont &font, double width);
// The longest beginning of whole words that fits (cut inside the first word
// only when that word alone is wider).
QString textCutAtWord(const QString &text, const QFont &font, double width);
// What of a line prints in room inches once condensed down to 70 %.
QString textFittedToRoom(const QString &text, const QFont &font, double room);
// The text wrapped between words into lines of width inches, as many whole
// lines as fit in height inches.
QStringList wrappedLinesFitting(const QString &text, const QFont &font, double width, double height);
