#pragma once

#include "strips/ui/PicturePicker.h"

#include <optional>

// "Select A Sleeve Image": the pictures of the Sleeve Images folder with a
// preview of the chosen one; OK gives its file name.
//
//   if (auto file = TPicSleeveF::pick(programFolders().sleeveImages, this))
//       slots.assign(current, *file);
//
// An empty folder is reported and nothing opens.
class TPicSleeveF : public PicturePicker
{
    Q_OBJECT
public:
    explicit TPicSleeveF(const QString &folder, QWidget *parent = nullptr);

    static std::optional<QString> pick(const QString &folder, QWidget *parent = nullptr);
    // Whether the folder holds a picture; otherwise tells the user.
    static bool checkFolder(const QString &folder);
};
