/*
 * Builds the column set of the records grid. Each recs column gets a name, caption, value type,
 * width and whether it is shown at first. A pass then marks the few editable columns, the ones
 * left out of filtering, and the footer totals. recordsWindowGridColumns starts from that same set
 * and adds Slot's sort settings for the Records window, so both grids share every other setting.
 */
#include "records/RecordGridColumns.h"

GridColumns recordGridColumns()
{
    using T = GridColumn::Type;
    using F = GridColumn::Footer;
    // Captions go through fromUtf8 and names through fromLatin1; every flag not set here or in the
    // pass below keeps GridColumn's default.
    auto col = [](const char *name, const char *caption, T type, int width, bool shown) {
        GridColumn c;
        c.name = QString::fromLatin1(name);
        c.caption = QString::fromUtf8(caption);
        c.type = type;
        c.width = width;
        c.visible = shown;
        return c;
    };
    // List order is the grid's column order; shown=true marks the columns visible from the start,
    // such as Display Artist(s) and the two artist file names, while the rest start hidden.
    GridColumns cols = {
        col("DISPARTIST", "Display Artist(s)", T::Text, 190, true),
        col("SONGA", "A Side Title", T::Text, 170, true),
        col("SONGB", "B Side Title", T::Text, 170, true),
        col("LABEL", "Label", T::Text, 90, true),
        col("MFG_ID", "Cat #", T::Text, 70, true),
        col("STYLE", "Style", T::Text, 80, true),
        col("CONDITION", "Condition", T::Text, 80, false),
        col("PRINT", "Print", T::Bool, 56, true),
        col("PB", "RPM", T::Text, 52, true),
        col("LOCATION", "Location", T::Text, 110, true),
        col("RECNUM", "Record Number", T::Real, 60, false),
        col("INFOA", "A Side Info Line", T::Text, 120, false),
        col("INFOB", "B Side Info Line", T::Text, 120, false),
        col("RELEASEA", "A Side Release Date", T::Text, 70, false),
        col("RELEASEB", "B Side Release Date", T::Text, 70, false),
        col("CHARTA", "A Side High Chart", T::Text, 60, false),
        col("CHARTB", "B Side High Chart", T::Text, 60, false),
        col("SLOT", "Slot", T::Text, 50, false),
        col("RECCOST", "Cost", T::Currency, 70, false),
        col("RECVAL", "Value", T::Currency, 70, false),
        col("EP", "EP", T::Bool, 46, false),
        col("OSLEEVE", "Original Sleeve", T::Bool, 60, false),
        col("INDATE", "Date Entered", T::Date, 80, false),
        col("MODDATE", "Date Modified", T::Date, 80, false),
        col("RECQTY", "Quantity", T::Real, 55, false),
        col("CUSTOMS1", "Custom Text 1", T::Text, 100, false),
        col("CUSTOMS2", "Custom Text 2", T::Text, 100, false),
        col("CUSTOMS3", "Custom Text 3", T::Text, 100, false),
        col("CUSTOML1", "Custom True/False 1", T::Bool, 60, false),
        col("CUSTOML2", "Custom True/False 2", T::Bool, 60, false),
        col("CUSTOMN1", "Custom Number 1", T::Real, 70, false),
        col("CUSTOMN2", "Custom Number 2", T::Real, 70, false),
        col("CUSTOMN3", "Custom Number 3", T::Real, 70, false),
        col("CUSTOMD1", "Custom Date 1", T::Date, 80, false),
        col("CUSTOMD2", "Custom Date 2", T::Date, 80, false),
        col("ARTISTA", "Artist A Side", T::Text, 150, false),
        col("ARTISTB", "Artist B Side", T::Text, 150, false),
        col("TITLEA1", "Side A - Line 1", T::Text, 150, false),
        col("TITLEA2", "Side A - Line 2", T::Text, 150, false),
        col("TITLEB1", "Side B - Line 1", T::Text, 150, false),
        col("TITLEB2", "Side B - Line 2", T::Text, 150, false),
        col("SMODDATE", "Filter Mod Date", T::Text, 80, false),
        col("SINDATE", "Filter In Date", T::Text, 80, false),
        col("SCUSTOMD1", "Filter Custom Date 1", T::Text, 80, false),
        col("SCUSTOMD2", "Filter Custom Date 2", T::Text, 80, false),
        col("DOMODIFY", "Work Mark", T::Bool, 40, false),
        col("DISPARTA", "Artist File Name - A Side", T::Text, 130, true),
        col("DISPARTB", "Artist File Name - B Side", T::Text, 130, true),
        col("PNUM", "Print Copies", T::Integer, 50, false),
        col("STARPRINT", "Print Stars", T::Bool, 84, true),
        col("ASCRIPT", "A Side Script", T::Integer, 50, false),
        col("BSCRIPT", "B Side Script", T::Integer, 50, false),
        col("SLVIMAGE1", "Sleeve Image 1", T::Text, 150, false),
    };
    for (auto &c : cols) {
        // Only the Print and Print Stars check boxes are set editable in the grid.
        if (c.name == QLatin1String("PRINT") || c.name == QLatin1String("STARPRINT"))
            c.editable = true;
        // Dates are filtered through their text copies; the work mark and
        // the script numbers are not filtered at all.
        if (c.type == T::Date || c.name == QLatin1String("DOMODIFY") || c.name.endsWith(QLatin1String("SCRIPT")))
            c.filterable = false;
        // Display Artist(s) carries the row count in its footer.
        if (c.name == QLatin1String("DISPARTIST"))
            c.footer = F::Count;
        // Cost, Value and Quantity footers sum their columns, so Quantity's total counts copies
        // rather than rows.
        if (c.name == QLatin1String("RECCOST") || c.name == QLatin1String("RECVAL") || c.name == QLatin1String("RECQTY"))
            c.footer = F::Sum;
    }
    return cols;
}

GridColumns recordsWindowGridColumns()
{
    // Copies the shared set and changes only Slot, so the two column lists differ in nothing else.
    GridColumns cols = recordGridColumns();
    for (GridColumn &c : cols)
        if (c.name == QLatin1String("SLOT")) {
            // Slot is sorted naturally, with LOCATION given as the column it sorts within and
            // DISPARTIST as its sortThen column.
            c.naturalSort = true;
            c.sortWithin = QStringLiteral("LOCATION");
            c.sortThen = QStringLiteral("DISPARTIST");
        }
    return cols;
}
