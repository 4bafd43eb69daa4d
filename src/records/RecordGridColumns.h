#pragma once

#include "platform/GridColumn.h"

// The columns of the Records grid over the record table, in design order,
// with their captions, the columns shown until the user changes the
// layout, the two editable check boxes and the footer count and sums.
// The custom field columns carry placeholder captions until the user's
// custom field names are applied.
GridColumns recordGridColumns();
