#include "io/RecordExport.h"

#include "app/OutputFile.h"
#include "app/ProgramFolders.h"

#include "io/CsvReader.h"
#include "platform/Progress.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace RecordExport {

QString baseName(const QString &typed, QString *error)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    auto refuse = [&]() {
        *error = QStringLiteral("The file name \"%1\" cannot be used.\nThe export file is always placed in the "
                                "Exports folder: enter a name without a folder or any of the characters "
                                "/ \\ : * ? \" < > |").arg(typed.trimmed());
        return QString();
    };
    if (typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\')))
        return refuse();
    QString name = typed;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot);
    name = name.trimmed();
    if (name.isEmpty()) {
        *error = QStringLiteral("Please enter a name for the export file.");
        return QString();
    }
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            return refuse();
    return name;
}

bool nameAccepted(const QString &typed)
{
    return !typed.isEmpty() && !typed.startsWith(QLatin1Char('<'));
}

QString completeMessage(const QString &base)
{
    return QStringLiteral("Record data export complete.\n") + base + QStringLiteral(".CSV is in the Exports folder");
}

namespace {

QString textOf(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = value.toDouble();
        return QLocale::c().toString(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

} // namespace

Result exportRecords(const QSqlDatabase &db, const QString &exportsFolder, const QString &typedName, char separator,
                     bool withHeaders)
{
    Result result;
    const QString base = baseName(typedName, &result.error);
    if (base.isEmpty())
        return result;
    if (!QDir().mkpath(exportsFolder)) {
        result.error = QStringLiteral("The Exports folder %1 could not be created.").arg(exportsFolder);
        return result;
    }
    result.path = QDir(exportsFolder).filePath(base + QStringLiteral(".CSV"));
    if (const QString problem =
            OutputFile::problem(result.path, programFolders(), QStringLiteral("exports"), OutputFile::Kind::Text);
        !problem.isEmpty()) {
        result.error = problem;
        return result;
    }

    int total = 0;
    {
        QSqlQuery c(db);
        if (c.exec(QStringLiteral("SELECT COUNT(*) FROM recs")) && c.next())
            total = c.value(0).toInt();
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM recs ORDER BY RLOC"))) {
        result.error = q.lastError().text();
        return result;
    }

    QSaveFile file(result.path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = QStringLiteral("The file %1 could not be written:\n%2").arg(result.path, file.errorString());
        return result;
    }
    const QByteArray lineEnd("\r\n");
    const QSqlRecord columns = q.record();
    const int count = columns.count();
    if (withHeaders) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << columns.fieldName(i);
        file.write(Csv::joinValues(names, separator).toUtf8() + lineEnd);
    }
    ProgressScope progress(QStringLiteral("Exporting %1 records").arg(total), total);
    QStringList values;
    values.reserve(count);
    while (q.next()) {
        values.clear();
        for (int i = 0; i < count; ++i)
            values << textOf(q.value(i));
        file.write(Csv::joinValues(values, separator).toUtf8() + lineEnd);
        if (++result.records % 500 == 0)
            Progress::current().setPosition(result.records);
    }
    if (!file.commit()) {
        result.error = QStringLiteral("The file %1 could not be written:\n%2").arg(result.path, file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace RecordExport
