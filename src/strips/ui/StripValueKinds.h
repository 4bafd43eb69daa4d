#pragma once

#include "platform/ui/AdjustmentPanel.h"

#include <QList>
#include <QString>

// The values of a print setting that the Title Strips window edits with
// the adjustment panel: the setting file key, the page that shows it, the
// value label's hint (the panel's heading) and the kind of value.
//
//   const StripValue *v = stripValue("ArtistTopLarge");
//   panel->setup(v->kind, v->hint, settings.ArtistTopLarge, 0,
//                AdjustmentPanel::defaultMaximum(v->kind), label->text());
struct StripValue
{
    const char *key;  // "SA1TopLarge"
    QString page;     // "1 Line Titles"
    QString hint;     // "Side A - Large Font Top"
    AdjustmentPanel::Kind kind;
};

const QList<StripValue> &stripValues();
// The value of a key (case-insensitive), or nullptr.
const StripValue *stripValue(const QString &key);
