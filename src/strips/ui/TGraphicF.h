#pragma once

#include "strips/ui/PicturePicker.h"

// "Title Strip Background Images": a picture of the "45 Strips" or
// "78 Strips" folder for a record's or a print setting's background.
//
//   PicturePickRequest r{programFolders().strips45, "45 Strips", record.bimage,
//                        {300, 100}, selectedRows > 1};
//   PicturePickResult chosen = TGraphicF::pick(r, this);
//   if (chosen.accepted) ... chosen.file, chosen.assignToSelected
//
// A folder without any picture is reported and answers Cancel at once.
class TGraphicF : public PicturePicker
{
    Q_OBJECT
public:
    explicit TGraphicF(const PicturePickRequest &request, QWidget *parent = nullptr);

    // Runs the picker (or only the empty-folder message).
    static PicturePickResult pick(const PicturePickRequest &request, QWidget *parent = nullptr);

    // The empty-folder message for the kind ("45 Strips") and the program folder.
    static QString emptyFolderMessage(const QString &kind, const QString &folder);
    // Whether the folder holds any picture; otherwise tells the user.
    static bool checkFolder(const PicturePickRequest &request);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_checked = false;
};
