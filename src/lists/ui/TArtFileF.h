#pragma once

#include <QDialog>
#include <optional>

class LinkLabel;
class QLabel;
class QLineEdit;
class QPushButton;
struct ArtistFileRequest;

// "Artist File Name": asked when a record names an artist who is not in
// the artist list yet. The heading LbArtName reads "File Name for " + name,
// EdArtFile holds the proposed file name, and the link LbRevert puts the
// title strip name (taken from the heading) back into the box. OK is
// enabled only while the box holds more than blanks.
//
//   TArtFileF dialog(parent);
//   dialog.setUp(request.name, request.proposed, upperCase);
//   dialog.exec();
//   QString file = dialog.fileName();
class TArtFileF : public QDialog
{
    Q_OBJECT
public:
    explicit TArtFileF(QWidget *parent = nullptr);

    // Heading, link and box for a typed name; upperCase forces capitals in
    // the box, as the artist box it was typed in does. Without nameInLink
    // the link keeps its general text "Revert to Title Strip Name".
    void setUp(const QString &name, const QString &proposed, bool upperCase = false, bool nameInLink = true);
    // The file name in the box, trimmed.
    QString fileName() const;

    // Shows the dialog for a request of the record rules and returns the
    // file name accepted (nullopt when the dialog was closed without OK).
    static std::optional<QString> ask(const ArtistFileRequest &request, bool upperCase, QWidget *parent);

private:
    void revert();

    QLabel *m_heading = nullptr;
    QLineEdit *m_file = nullptr;
    LinkLabel *m_revert = nullptr;
    QPushButton *m_ok = nullptr;
};
