#pragma once

#include "app/DefaultPictures.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// Lets the user pick a picture when the one a setting names cannot be
// found: the folder's pictures with the first one selected and previewed.
// There is no way to cancel: the dialog always answers with a file name.
// When the folder holds no picture at all, it says so and offers to copy a
// picture into the folder; closed without one, it answers with the name it
// was given, so the program goes on with its built-in picture.
class TMissingGraphicF : public QDialog
{
    Q_OBJECT
public:
    explicit TMissingGraphicF(const MissingPictureRequest &request, QWidget *parent = nullptr);

    // The chosen file name (without folder).
    QString selectedFile() const;

    // Copies a picture file into the folder (a file of the same name there
    // is kept) and selects it. Returns false when it cannot be copied or is
    // not a picture.
    bool addPictureFrom(const QString &path);

    // Shows the dialog and returns the chosen file name.
    static QString choose(const MissingPictureRequest &request, QWidget *parent = nullptr);

protected:
    void reject() override; // Escape keeps the selection, like OK

private:
    void showPreview();
    void addPictureToFolder();

    MissingPictureRequest m_request;
    QListWidget *m_list;
    QLabel *m_preview;
    QPushButton *m_add;
};
