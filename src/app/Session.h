#pragma once

#include <QtGlobal>

// Program-wide session flags, all false at start. Windows hand over to one
// another through these; the main panel reads them after a window closes.
struct Session
{
    bool started = false;          // start-up has finished
    bool firstRun = false;         // the record table holds only the sample row
    bool demoNotice = false;       // the Records window still owes its sample-record notice
    bool closing = false;          // the program is shutting down
    bool skipSaving = false;       // settings file was deleted: do not write settings
    bool restart = false;          // data files were replaced: run start-up again
    bool openRecordsAfter = false; // open the Records window on openRecordsRloc next
    qint64 openRecordsRloc = 0;
    bool recordsToArtists = false; // Records window closed with result 10
    bool adding = false;           // a new record is being added
    bool importing = false;        // an import is in progress
    bool bulkChange = false;       // a bulk change is running
    bool recordsActive = false;    // the Records window is open
    bool dataReplaced = false;     // an import replaced the record table

    // Clears the flags that start-up resets (the demo notice stays).
    void resetForStartUp()
    {
        started = skipSaving = firstRun = restart = openRecordsAfter = false;
        recordsActive = importing = dataReplaced = false;
    }
};

// The running program's flags.
Session &session();
