/*
 * Supplies the items and description texts that a sleeve label's detail lines are built from, and
 * formats a row's values for them. Item names and their columns are parallel lists indexed by item
 * number, while the thirteen description keys, defaults and captions are indexed by item minus
 * one. Descriptions live in the "Descriptions" section of an INI file, with each missing key read
 * as its default. detailItemText finds an item's column in a row map, formats cost and value with
 * a LabelCurrency and everything else as plain text, and composeDetailLine joins two such texts.
 */
#include "labels/DetailLines.h"

#include "app/Preferences.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/IniFile.h"

#include <QLocale>
#include <cmath>

namespace {

// One section name shared by load, save and reset, so they always address the same keys.
const QString kSection = QStringLiteral("Descriptions");

// Numbers kept as REAL (record number, cost): whole numbers without a point.
QString plainNumberText(const QVariant &value)
{
    // A whole double below 1e15 prints as an integer, e.g. 1234.0 gives "1234"; the bound keeps
    // the qint64 cast exact. Other doubles use the C locale with twelve significant digits, so 0.1
    // + 0.2 reads "0.3", and values of other types are converted with toString.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QLocale::c().toString(d, 'g', 12);
    }
    return value.toString();
}

} // namespace

const QStringList &detailItemNames()
{
    static const QStringList names = {
        QStringLiteral("<None>"),         QStringLiteral("Catalog #"),      QStringLiteral("Condition"),
        QStringLiteral("Cost"),           QStringLiteral("High Chart - A"), QStringLiteral("High Chart - B"),
        QStringLiteral("Info Line A"),    QStringLiteral("Info Line B"),    QStringLiteral("Record #"),
        QStringLiteral("Record Label"),   QStringLiteral("Release Date - A"),
        QStringLiteral("Release Date - B"), QStringLiteral("Style"),      QStringLiteral("Value"),
    };
    return names;
}

QString detailItemColumn(int item)
{
    static const QStringList columns = {
        QString(),         QStringLiteral("mfg_id"),   QStringLiteral("condition"), QStringLiteral("reccost"),
        QStringLiteral("charta"), QStringLiteral("chartb"), QStringLiteral("infoa"), QStringLiteral("infob"),
        QStringLiteral("recnum"), QStringLiteral("label"),  QStringLiteral("releasea"),
        QStringLiteral("releaseb"), QStringLiteral("style"), QStringLiteral("recval"),
    };
    // QStringList::value gives an empty string for an index out of range, so such items act like
    // "<None>" at index 0.
    return columns.value(item);
}

QString detailDescriptionsFile()
{
    // Plain concatenation, so the data folder path must already end with a separator.
    return programFolders().data + QStringLiteral("Description Labels.ini");
}

const QStringList &detailDescriptionKeys()
{
    static const QStringList keys = {
        QStringLiteral("Catalog Number"),        QStringLiteral("Condition"),
        QStringLiteral("Cost"),                  QStringLiteral("High Chart - A Side"),
        QStringLiteral("High Chart - B Side"),   QStringLiteral("Info Line - A Side"),
        QStringLiteral("Info Line - B Side"),    QStringLiteral("Record Number#"),
        QStringLiteral("Record Label"),          QStringLiteral("Release Date - A Side"),
        QStringLiteral("Release Date - B Side"), QStringLiteral("Style"),
        QStringLiteral("Value"),
    };
    return keys;
}

const QStringList &defaultDetailDescriptions()
{
    static const QStringList texts = {
        QStringLiteral("Cat # "),  QStringLiteral("Cond: "),   QStringLiteral("Cost: "),  QStringLiteral("High A: "),
        QStringLiteral("High B: "), QStringLiteral("Info A: "), QStringLiteral("Info B: "), QStringLiteral("Rec # "),
        QStringLiteral("Label: "), QStringLiteral("Date A: "), QStringLiteral("Date B: "), QStringLiteral("Style: "),
        QStringLiteral("Value: "),
    };
    return texts;
}

const QStringList &detailDescriptionCaptions()
{
    static QStringList captions = [] {
        QStringList c = detailDescriptionKeys();
        // Only index 7 differs from the keys: the caption drops the "#" while the file key keeps
        // it.
        c[7] = QStringLiteral("Record Number");
        return c;
    }();
    return captions;
}

QStringList loadDetailDescriptions(const QString &file)
{
    const IniFile ini(file);
    QStringList texts;
    // A key that cannot be read gets the default at the same index, so a missing file yields all
    // thirteen defaults.
    for (int i = 0; i < detailDescriptionKeys().size(); ++i)
        texts << ini.readString(kSection, detailDescriptionKeys().at(i), defaultDetailDescriptions().at(i));
    return texts;
}

bool saveDetailDescriptions(const QString &file, const QStringList &texts, QString *error)
{
    IniFile ini(file);
    for (int i = 0; i < detailDescriptionKeys().size(); ++i) {
        // texts.value writes an empty text for each index beyond a short list; the first failed
        // write stops the loop, leaving any earlier keys already written.
        if (!ini.writeString(kSection, detailDescriptionKeys().at(i), texts.value(i))) {
            if (error)
                *error = QStringLiteral("The detail line descriptions could not be saved: %1").arg(ini.errorString());
            return false;
        }
    }
    return true;
}

bool resetDetailDescriptions(const QString &file, QString *error)
{
    IniFile ini(file);
    // The section is erased only when it exists, so a missing file or section is not an error; the
    // defaults are then written back explicitly.
    if (ini.sectionExists(kSection) && !ini.eraseSection(kSection)) {
        if (error)
            *error = QStringLiteral("The detail line descriptions could not be reset: %1").arg(ini.errorString());
        return false;
    }
    return saveDetailDescriptions(file, defaultDetailDescriptions(), error);
}

QString LabelCurrency::format(const QVariant &amount) const
{
    // A null or blank amount gives an empty text, so an unset cost prints nothing on the label.
    if (amount.isNull() || amount.toString().trimmed().isEmpty())
        return QString();
    bool ok = false;
    double value = amount.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return amount.toString();
    // At most eight significant digits, as the label's currency format shows.
    if (std::fabs(value) >= 1e6)
        value = QLocale::c().toDouble(QLocale::c().toString(value, 'g', 8));
    QLocale c = QLocale::c();
    // The C locale omits the group separator by default; resetting the options turns the thousands
    // commas on.
    c.setNumberOptions(QLocale::DefaultNumberOptions); // thousands separators
    const QString number = c.toString(std::fabs(value), 'f', 2);
    const QString text = after ? number + symbol : symbol + number;
    // The sign goes in front of the symbol: -5 gives "-$5.00", or "-5.00€" with the symbol after.
    return value < 0 ? QLatin1Char('-') + text : text;
}

LabelCurrency preferredLabelCurrency()
{
    const int choice = settings().prefs.currencySymbol;
    // Both the symbol text and whether it follows the amount come from the one preference choice.
    return {Preferences::currencySymbolText(choice), Preferences::currencySymbolAfter(choice)};
}

QString detailItemText(int item, const QVariantMap &row, bool withDescription, const QStringList &descriptions,
                       const LabelCurrency &currency)
{
    const QString column = detailItemColumn(item);
    // "<None>" and out-of-range items give an empty text even when descriptions are asked for, so
    // no description stands alone.
    if (column.isEmpty())
        return QString();
    const QVariant value = row.value(column);
    // Cost and value always go through the currency format, which already returns empty for null;
    // other columns check for null here.
    const QString text = (column == QLatin1String("reccost") || column == QLatin1String("recval"))
                             ? currency.format(value)
                             : (value.isNull() ? QString() : plainNumberText(value));
    // Item n takes description n - 1; a description list shorter than that gives no prefix.
    return withDescription ? descriptions.value(item - 1) + text : text;
}

QString composeDetailLine(int first, int second, const QVariantMap &row, bool withDescriptions,
                          const QStringList &descriptions, const LabelCurrency &currency)
{
    const QString a = detailItemText(first, row, withDescriptions, descriptions, currency);
    const QString b = detailItemText(second, row, withDescriptions, descriptions, currency);
    // Texts of one character or none are simply put together: "Cat # 12" with "" gives "Cat # 12",
    // and "Cat # 12" with "Cond: M" gives "Cat # 12 - Cond: M".
    if (a.size() > 1 && b.size() > 1)
        return a + QStringLiteral(" - ") + b;
    return a + b;
}
