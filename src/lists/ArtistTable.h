#pragma once

class DataSet;

// The rule of the artist table: a row saved with a blank artist name is
// reported and removed again, and the table moves to its first artist.
void TbArtistsAfterPost(DataSet &artists);

// Installs TbArtistsAfterPost on the artist table's DataSet.
void installArtistTableRules(DataSet &artists);
