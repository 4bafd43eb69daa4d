/*
 * Holds the fixed table of record columns an info line can be built from, each with its user label
 * and recs column. Two lookups work over it: a column by setting index, and the separator text by
 * separator setting. The table is built once on first use and shared by reference.
 */
#include "records/InfoFields.h"

const QList<InfoField> &infoFields()
{
    // Each entry's index equals its position in the list. infoFieldColumn looks up by position and
    // LabelInfoLines treats position 0 as the label, so reordering entries changes which column a
    // stored index picks.
    static const QList<InfoField> fields = {
        {0, QStringLiteral("Record Label"), QStringLiteral("label")},
        {1, QStringLiteral("Cat #"), QStringLiteral("mfg_id")},
        {2, QStringLiteral("Style"), QStringLiteral("style")},
        {3, QStringLiteral("Condition"), QStringLiteral("condition")},
        {4, QStringLiteral("Location"), QStringLiteral("location")},
        {5, QStringLiteral("Slot"), QStringLiteral("slot")},
        {6, QStringLiteral("A Side Release"), QStringLiteral("releasea")},
        {7, QStringLiteral("B Side Release"), QStringLiteral("releaseb")},
        {8, QStringLiteral("A Side Hi Chart"), QStringLiteral("charta")},
        {9, QStringLiteral("B Side Hi Chart"), QStringLiteral("chartb")},
        {10, QStringLiteral("Text 1"), QStringLiteral("customs1")},
        {11, QStringLiteral("Text 2"), QStringLiteral("customs2")},
        {12, QStringLiteral("Text 3"), QStringLiteral("customs3")},
        {13, QStringLiteral("Date Modified"), QStringLiteral("moddate")},
        {14, QStringLiteral("Date Entered"), QStringLiteral("indate")},
        {15, QStringLiteral("Custom Date 1"), QStringLiteral("customd1")},
        {16, QStringLiteral("Custom Date 2"), QStringLiteral("customd2")},
        {17, QStringLiteral("Extended Play"), QStringLiteral("ep")},
        {18, QStringLiteral("Original Sleeve"), QStringLiteral("osleeve")},
        {19, QStringLiteral("Logical 1"), QStringLiteral("customl1")},
        {20, QStringLiteral("Logical 2"), QStringLiteral("customl2")},
        {21, QStringLiteral("Record Number"), QStringLiteral("recnum")},
        {22, QStringLiteral("Cost"), QStringLiteral("reccost")},
        {23, QStringLiteral("Value"), QStringLiteral("recval")},
        {24, QStringLiteral("Number 1"), QStringLiteral("customn1")},
        {25, QStringLiteral("Number 2"), QStringLiteral("customn2")},
        {26, QStringLiteral("Number 3"), QStringLiteral("customn3")},
    };
    return fields;
}

QString infoFieldColumn(int index)
{
    const auto &fields = infoFields();
    // A negative or too large index, such as 27, yields an empty column name instead of an
    // out-of-range access.
    return index >= 0 && index < fields.size() ? fields.at(index).column : QString();
}

QString infoLineSeparator(int sep)
{
    switch (sep) {
    case 1:
        return QStringLiteral(" - ");
    case 2:
        return QStringLiteral(", ");
    case 3:
        return QStringLiteral("/");
    // Setting 0 and any unknown value both give a single blank.
    default:
        return QStringLiteral(" ");
    }
}
