#pragma once

#include "io/DiscogsClient.h"
#include "io/DiscogsReplies.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Look Up on Discogs": finds a release by its number, its release page
// address or its catalogue number (a search, then a list to choose from),
// shows what Discogs holds for it in editable fields with its picture, and
// closes with Accepted ("Add Information to New Record") once a release was
// found. Nothing is written here: the Records window fills the new record.
class TDiscogsLookUpF : public QDialog
{
    Q_OBJECT
public:
    // options: the client's (DiscogsClient::optionsOfSettings() in the program).
    explicit TDiscogsLookUpF(DiscogsClient::Options options, QWidget *parent = nullptr);

    // BtLookUp: looks up what EdQuery holds.
    void lookUp();
    // The release of the chosen search hit.
    void lookUpHit(int row);

    // The results as they stand (after the collector's changes); the
    // picture only while "Add the picture" is ticked.
    DiscogsReplies::LookedUp lookedUp() const;

    QLineEdit *query() const { return m_query; }
    QLineEdit *result(int index) const { return m_results[size_t(index)]; }
    QListWidget *hits() const { return m_hits; }
    QLabel *status() const { return m_status; }
    DiscogsClient &client() { return m_client; }

protected:
    void done(int result) override;

private:
    void fetchRelease(qint64 id);
    void showRelease(const DiscogsReplies::Release &release);
    void showPicture(const QImage &picture);
    void failed(const QString &message);
    void setStatus(const QString &text);
    void clearResults();

    DiscogsClient m_client;
    QString m_statusText;
    QImage m_picture;
    QList<DiscogsReplies::SearchHit> m_found;

    QLineEdit *m_query = nullptr;      // EdQuery
    QPushButton *m_lookUp = nullptr;   // BtLookUp
    QListWidget *m_hits = nullptr;     // LbHits
    QLabel *m_hitsCaption = nullptr;
    QLabel *m_status = nullptr;        // LbStatus
    // DArtist, DArtistB, DSideA, DSideB, DLabel, DCatNum, DYear, DStyle
    std::array<QLineEdit *, 8> m_results{};
    QComboBox *m_speed = nullptr;      // CbSpeed
    QLabel *m_pictureView = nullptr;   // ImgSleeve
    QCheckBox *m_usePicture = nullptr; // CbPicture
    QPushButton *m_ok = nullptr;       // BtOK
};
