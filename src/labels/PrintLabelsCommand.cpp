/*
 * Runs a label print from the command line. The options are checked one by one (kind, blanks,
 * record range, PDF file, setting name), and the first bad one returns 1 with its reason on err.
 * Next the selected keys are read, the setting is loaded and checked, the work table for the kind
 * is built and read back, and the rows are laid out as a BandReport. The report is then written as
 * a PDF and a one-line summary goes to out. No option, key or setting check comes after the work
 * table is rebuilt, so a refused run leaves the table unchanged.
 */
#include "labels/PrintLabelsCommand.h"

#include "app/Database.h"
#include "app/OutputFile.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "labels/LabelSheet.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// The section of the file named like name (case ignored), or empty.
QString existingSetting(const QString &file, const QString &name)
{
    // The given name is trimmed before the case-blind comparison, and the first matching section
    // wins. The section's own spelling is returned, so the rest of the run and the summary use the
    // name as the file writes it.
    for (const QString &section : IniFile(file).sections())
        if (section.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return section;
    return QString();
}

QString plural(qsizetype n, const char *one, const char *many)
{
    // n == 1 alone takes the singular, so plural(0, "page", "pages") gives "0 pages".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

int printLabelsToPdf(const QString &kindText, const QString &pdfFile, const QString &settingName,
                     const QString &records, const QString &blanksText, QTextStream &out, QTextStream &err)
{
    // " Sleeve " is accepted, and any error message quotes the text exactly as it was given.
    const QString kindName = kindText.trimmed().toLower();
    if (kindName != QLatin1String("sleeve") && kindName != QLatin1String("artist")) {
        err << "The kind of labels must be sleeve or artist, not \"" << kindText << "\".\n";
        return 1;
    }
    const LabelKind kind = kindName == QLatin1String("sleeve") ? LabelKind::Sleeve : LabelKind::Artist;

    bool ok = true;
    // Empty text means 0 without parsing. Other text must be a whole number, so "abc" and "3.5"
    // both clear ok.
    const int blanks = blanksText.isEmpty() ? 0 : blanksText.trimmed().toInt(&ok);
    if (!ok || blanks < 0 || blanks > kMaxBlankLabels) {
        err << "--blanks needs a number from 0 to " << kMaxBlankLabels << ".\n";
        return 1;
    }

    bool limited = false;
    double from = 0, to = 0;
    if (!records.isEmpty()) {
        if (kind == LabelKind::Artist) {
            err << "--records goes with sleeve labels only.\n";
            return 1;
        }
        // Accepts two unsigned decimal numbers around a dash, with spaces allowed anywhere between
        // them, such as " 1000 - 1050.5 ". Because no sign is allowed, negative numbers never
        // match.
        static const QRegularExpression range(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*-\\s*(\\d+(?:\\.\\d+)?)\\s*$"));
        const QRegularExpressionMatch m = range.match(records);
        if (!m.hasMatch()) {
            err << "--records needs a range of record numbers such as 1000-1050, not \"" << records << "\".\n";
            return 1;
        }
        from = m.captured(1).toDouble();
        to = m.captured(2).toDouble();
        // The ends are compared as numbers, so "20-100" passes and "5-5" selects just the records
        // numbered 5.
        if (from > to) {
            err << "The range " << records << " starts after it ends.\n";
            return 1;
        }
        limited = true;
    }

    if (pdfFile.isEmpty()) {
        err << "No PDF file was named.\n";
        return 1;
    }
    const ProgramFolders &folders = programFolders();
    // A non-empty text is the reason the file is refused, and it is printed as it stands.
    if (const QString problem = OutputFile::problem(pdfFile, folders, QStringLiteral("labels"), OutputFile::Kind::Pdf);
        !problem.isEmpty()) {
        err << problem << "\n";
        return 1;
    }

    const QString file = labelSettingsFile();
    // Without --setting, the active setting of the kind is used. With it, the file's spelling of
    // that section replaces the given text.
    QString name = kind == LabelKind::Sleeve ? settings().sleeveLabelName : settings().artistLabelName;
    if (!settingName.isEmpty()) {
        name = existingSetting(file, settingName);
        if (name.isEmpty()) {
            err << "There is no label setting named \"" << settingName << "\" in " << QDir::toNativeSeparators(file)
                << ".\n";
            return 1;
        }
    }

    QSqlDatabase db = Database::connection();
    QString error;
    QList<qint64> keys = kind == LabelKind::Sleeve ? recordKeysInArtistOrder(db, limited, from, to, &error)
                                                   : artistKeysInNameOrder(db, &error);
    // The error is checked before the emptiness test, so exit code 2 only means the read succeeded
    // and selected nothing.
    if (!error.isEmpty()) {
        err << "The " << (kind == LabelKind::Sleeve ? "records" : "artists") << " could not be read: " << error << "\n";
        return 1;
    }
    if (keys.isEmpty()) {
        out << (kind == LabelKind::Sleeve ? "No records are selected.\n" : "No artists are selected.\n");
        return 2;
    }

    BandReport report;
    QList<LabelRow> rows;
    if (kind == LabelKind::Sleeve) {
        const SleeveLabelSetting setting = loadSleeveLabelSetting(file, name);
        // The setting is checked before the build, so a setting that cannot be laid out leaves the
        // work table as it was.
        if (const QString problem = sleeveLabelProblem(setting); !problem.isEmpty()) {
            err << problem << "\n";
            return 1;
        }
        if (!buildSleeveLabels(db, blanks, keys, setting.UseFileNameS, &error)) {
            err << "The sleeve labels could not be prepared: " << error << "\n";
            return 1;
        }
        rows = readSleeveLabels(db, &error);
        SleeveLabelContent content{loadDetailDescriptions(detailDescriptionsFile()), preferredLabelCurrency(),
                                   SleevePictures(folders.sleeveImages), QString()};
        report = sleeveLabelReport(setting, rows, content);
    } else {
        const ArtistLabelSetting setting = loadArtistLabelSetting(file, name);
        if (const QString problem = artistLabelProblem(setting); !problem.isEmpty()) {
            err << problem << "\n";
            return 1;
        }
        if (!buildArtistLabels(db, blanks, keys, setting.UseFileNameA, &error)) {
            err << "The artist labels could not be prepared: " << error << "\n";
            return 1;
        }
        rows = readArtistLabels(db, &error);
        report = artistLabelReport(setting, rows);
    }
    // The report is built even after a failed read, but this check comes before writePdf, so no
    // PDF is written from those rows.
    if (!error.isEmpty()) {
        err << "The labels could not be read: " << error << "\n";
        return 1;
    }
    const QString title = kind == LabelKind::Sleeve ? QStringLiteral("Sleeve Labels") : QStringLiteral("Artist Labels");
    if (!report.writePdf(pdfFile, &error, title)) {
        err << error << "\n";
        return 1;
    }
    // rows holds the blank rows first, so they are subtracted, and qMin keeps the count from going
    // below zero. For example, 10 rows with 3 blanks count as 7 labels.
    const qsizetype labels = rows.size() - qMin<qsizetype>(blanks, rows.size());
    out << plural(labels, kind == LabelKind::Sleeve ? "sleeve label" : "artist label",
                  kind == LabelKind::Sleeve ? "sleeve labels" : "artist labels");
    if (blanks > 0)
        out << " after " << plural(blanks, "blank", "blanks");
    // The summary reads like "7 sleeve labels after 3 blanks on 1 page (name) written to path."
    out << " on " << plural(report.pageCount(), "page", "pages") << " (" << name << ") written to "
        << QDir::toNativeSeparators(pdfFile) << ".\n";
    return 0;
}
