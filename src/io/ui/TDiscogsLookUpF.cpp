/*
 * Looks up one release on Discogs and shows it as editable fields, a speed choice and a sleeve
 * picture. DiscogsReplies::queryOf splits the typed text: a release number goes straight to
 * /releases/{id}, while a catalog number goes to /database/search first. There, a single hit is
 * fetched at once and several are listed for the user to pick from. Every request goes through
 * m_client and finishes in a callback that fills the window, and a found release with a picture
 * starts a second request for the image. lookedUp() collects the edited result, and done() cancels
 * the client's work whenever the dialog closes.
 */
#include "io/ui/TDiscogsLookUpF.h"

#include "app/Settings.h"
#include "platform/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// The order matches the names, captions and values arrays in the constructor and showRelease;
// lookedUp indexes by these names.
enum Field { Artist, ArtistB, SideA, SideB, Label, CatNum, Year, Style };

// This is the side in pixels of the square picture label; pictures are scaled 4 pixels smaller so
// they fit inside its frame.
constexpr int PictureSide = 180;

// The same text serves as the instruction label and as the error shown when a query is neither a
// release number nor a catalog number.
QString howToAsk()
{
    return QStringLiteral("Type a Discogs release number (12345), paste the address of a release page "
                          "(https://www.discogs.com/release/12345-Artist-Title) or type a catalog number.");
}

} // namespace

TDiscogsLookUpF::TDiscogsLookUpF(DiscogsClient::Options options, QWidget *parent)
    : QDialog(parent), m_client(std::move(options))
{
    setObjectName(QStringLiteral("DiscogsLookUpF"));
    setWindowTitle(QStringLiteral("Look Up on Discogs"));

    auto *heading = new QLabel(QStringLiteral("Look Up a Release on Discogs"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    heading->setFont(font);
    auto *how = new QLabel(howToAsk(), this);
    how->setWordWrap(true);

    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("EdQuery"));
    m_query->setPlaceholderText(QStringLiteral("Release number, release page address or catalog #"));
    m_lookUp = new QPushButton(QStringLiteral("Look Up"), this);
    m_lookUp->setObjectName(QStringLiteral("BtLookUp"));
    m_lookUp->setAutoDefault(false);
    connect(m_lookUp, &QPushButton::clicked, this, &TDiscogsLookUpF::lookUp);
    connect(m_query, &QLineEdit::returnPressed, this, &TDiscogsLookUpF::lookUp);

    m_hitsCaption = new QLabel(QStringLiteral("Several releases have this catalog number. Choose one:"), this);
    m_hits = new QListWidget(this);
    m_hits->setObjectName(QStringLiteral("LbHits"));
    m_hits->setMinimumHeight(90);
    // The row maps straight into m_found because the list is filled in the same order as m_found.
    connect(m_hits, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { lookUpHit(m_hits->row(item)); });
    connect(m_hits, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { lookUpHit(m_hits->row(item)); });
    m_hitsCaption->hide();
    m_hits->hide();

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LbStatus"));
    m_status->setWordWrap(true);
    // A positive wait shows a countdown (1 gives "going on in 1 second."); zero or less puts back
    // the text last set by setStatus, which is why setStatus keeps a copy.
    connect(&m_client, &DiscogsClient::waiting, this, [this](int seconds) {
        m_status->setText(seconds > 0 ? QStringLiteral("Discogs asks to wait: going on in %1 %2.")
                                            .arg(seconds)
                                            .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"))
                                      : m_statusText);
    });

    auto *box = new QGroupBox(QStringLiteral("Discogs Release Information"), this);
    auto *grid = new QGridLayout(box);
    const char *names[] = {"DArtist", "DArtistB", "DSideA", "DSideB", "DLabel", "DCatNum", "DYear", "DStyle"};
    const char *captions[] = {"A Side Artist", "B Side Artist", "Side A", "Side B",
                              "Label",         "Catalog #",     "Year",   "Style"};
    for (int i = 0; i < 8; ++i) {
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(names[i]));
        m_results[size_t(i)] = edit;
        auto *caption = new QLabel(QLatin1String(captions[i]), box);
        caption->setBuddy(edit);
        grid->addWidget(caption, i, 0);
        grid->addWidget(edit, i, 1);
    }
    m_speed = new QComboBox(box);
    m_speed->setObjectName(QStringLiteral("CbSpeed"));
    // Index 0 ("45") is the default that clearResults restores and showRelease falls back to.
    m_speed->addItems({QStringLiteral("45"), QStringLiteral("78"), QStringLiteral("33")});
    auto *speedCaption = new QLabel(QStringLiteral("RPM"), box);
    speedCaption->setBuddy(m_speed);
    grid->addWidget(speedCaption, 8, 0);
    auto *speedRow = new QHBoxLayout;
    speedRow->addWidget(m_speed);
    speedRow->addStretch();
    grid->addLayout(speedRow, 8, 1);

    m_pictureView = new QLabel(box);
    m_pictureView->setObjectName(QStringLiteral("ImgSleeve"));
    m_pictureView->setFixedSize(PictureSide, PictureSide);
    m_pictureView->setAlignment(Qt::AlignCenter);
    m_pictureView->setFrameShape(QFrame::StyledPanel);
    m_pictureView->setWordWrap(true);
    m_usePicture = new QCheckBox(QStringLiteral("Add the picture to the\nsleeve images"), box);
    m_usePicture->setObjectName(QStringLiteral("CbPicture"));
    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(m_pictureView);
    pictureColumn->addWidget(m_usePicture);
    pictureColumn->addStretch();
    // The picture and its check box span all nine rows in a third column, beside the fields.
    grid->addLayout(pictureColumn, 0, 2, 9, 1);
    grid->setColumnStretch(1, 1);

    auto *note = new QLabel(QStringLiteral("Modify any of the text above.  Click the Add button below when you are "
                                           "ready to add the information to the new record."),
                            this);
    note->setWordWrap(true);

    m_ok = new QPushButton(QStringLiteral("Add Information to New Record"), this);
    m_ok->setObjectName(QStringLiteral("BtOK"));
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *queryRow = new QHBoxLayout;
    queryRow->addWidget(m_query, 1);
    queryRow->addWidget(m_lookUp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(how);
    layout->addLayout(queryRow);
    layout->addWidget(m_hitsCaption);
    layout->addWidget(m_hits);
    layout->addWidget(m_status);
    layout->addWidget(box);
    layout->addWidget(note);
    layout->addLayout(buttons);

    clearResults();
    // The width is fixed at 720 and the height is taken from the layout's preferred size.
    resize(720, sizeHint().height());
}

void TDiscogsLookUpF::done(int result)
{
    // Pending requests are cancelled before the dialog closes, whether it is accepted or
    // cancelled.
    m_client.cancel();
    QDialog::done(result);
}

void TDiscogsLookUpF::setStatus(const QString &text)
{
    m_statusText = text;
    m_status->setText(text);
}

void TDiscogsLookUpF::clearResults()
{
    for (QLineEdit *edit : m_results)
        edit->clear();
    m_speed->setCurrentIndex(0);
    showPicture(QImage());
    // OK stays disabled until showRelease has filled the fields.
    m_ok->setEnabled(false);
}

// An empty message only clears the status, with no prompt.
void TDiscogsLookUpF::failed(const QString &message)
{
    setStatus(QString());
    if (!message.isEmpty())
        Prompter::current().error(message);
}

void TDiscogsLookUpF::lookUp()
{
    // A positive release number takes precedence; the catalog number is used only when no number
    // was recognised.
    const DiscogsReplies::Query q = DiscogsReplies::queryOf(m_query->text());
    // Any list from an earlier search is emptied and hidden at the start of every look-up.
    m_hits->clear();
    m_hits->hide();
    m_hitsCaption->hide();
    if (q.releaseId > 0) {
        fetchRelease(q.releaseId);
        return;
    }
    if (q.catNo.isEmpty()) {
        Prompter::current().error(howToAsk());
        m_query->setFocus();
        return;
    }
    // The catalog path clears the fields here; the release path clears them in fetchRelease.
    clearResults();
    setStatus(QStringLiteral("Searching Discogs for the catalog number %1…").arg(q.catNo));
    QUrlQuery query;
    // The catalog number is percent-encoded and stored as a Latin-1 string before it is added to
    // the query.
    query.addQueryItem(QStringLiteral("catno"), QString::fromLatin1(QUrl::toPercentEncoding(q.catNo)));
    query.addQueryItem(QStringLiteral("type"), QStringLiteral("release"));
    query.addQueryItem(QStringLiteral("per_page"), QStringLiteral("50"));
    // The catalog number is copied so the callback can still name it after this call returns.
    const QString catNo = q.catNo;
    m_client.get(QStringLiteral("/database/search"), query, [this, catNo](const DiscogsClient::Reply &reply) {
        // A failed request passes the not-found text, and whether a token is configured, to
        // DiscogsClient::message.
        if (reply.failure != DiscogsClient::Failure::None) {
            failed(DiscogsClient::message(reply, QStringLiteral("Discogs found no release with the catalog number %1.")
                                                     .arg(catNo),
                                          !m_client.options().token.isEmpty()));
            return;
        }
        const std::optional<QList<DiscogsReplies::SearchHit>> hits = DiscogsReplies::searchHits(reply.body);
        // A body that searchHits cannot read is reported as a BadReply carrying the reply's
        // status.
        if (!hits) {
            failed(DiscogsClient::message({DiscogsClient::Failure::BadReply, reply.status, {}, {}}, QString(), false));
            return;
        }
        // No hits is not an error: the status is cleared and a notice is shown.
        if (hits->isEmpty()) {
            setStatus(QString());
            Prompter::current().information(
                QStringLiteral("Discogs found no release with the catalog number %1.").arg(catNo));
            return;
        }
        // The hits are kept so lookUpHit can turn the row the user picks into a release number.
        m_found = *hits;
        // A single hit skips the list and is fetched at once.
        if (m_found.size() == 1) {
            fetchRelease(m_found.first().id);
            return;
        }
        for (const DiscogsReplies::SearchHit &hit : m_found) {
            m_hits->addItem(hit.listText());
            m_hits->item(m_hits->count() - 1)->setToolTip(hit.listText());
        }
        m_hitsCaption->show();
        m_hits->show();
        // With three hits, for example, the status reads "3 releases found."
        setStatus(QStringLiteral("%1 releases found.").arg(m_found.size()));
    });
}

void TDiscogsLookUpF::lookUpHit(int row)
{
    // Rows outside m_found, such as -1, are ignored.
    if (row >= 0 && row < m_found.size())
        fetchRelease(m_found.at(row).id);
}

void TDiscogsLookUpF::fetchRelease(qint64 id)
{
    // The old result and picture are cleared before the request, so they are not shown while the
    // new one loads.
    clearResults();
    setStatus(QStringLiteral("Looking up release %1 on Discogs…").arg(id));
    m_client.get(QStringLiteral("/releases/%1").arg(id), QUrlQuery(), [this, id](const DiscogsClient::Reply &reply) {
        if (reply.failure != DiscogsClient::Failure::None) {
            failed(DiscogsClient::message(reply, QStringLiteral("There is no release number %1 on Discogs.").arg(id),
                                          !m_client.options().token.isEmpty()));
            return;
        }
        const std::optional<DiscogsReplies::Release> release =
            DiscogsReplies::release(reply.body, settings().prefs.discogsCaps);
        if (!release) {
            failed(DiscogsClient::message({DiscogsClient::Failure::BadReply, reply.status, {}, {}}, QString(), false));
            return;
        }
        showRelease(*release);
    });
}

void TDiscogsLookUpF::showRelease(const DiscogsReplies::Release &release)
{
    const DiscogsPaste::Release &f = release.fields;
    const QString values[] = {f.artist, release.artistB, f.sideA, f.sideB, f.label, f.catNo, f.year, f.style};
    for (int i = 0; i < 8; ++i) {
        m_results[size_t(i)]->setText(values[i]);
        m_results[size_t(i)]->setCursorPosition(0);
    }
    // findText gives -1 for any speed other than 45, 78 or 33, and qMax turns that into 0; a reply
    // of "16" therefore shows 45.
    m_speed->setCurrentIndex(qMax(0, m_speed->findText(release.rpm)));
    m_ok->setEnabled(true);
    setStatus(QStringLiteral("Release %1 found.").arg(release.id));
    // A missing B side is warned about and Side B takes focus for typing; otherwise focus goes to
    // OK so Enter can add the record.
    if (!release.bSideFound) {
        Prompter::current().warning(DiscogsPaste::message(DiscogsPaste::Outcome::MissingBSide));
        m_results[SideB]->setFocus();
    } else {
        m_ok->setFocus();
    }
    // Without an image address the picture stays null (cleared in fetchRelease), so the check box
    // stays off.
    if (release.imageUrl.isEmpty()) {
        m_pictureView->setText(QStringLiteral("No picture on Discogs"));
        return;
    }
    m_pictureView->setText(QStringLiteral("Loading the picture…"));
    const qint64 id = release.id;
    m_client.getPicture(QUrl(release.imageUrl), [this, id](const DiscogsClient::Reply &reply) {
        // Only a successful reply is decoded; data QImage cannot read also yields a null picture.
        const QImage picture = reply.failure == DiscogsClient::Failure::None ? QImage::fromData(reply.body) : QImage();
        showPicture(picture);
        // A cancelled request leaves the status as it was; any other outcome puts back the "found"
        // text that the client's waiting signal may have replaced.
        if (reply.failure != DiscogsClient::Failure::Cancelled)
            setStatus(QStringLiteral("Release %1 found.").arg(id));
        if (picture.isNull() && reply.failure != DiscogsClient::Failure::Cancelled)
            m_pictureView->setText(QStringLiteral("The picture could not be loaded"));
    });
}

void TDiscogsLookUpF::showPicture(const QImage &picture)
{
    m_picture = picture;
    // The check box is enabled and ticked only when there is a picture, so a loaded picture is
    // added by default.
    m_usePicture->setEnabled(!picture.isNull());
    m_usePicture->setChecked(!picture.isNull());
    if (picture.isNull()) {
        m_pictureView->setPixmap(QPixmap());
        // Both the pixmap and any "Loading" text are removed when there is no picture.
        m_pictureView->setText(QString());
        return;
    }
    // The picture is scaled into a 176 by 176 box, keeping its aspect ratio.
    m_pictureView->setPixmap(QPixmap::fromImage(
        picture.scaled(PictureSide - 4, PictureSide - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

DiscogsReplies::LookedUp TDiscogsLookUpF::lookedUp() const
{
    DiscogsReplies::LookedUp r;
    r.fields.artist = m_results[Artist]->text().trimmed();
    r.artistB = m_results[ArtistB]->text().trimmed();
    r.fields.sideA = m_results[SideA]->text().trimmed();
    r.fields.sideB = m_results[SideB]->text().trimmed();
    r.fields.label = m_results[Label]->text().trimmed();
    r.fields.catNo = m_results[CatNum]->text().trimmed();
    r.fields.year = m_results[Year]->text().trimmed();
    r.fields.style = m_results[Style]->text().trimmed();
    r.rpm = m_speed->currentText();
    // The picture is included only while the box is ticked; otherwise it is left at its default.
    if (m_usePicture->isChecked())
        r.picture = m_picture;
    return r;
}
