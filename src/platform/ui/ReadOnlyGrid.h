#pragma once

class QTableView;

// How a read-only grid looks beyond what every one shares.
struct ReadOnlyGridLook
{
    bool alternatingRows = true; // every other row shaded
    bool compactRows = true;     // rows one line of text high
};

// The set-up every read-only list grid shares (artists, songs, find
// results): whole rows are selected, one at a time, nothing is edited in
// place and there are no row numbers.
void setUpReadOnlyGrid(QTableView *grid, ReadOnlyGridLook look = {});
