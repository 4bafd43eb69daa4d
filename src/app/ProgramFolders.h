#pragma once

#include <QString>
#include <QStringList>

// The program folder and its subfolders. Every path here ends with '/'.
// The program folder is the executable's folder, or the one named by
// --home / STYLANO_HOME (the shell decides; see StartUp).
struct ProgramFolders
{
    QString home;          // the program folder
    QString data;          // "Data": database and settings
    QString defaultData;   // "Default Data": installation copies
    QString strips45;      // "45 Strips"
    QString strips78;      // "78 Strips"
    QString stars;         // "Stars"
    QString recordFilters; // "Record Filters"
    QString exports;       // "Exports"
    QString grids;         // "Grids"
    QString reports;       // "Reports"
    QString reportFilters; // "Report Filters"
    QString savedReports;  // "Saved Reports"
    QString sleeveImages;  // "Sleeve Images"
    QString help;          // "Help" (not created; shipped)

    // The twelve subfolders, in the order they are created.
    static QStringList subfolderNames();

    // Paths for a program folder (nothing is created).
    static ProgramFolders forHome(const QString &homePath);

    // Creates the missing subfolders, in order. Returns false (with the
    // folder that failed in *failed) when one cannot be created.
    bool createMissing(QString *failed = nullptr) const;
};

// The folders of the running program; set once by start-up.
ProgramFolders &programFolders();
