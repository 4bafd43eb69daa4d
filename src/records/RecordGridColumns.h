#pragma once

#include "platform/GridColumn.h"

// The columns of the Records grid over the record table, in design order,
// with their captions, the columns shown until the user changes the
// layout, the two editable check boxes and the footer count and sums.
// The custom field columns carry placeholder captions until the user's
// custom field names are applied.
GridColumns recordGridColumns();

// The columns of the Records window's grid: as above, and a sort on the
// Slot column orders the records by location, then slot in natural order
// ("2" before "10", "A2" before "A10", blanks last), then title strip
// artist, as the title strips of a jukebox print.
GridColumns recordsWindowGridColumns();
