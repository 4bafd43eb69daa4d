/*
 * Builds, once and on first call, the fixed table of tab-stop and uppercase items from three small
 * constructors that differ only in how an item's uppercase flag is found: its own box, another
 * item's flag, or none. Each item reaches its flags in a TabStops value through pointers to
 * members. The same table therefore serves the settings keys, the label lookup that swaps in the
 * user's custom field names, and the two bulk setters at the end. The group names are shared by
 * the items and the group list, which keeps the two in step.
 */
#include "app/TabStopItems.h"

namespace {

// Each item's group is one of these six strings, and tabStopGroups lists the same objects, so
// renaming a group here renames it in both places.
const QString kGeneral = QStringLiteral("General Info");
const QString kSideA = QStringLiteral("A Side Title Strip");
const QString kSideB = QStringLiteral("B Side Title Strip");
const QString kDetails = QStringLiteral("A & B Side Details");
const QString kRecord = QStringLiteral("Record Details");
const QString kCustom = QStringLiteral("Custom Items");

// The hint shown in place of an uppercase box when an item has no caps flag.
const QString kNonText = QStringLiteral("Non-text item");

// An item with its own uppercase box (capsKey given) or a non-text item.
TabStopItem item(const QString &group, const char *label, const QStringList &editors, const char *tabKey,
                 bool TabStops::*tab, const char *capsKey = nullptr, bool TabStops::*caps = nullptr)
{
    // With caps given, upperCase points at the item's own flag and the hint stays empty. Without
    // it, caps and upperCase are both null and the hint becomes "Non-text item". The note is
    // always empty here.
    return {group, QLatin1String(label), tabKey, tab, capsKey, caps, QString(), caps ? QString() : kNonText,
            TabStopItem::Custom::None, editors, caps};
}

// A text item whose capitals follow another item's flag.
TabStopItem follows(const QString &group, const char *label, const char *editor, const char *tabKey,
                    bool TabStops::*tab, bool TabStops::*upperCase, const char *note, const char *hint)
{
    // No box of its own: capsKey and caps stay null, and upperCase points at the followed item's
    // flag. The editor therefore takes that item's setting, and setAllUppercase reaches it only
    // through that item.
    return {group, QLatin1String(label), tabKey, tab, nullptr, nullptr, QLatin1String(note), QLatin1String(hint),
            TabStopItem::Custom::None, {QLatin1String(editor)}, upperCase};
}

// Custom items sit in the last group with an empty label, because tabStopLabel gives them the
// user's field name. As with item, leaving out caps makes them non-text.
TabStopItem custom(TabStopItem::Custom c, const char *editor, const char *tabKey, bool TabStops::*tab,
                   const char *capsKey = nullptr, bool TabStops::*caps = nullptr)
{
    return {kCustom, QString(), tabKey, tab, capsKey, caps, QString(), caps ? QString() : kNonText, c,
            {QLatin1String(editor)}, caps};
}

} // namespace

const QStringList &tabStopGroups()
{
    // Built on first call. The order here is the order in which the groups are listed.
    static const QStringList groups{kGeneral, kSideA, kSideB, kDetails, kRecord, kCustom};
    return groups;
}

const QList<TabStopItem> &tabStopItems()
{
    using T = TabStops;
    using C = TabStopItem::Custom;
    // The hint shared by the three B Side items that follow A Side flags.
    static const char *sideAHint = "Uses Artist - A Side and A Side Song Line 1 setting";
    // 36 items, never changed after the first call: 4 General, 4 A Side, 4 B Side, 6 Details, 8
    // Record and 10 Custom. 15 have their own uppercase flag (12 named items plus the three custom
    // text fields), 7 follow another item's flag and 14 are non-text.
    static const QList<TabStopItem> items = {
        // The record number is a button that takes no focus.
        item(kGeneral, "Record Number", {}, "RecNumTab", &T::recNumTab),
        item(kGeneral, "Quantity", {"EdQty"}, "QtyTab", &T::qtyTab),
        item(kGeneral, "Location", {"CbLocation"}, "LocationTab", &T::locationTab, "LocationCaps", &T::locationCaps),
        item(kGeneral, "Slot", {"EdSlot"}, "SlotTab", &T::slotTab, "SlotCaps", &T::slotCaps),

        item(kSideA, "Artist - A Side", {"EdArtA"}, "ArtistATab", &T::artistATab, "ArtistACaps", &T::artistACaps),
        item(kSideA, "Song Line 1", {"EdTitleA1"}, "TitleA1Tab", &T::titleA1Tab, "TitleA1Caps", &T::titleA1Caps),
        follows(kSideA, "Song Line 2", "EdTitleA2", "TitleA2Tab", &T::titleA2Tab, &T::titleA1Caps, "Line 1",
                "Uses Song Line 1 setting"),
        item(kSideA, "Script Options", {"RgScriptA"}, "ScriptATab", &T::scriptATab),

        follows(kSideB, "Artist - B Side", "EdArtB", "ArtistBTab", &T::artistBTab, &T::artistACaps, "A Side",
                sideAHint),
        follows(kSideB, "Song Line 1", "EdTitleB1", "TitleB1Tab", &T::titleB1Tab, &T::titleA1Caps, "A Side",
                sideAHint),
        follows(kSideB, "Song Line 2", "EdTitleB2", "TitleB2Tab", &T::titleB2Tab, &T::titleA1Caps, "A Side",
                sideAHint),
        item(kSideB, "Script Options", {"RgScriptB"}, "ScriptBTab", &T::scriptBTab),

        item(kDetails, "Year - A Side", {"EdReleaseA"}, "ReleaseATab", &T::releaseATab, "ReleaseACaps",
             &T::releaseACaps),
        item(kDetails, "High Chart - A", {"EdChartA"}, "ChartATab", &T::chartATab, "ChartACaps", &T::chartACaps),
        item(kDetails, "Info - A Side", {"EdInfoA"}, "InfoATab", &T::infoATab, "InfoACaps", &T::infoACaps),
        follows(kDetails, "Year - B Side", "EdReleaseB", "ReleaseBTab", &T::releaseBTab, &T::releaseACaps, "A Side",
                "Uses Year and High Chart - A Side setting"),
        follows(kDetails, "High Chart - B", "EdChartB", "ChartBTab", &T::chartBTab, &T::chartACaps, "A Side",
                "Uses Year and High Chart - A Side setting"),
        item(kDetails, "Info - B Side", {"EdInfoB"}, "InfoBTab", &T::infoBTab, "InfoBCaps", &T::infoBCaps),

        item(kRecord, "Record Label", {"CbLabel"}, "LabelTab", &T::labelTab, "LabelCaps", &T::labelCaps),
        item(kRecord, "Cat #", {"EdMfgID"}, "MfgIDTab", &T::mfgIDTab, "MfgIDCaps", &T::mfgIDCaps),
        item(kRecord, "Music Style", {"CbStyle"}, "StyleTab", &T::styleTab, "StyleCaps", &T::styleCaps),
        item(kRecord, "Condition", {"CbCondition"}, "ConditionTab", &T::conditionTab, "ConditionCaps",
             &T::conditionCaps),
        item(kRecord, "Cost and Value", {"EdCost", "EdValue"}, "CostTab", &T::costTab),
        item(kRecord, "Original Sleeve", {"CbOSleeve"}, "OSleeveTab", &T::oSleeveTab),
        item(kRecord, "Extended Play", {"CbEP"}, "EPTab", &T::ePTab),
        follows(kRecord, "Title Strip Artist", "EdDispArtist", "DispArtTab", &T::dispArtTab, &T::artistACaps,
                "Artist", "Uses Artist - A Side setting"),

        custom(C::Text1, "EdCustS1", "Text1Tab", &T::text1Tab, "Text1Caps", &T::text1Caps),
        custom(C::Text2, "EdCustS2", "Text2Tab", &T::text2Tab, "Text2Caps", &T::text2Caps),
        custom(C::Text3, "EdCustS3", "Text3Tab", &T::text3Tab, "Text3Caps", &T::text3Caps),
        custom(C::Date1, "EdCustD1", "Date1Tab", &T::date1Tab),
        custom(C::Date2, "EdCustD2", "Date2Tab", &T::date2Tab),
        custom(C::Logical1, "EdCustL1", "L1Tab", &T::l1Tab),
        custom(C::Logical2, "EdCustL2", "L2Tab", &T::l2Tab),
        custom(C::Number1, "EdCustN1", "Num1Tab", &T::num1Tab),
        custom(C::Number2, "EdCustN2", "Num2Tab", &T::num2Tab),
        custom(C::Number3, "EdCustN3", "Num3Tab", &T::num3Tab),
    };
    return items;
}

QString tabStopLabel(const TabStopItem &item, const CustomFieldNames &names)
{
    using C = TabStopItem::Custom;
    // Custom items take their label from the current names, so an item built with C::Number2 shows
    // names.number2 and a renamed field shows its new name.
    switch (item.custom) {
    case C::None:
        return item.label;
    case C::Text1:
        return names.text1;
    case C::Text2:
        return names.text2;
    case C::Text3:
        return names.text3;
    case C::Date1:
        return names.date1;
    case C::Date2:
        return names.date2;
    case C::Logical1:
        return names.logical1;
    case C::Logical2:
        return names.logical2;
    case C::Number1:
        return names.number1;
    case C::Number2:
        return names.number2;
    case C::Number3:
        return names.number3;
    }
    // Reached only for a value outside the listed enumerators; it falls back to the stored label.
    return item.label;
}

void setAllTabStops(TabStops &t, bool on)
{
    // Every item was built with a tab pointer, so all 36 flags in t are written without a null
    // check.
    for (const TabStopItem &i : tabStopItems())
        t.*i.tab = on;
}

void setAllUppercase(TabStops &t, bool on)
{
    // Only the 15 items with a flag of their own are written. Followers share those flags, and
    // non-text items have none.
    for (const TabStopItem &i : tabStopItems())
        if (i.caps)
            t.*i.caps = on;
}
