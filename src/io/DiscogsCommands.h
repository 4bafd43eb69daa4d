#pragma once

class QTextStream;
struct BatchRequest;

// The Discogs collection import without windows, for the command line:
//   stylano6 --home DIR --import-discogs FILE [--location NAME] [--replace] [--start N]
// It stages the file and imports it with the same steps as the wizard, on
// the program's connection and settings (start-up's data steps have run).
namespace DiscogsCommands {

// Exit status: 0 after importing (the count on out), 1 for a bad file or bad
// options (the reason on err, nothing changed), 2 when the file holds no
// release.
int importDiscogs(const BatchRequest &request, QTextStream &out, QTextStream &err);

// The same import of a user's collection read from Discogs page by page:
//   stylano6 --home DIR --import-discogs-user NAME [--folder ID] [--location NAME] [--replace] [--start N]
// Waits the service asks for are told on err. Exit status as above; 1 also
// when Discogs cannot be reached or refuses (nothing changed).
int importDiscogsUser(const BatchRequest &request, QTextStream &out, QTextStream &err);

} // namespace DiscogsCommands
