#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The items a sleeve label's two detail lines are composed of, and the
// description texts that may stand in front of them.
//
// Items by index: 0 "<None>", 1 "Catalog #", 2 "Condition", 3 "Cost",
// 4 "High Chart - A", 5 "High Chart - B", 6 "Info Line A", 7 "Info Line B",
// 8 "Record #", 9 "Record Label", 10 "Release Date - A",
// 11 "Release Date - B", 12 "Style", 13 "Value". Item n (1..13) has
// description n - 1 of the description list.

constexpr int kDetailItemCount = 14;

// The captions of the lists "First Item" / "Second Item".
const QStringList &detailItemNames();
// The SLEEVELABS column an item shows (empty for "<None>" or out of range).
QString detailItemColumn(int item);

// "Description Labels.ini" in the data folder, section "Descriptions".
QString detailDescriptionsFile();
// The thirteen keys ("Catalog Number", ..., "Value") and their default
// texts ("Cat # ", ..., "Value: "), in item order.
const QStringList &detailDescriptionKeys();
const QStringList &defaultDetailDescriptions();
// The captions the descriptions dialog shows beside them.
const QStringList &detailDescriptionCaptions();

// Each key with its default (a missing file reads as all defaults).
QStringList loadDetailDescriptions(const QString &file);
// Writes all thirteen texts; false with a reason.
bool saveDetailDescriptions(const QString &file, const QStringList &texts, QString *error = nullptr);
// Erases the section and writes the defaults.
bool resetDetailDescriptions(const QString &file, QString *error = nullptr);

// How cost and value read on a label: "$" before the amount, "€" after it.
struct LabelCurrency
{
    QString symbol = QStringLiteral("$");
    bool after = false;
    // "$1,234.50", "12.00€"; an empty value gives an empty text.
    QString format(const QVariant &amount) const;
};
// The currency of the program's preferences.
LabelCurrency preferredLabelCurrency();

// The text of one item of a work table row (values by lower-case column
// name), with its description in front when asked for.
QString detailItemText(int item, const QVariantMap &row, bool withDescription,
                       const QStringList &descriptions, const LabelCurrency &currency);
// A detail line of two items: joined with " - " when both texts are longer
// than one character, else simply put together.
QString composeDetailLine(int first, int second, const QVariantMap &row, bool withDescriptions,
                          const QStringList &descriptions, const LabelCurrency &currency);
