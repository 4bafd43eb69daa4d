#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;

// What a picture picker lists and starts with.
struct PicturePickRequest
{
    QString folder;        // the folder listed (path)
    QString kind;          // "45 Strips", "78 Strips" or "Stars": names that folder
    QString currentFile;   // selected and previewed at first (file name only)
    QSize previewSize;     // 300 x 100 for 45 strips, 300 x 50 for 78, a star's size for stars
    bool multiAllowed = false; // whether "Assign this image to all selected records" may be used
    QString caption;       // window title; empty: the picker's own
};

// What the user chose.
struct PicturePickResult
{
    bool accepted = false;        // OK
    QString file;                 // the chosen file name (without folder)
    bool assignToSelected = false; // the check box, when it was enabled
};

// The list of a picture folder with a preview of the selected picture and
// its file name. TGraphicF (strip backgrounds) and TStarsF (stars) are the
// two kinds the program uses.
class PicturePicker : public QDialog
{
    Q_OBJECT
public:
    // The answer, once the dialog has closed.
    PicturePickResult choice() const;

    QListWidget *fileList() const { return m_list; }
    QLabel *fileNameLabel() const { return m_name; }
    QLabel *previewLabel() const { return m_preview; }
    QCheckBox *multiBox() const { return m_multi; }

    // Shows the picture of a list entry and its name; "No image found -
    // Select a new image" when the file is gone.
    void showFile(const QString &fileName);

    static QString missingText() { return QStringLiteral("No image found - Select a new image"); }

protected:
    PicturePicker(const PicturePickRequest &request, const QString &defaultCaption, const QString &heading,
                  const QString &note, const QString &multiName, bool keepAspect, QWidget *parent);

    PicturePickRequest m_request;

private:
    QListWidget *m_list;
    QLabel *m_heading;
    QLabel *m_preview;
    QLabel *m_name;
    QCheckBox *m_multi;
    bool m_keepAspect;
};
