/*
 * Builds the fixed-size About dialog: a grid of captions and values taken from AppInfo, two link
 * labels that open the maker's site and the online help, and a Close label styled as a button that
 * accepts the dialog. The wide left margin of the layout leaves an empty area, which paintEvent
 * fills with a drawn record.
 */
#include "app/ui/AboutF.h"

#include "app/AppInfo.h"
#include "app/ui/PanelIcons.h"
#include "platform/UrlOpener.h"
#include "platform/ui/LinkLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The muted colour is set on each caption label, so it wins over the dialog's general QLabel
// colour.
QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #6b5d4f;"));
    return l;
}

} // namespace

// The window flags keep only a title bar and a close button, with no minimise or maximise buttons.
TAboutF::TAboutF(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutF"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(460, 270);
    // The #AboutF selector limits the background to this dialog alone. The LinkLabel rules give
    // the links an underline and a red hover colour.
    setStyleSheet(QStringLiteral("QDialog#AboutF { background: #fbf8f2; }"
                                 "QLabel { font-family: 'Liberation Sans'; font-size: 13px; color: #2b2622; }"
                                 "LinkLabel { color: #1f4e9c; text-decoration: underline; }"
                                 "LinkLabel:hover { color: #c62828; }"));

    auto *name = new QLabel(AppInfo::programName(), this);
    name->setObjectName(QStringLiteral("LbProgram"));
    name->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    auto *version = new QLabel(AppInfo::version(), this);
    version->setObjectName(QStringLiteral("LbVersion"));
    auto *maker = new QLabel(AppInfo::makerName(), this);
    maker->setObjectName(QStringLiteral("LbMaker"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    // Baseline alignment lines up the 13-pixel caption with the 22-pixel program name on the same
    // row.
    grid->addWidget(fieldLabel(QStringLiteral("Program:"), this), 0, 0, Qt::AlignRight | Qt::AlignBaseline);
    grid->addWidget(name, 0, 1, Qt::AlignLeft | Qt::AlignBaseline);
    grid->addWidget(fieldLabel(QStringLiteral("Version:"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(version, 1, 1);
    // The maker has no caption; it sits alone in the value column of row 2.
    grid->addWidget(maker, 2, 1);

    auto *website = new LinkLabel(QStringLiteral("Quillmere Software website"), this);
    website->setObjectName(QStringLiteral("LbWebsite"));
    // The address is read from AppInfo at click time, inside the lambda.
    connect(website, &LinkLabel::clicked, this, [] { UrlOpener::open(AppInfo::makerWebsite()); });
    auto *online = new LinkLabel(QStringLiteral("Online Help File"), this);
    online->setObjectName(QStringLiteral("LbOnlineHelp"));
    connect(online, &LinkLabel::clicked, this, [] { UrlOpener::open(AppInfo::onlineHelp()); });
    grid->addWidget(website, 3, 1);
    grid->addWidget(online, 4, 1);

    // Close is a LinkLabel styled as a filled button, overriding the dialog's link colours;
    // clicking it accepts the dialog.
    auto *close = new LinkLabel(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("LbClose"));
    close->setAlignment(Qt::AlignCenter);
    close->setFixedSize(96, 30);
    close->setStyleSheet(QStringLiteral("LinkLabel { color: white; background: #7a1c22; border-radius: 4px;"
                                        " text-decoration: none; font-weight: bold; }"
                                        "LinkLabel:hover { background: #a3262e; color: white; }"));
    connect(close, &LinkLabel::clicked, this, &QDialog::accept);

    auto *right = new QVBoxLayout;
    right->addLayout(grid);
    right->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    right->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    // The 170-pixel left margin keeps the grid clear of the record painted between x 22 and 150.
    layout->setContentsMargins(170, 24, 24, 20);
    layout->addLayout(right);
}

void TAboutF::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the record is drawn on top of the dialog's background.
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 128-pixel record in red, with the dialog's own background colour as its second colour.
    PanelIcons::paintRecord(p, QRectF(22, 30, 128, 128), QColor(0xc6, 0x28, 0x28), QColor(0xfb, 0xf8, 0xf2));
}
