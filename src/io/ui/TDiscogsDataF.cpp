/*
 * Builds the large review window: a bold heading, a DiscogsGrid over the given database, preset
 * column widths and a button that closes the dialog. The grid holds all editing and deleting; this
 * window only lays it out and sizes it.
 */
#include "io/ui/TDiscogsDataF.h"

#include "app/Database.h"
#include "io/ui/DiscogsGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDiscogsDataF::TDiscogsDataF(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiscogsDataF"));
    setWindowTitle(QStringLiteral("Discogs Record Collection Import"));
    auto *heading = new QLabel(QStringLiteral("Modify Record Information or Delete Unwanted Records"), this);
    heading->setObjectName(QStringLiteral("LbHeading"));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    heading->setFont(font);
    heading->setMargin(6);

    // A default-constructed QSqlDatabase is invalid, so when the caller passes none the grid falls
    // back to the application's shared Database::connection().
    m_grid = new DiscogsGrid(db.isValid() ? db : Database::connection(), this);
    // The room of the large window goes to the names and titles.
    const int widths[] = {195, 195, 205, 205, 45, 150, 90};
    // Only the first seven columns get a preset width; any further columns keep the grid's own
    // width.
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_grid->setColumnWidth(c, widths[c]);
    auto *back = new QPushButton(QStringLiteral("Return to Import Screen"), this);
    back->setObjectName(QStringLiteral("BtReturn"));
    // With autoDefault off the button never becomes the dialog's default, so pressing Enter in the
    // grid does not close the window.
    back->setAutoDefault(false);
    // The return button accepts; closing the window from its frame still gives Rejected.
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    auto *note = new QLabel(QStringLiteral("Double-click a value to change it; Delete removes the selected record."),
                            this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(back);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(1060, 620);
}
