/*
 * Builds the Graphics page's widgets and turns their clicks into the page's own signals, while
 * showGraphics, clearGraphics and setPrintStars fill the page from outside. The constructor lays
 * out two group boxes side by side: the background picture with its name and Change link, and a
 * grid with the star picture, its Change link, the Print Stars box, eight nudge links and Auto
 * Position. Every link and the check box go into m_controls, so setControlsEnabled switches them
 * together, while the picture and name labels stay enabled. Nothing here reads records: the caller
 * passes the images and names in.
 */
#include "records/ui/RecordGraphicsPage.h"

#include "platform/ui/LinkLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Width the background image is scaled to; its box is 2 pixels wider, leaving one pixel on each
// side for the box frame.
constexpr int kPictureWidth = 300;
// Side of the square star box; showGraphics scales the star 4 pixels smaller so it sits inside the
// frame.
constexpr int kStarBox = 48;

// A clickable label styled as a link, underlined blue when enabled and plain grey when disabled,
// so setControlsEnabled(false) is visible; it takes focus by Tab only.
LinkLabel *link(const QString &text, const char *name)
{
    auto *l = new LinkLabel(text);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("QLabel { color: #1a4fb5; text-decoration: underline; }"
                                   " QLabel:disabled { color: #909090; text-decoration: none; }"));
    l->setFocusPolicy(Qt::TabFocus);
    return l;
}

// A fixed-size, framed, centred white box; the grey text colour is what the "No image found" and
// "None" placeholders of showGraphics appear in.
QLabel *pictureBox(const char *name, const QSize &size)
{
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(size);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(QStringLiteral("QLabel { background: white; color: gray; }"));
    return l;
}

} // namespace

RecordGraphicsPage::RecordGraphicsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PgGraphics"));
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(12);

    // Background.
    auto *bgGroup = new QGroupBox(QStringLiteral("Title Strip Background Image"));
    auto *bg = new QVBoxLayout(bgGroup);
    // The 102-pixel height fits the 100-pixel picture of a 45; showGraphics resizes the box for
    // each record type.
    m_background = pictureBox("RecordBackground", QSize(kPictureWidth + 2, 102));
    bg->addWidget(m_background);
    m_backgroundName = new QLabel;
    m_backgroundName->setObjectName(QStringLiteral("LbRecordBackground"));
    bg->addWidget(m_backgroundName);
    auto *bgChange = new QHBoxLayout;
    bgChange->setSpacing(6);
    bgChange->addWidget(new QLabel(QStringLiteral("Background Graphic")));
    auto *changeBg = link(QStringLiteral("Change"), "LbChangeBackground");
    changeBg->setToolTip(QStringLiteral("Choose the background image of the title strip"));
    bgChange->addWidget(changeBg);
    bgChange->addStretch(1);
    bg->addLayout(bgChange);
    bg->addStretch(1);
    page->addWidget(bgGroup);

    // Stars.
    auto *starGroup = new QGroupBox(QStringLiteral("Title Strip Stars"));
    auto *stars = new QGridLayout(starGroup);
    stars->setHorizontalSpacing(10);
    stars->setVerticalSpacing(5);
    m_star = pictureBox("RecordStar", QSize(kStarBox, kStarBox));
    // The star picture spans rows 0 and 1 of column 0, beside the name and the Change link in
    // columns 1 to 3.
    stars->addWidget(m_star, 0, 0, 2, 1, Qt::AlignTop);
    m_starName = new QLabel;
    m_starName->setObjectName(QStringLiteral("LbRecordStar"));
    stars->addWidget(m_starName, 0, 1, 1, 3);
    auto *starChange = new QHBoxLayout;
    starChange->setSpacing(6);
    starChange->addWidget(new QLabel(QStringLiteral("Star Graphic")));
    auto *changeStar = link(QStringLiteral("Change"), "LbChangeStar");
    changeStar->setToolTip(QStringLiteral("Choose the star image of the title strip"));
    starChange->addWidget(changeStar);
    starChange->addStretch(1);
    stars->addLayout(starChange, 1, 1, 1, 3);

    m_printStars = new QCheckBox(QStringLiteral("Print Stars"));
    m_printStars->setObjectName(QStringLiteral("CbPrintStar"));
    m_printStars->setToolTip(QStringLiteral("Print stars around the artist"));
    stars->addWidget(m_printStars, 2, 0, 1, 4);

    // One entry per nudge link: caption, object name, the StarNudge it reports and its grid cell;
    // column 1 holds the left, widen or up member of each pair and column 2 the other.
    struct Nudge {
        const char *caption;
        const char *name;
        StarNudge nudge;
        int row, column;
    };
    stars->addWidget(new QLabel(QStringLiteral("Left star")), 3, 0);
    stars->addWidget(new QLabel(QStringLiteral("Right star")), 4, 0);
    stars->addWidget(new QLabel(QStringLiteral("Both stars")), 5, 0);
    const Nudge nudges[] = {
        {"Move left", "LbLeftStarLeft", StarNudge::LeftStarLeft, 3, 1},
        {"Move right", "LbLeftStarRight", StarNudge::LeftStarRight, 3, 2},
        {"Move left", "LbRightStarLeft", StarNudge::RightStarLeft, 4, 1},
        {"Move right", "LbRightStarRight", StarNudge::RightStarRight, 4, 2},
        {" Widen", "LbStarsWiden", StarNudge::Widen, 5, 1},
        {"Narrow", "LbStarsNarrow", StarNudge::Narrow, 5, 2},
        {"Move up", "LbStarsUp", StarNudge::Up, 6, 1},
        {"Move down", "LbStarsDown", StarNudge::Down, 6, 2},
    };
    for (const Nudge &n : nudges) {
        auto *l = link(QLatin1String(n.caption), n.name);
        // The nudge is copied into the lambda because n refers to the local array, which is gone
        // once the constructor returns.
        const StarNudge nudge = n.nudge;
        connect(l, &LinkLabel::clicked, this, [this, nudge] { Q_EMIT nudgeClicked(nudge); });
        stars->addWidget(l, n.row, n.column);
        m_controls << l;
    }
    auto *autoPosition = link(QStringLiteral("Auto Position"), "LbAutoPosition");
    autoPosition->setToolTip(QStringLiteral("Place the stars beside the artist"));
    stars->addWidget(autoPosition, 7, 1, 1, 2);
    // Row 8 and column 3 take the spare space, so the controls stay packed at the top left of the
    // group.
    stars->setRowStretch(8, 1);
    stars->setColumnStretch(3, 1);
    page->addWidget(starGroup, 1);

    // With the eight nudge links added in the loop, m_controls holds twelve widgets.
    m_controls << changeBg << changeStar << m_printStars << autoPosition;
    connect(changeBg, &LinkLabel::clicked, this, &RecordGraphicsPage::changeBackgroundClicked);
    connect(changeStar, &LinkLabel::clicked, this, &RecordGraphicsPage::changeStarClicked);
    connect(autoPosition, &LinkLabel::clicked, this, &RecordGraphicsPage::autoPositionClicked);
    // toggled also fires when the box is checked from code; setPrintStars blocks it so that only
    // user clicks reach printStarsToggled.
    connect(m_printStars, &QCheckBox::toggled, this, &RecordGraphicsPage::printStarsToggled);
}

void RecordGraphicsPage::showGraphics(const QString &recordType, const QImage &background,
                                      const QString &backgroundName, const QImage &star, const QString &starName)
{
    // Any type other than "78" gets 100 pixels: a "45" gives a 302 x 102 box and a "78" a 302 x 52
    // box.
    const int height = recordType == QLatin1String("78") ? 50 : 100;
    m_background->setFixedSize(kPictureWidth + 2, height + 2);
    // A null image shows placeholder text, so no picture of the previous record is left in the
    // box.
    if (background.isNull()) {
        m_background->setPixmap(QPixmap());
        m_background->setText(QStringLiteral("No image found"));
    } else {
        // Stretched to exactly 300 x height, ignoring the aspect ratio, so the background fills
        // the box.
        m_background->setPixmap(QPixmap::fromImage(background.scaled(kPictureWidth, height, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation)));
    }
    m_backgroundName->setText(backgroundName);
    if (star.isNull()) {
        m_star->setPixmap(QPixmap());
        m_star->setText(QStringLiteral("None"));
    } else {
        // The star keeps its aspect ratio within 44 x 44: an 88 x 44 image is shown at 44 x 22.
        m_star->setPixmap(QPixmap::fromImage(
            star.scaled(kStarBox - 4, kStarBox - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    m_starName->setText(starName);
}

// Empties pictures and names but keeps the box size set by the last showGraphics.
void RecordGraphicsPage::clearGraphics()
{
    m_background->setPixmap(QPixmap());
    m_background->clear();
    m_star->setPixmap(QPixmap());
    m_star->clear();
    m_backgroundName->clear();
    m_starName->clear();
}

void RecordGraphicsPage::setPrintStars(bool on)
{
    // The blocker lifts at the end of the scope, so the check box reports user clicks again
    // afterwards.
    const QSignalBlocker block(m_printStars);
    m_printStars->setChecked(on);
}

void RecordGraphicsPage::setControlsEnabled(bool on)
{
    for (QWidget *w : std::as_const(m_controls))
        w->setEnabled(on);
}
