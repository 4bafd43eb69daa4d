#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// The bulk tools on artist names: the file name creation of TNewFileNameF
// and the five names modifications of TArtistModsF. Each tool asks its
// question, runs in one transaction and says when it is done (through
// Prompter::current()); a failed statement leaves everything as it was.
namespace ArtistNameTools {

// TNewFileNameF: every artist's ARTFILE becomes MakeArtistFileName of its
// ARTNAME (in title strip name order) and the records' DISPARTA/DISPARTB
// follow. The "RemoveThe" preference is set to removeThe. Shows the
// progress through step (may be empty) and the completion message.
bool CreateArtistFileNames(const QSqlDatabase &db, bool removeThe,
                           const std::function<void(int done, int total)> &step = {});

// TArtistModsF, in the order of its buttons.
// 1. A trailing ", THE" moves from ARTFILE into ENDWORD (as stored).
bool RemoveEndThe(const QSqlDatabase &db);
// 2. ENDWORD goes back onto the end of ARTFILE.
bool RestoreEndThe(const QSqlDatabase &db);
// 3. A leading "THE " moves from ARTNAME into STARTWORD (as stored), and
//    from the records' artist names; automatic display artists rebuilt.
bool RemoveStartThe(const QSqlDatabase &db);
// 4. STARTWORD goes back in front of ARTNAME and into the records of those
//    artists (found by their file name); automatic display artists rebuilt.
bool RestoreStartThe(const QSqlDatabase &db);
// 5. Every file name becomes the title strip name, in the artist list and
//    in the records.
bool FileNamesToTitleStripNames(const QSqlDatabase &db);

} // namespace ArtistNameTools
