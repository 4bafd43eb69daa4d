/*
 * Builds the Songs dialog: a left column with the location, sort-order and print choices and their
 * buttons, and a right grid that shows the fetched songs through a one-column table model. The
 * model holds only a pointer to the dialog's m_songs, so getSongs replaces that list and then
 * resets the model to show it. getSongs also records the order, the location and whether the
 * grid's own rows were listed, and Print Song List builds its heading from these, not from the
 * current choices. Go to Record puts the chosen record's RLOC into the session's go-to request and
 * accepts. done, which accept and reject both reach, saves the frame, order and paper choices to
 * the data folder.
 */
#include "records/ui/TSongsF.h"

#include "app/Session.h"
#include "platform/Prompter.h"
#include "platform/ui/ReadOnlyGrid.h"
#include "records/ui/ListPreviewDialog.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// The one column "Song Title and Artist" over the fetched songs.
class SongListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The model keeps the pointer, not a copy, so a change to the list shows only after this
    // reset; a null pointer gives an empty grid.
    void setSongs(const QList<SongList::Song> *songs)
    {
        beginResetModel();
        m_songs = songs;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // Child indexes have no rows, as in any flat table, and no list gives 0 rows.
        return parent.isValid() || !m_songs ? 0 : int(m_songs->size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only display text is given, and only for rows that fall inside the list.
        if (role == Qt::DisplayRole && m_songs && index.row() < m_songs->size())
            return m_songs->at(index.row()).text;
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
            return QStringLiteral("Song Title and Artist");
        return QVariant();
    }

private:
    // Borrowed from the dialog; the model never deletes it.
    const QList<SongList::Song> *m_songs = nullptr;
};

namespace {

// A wrapping italic label, used for the hints under the location and sort-order boxes.
QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
    return l;
}

} // namespace

TSongsF::TSongsF(const RecordRows &gridRows, bool gridFiltered, const QString &gridFilterText,
                 const QString &dataFolder, QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_list(std::move(db)), m_gridRows(gridRows), m_dataFolder(dataFolder),
      m_listTitle(SongList::gridListTitle(gridFiltered, gridFilterText))
{
    setObjectName(QStringLiteral("SongsF"));
    setWindowTitle(QStringLiteral("Songs"));
    resize(760, 600);
    // By default a modal preview of the report; any function taking the same report and title can
    // replace it.
    showReport = [this](const BandReport &report, const QString &title) {
        ListPreviewDialog preview(report, title, this);
        preview.exec();
    };

    // The saved options preset the order and paper buttons and the frame box; the location always
    // starts at its first entry.
    const SongList::Options options = SongList::Options::load(m_dataFolder);

    // Left: what to list and how.
    auto *locationBox = new QGroupBox(QStringLiteral("Location of Records"), this);
    m_location = new QComboBox(locationBox);
    m_location->setObjectName(QStringLiteral("CbLocation"));
    // getSongs treats index 0, or -1 when nothing is chosen, as the grid's own rows.
    m_location->addItems(m_list.locationChoices());
    m_location->setCurrentIndex(0);
    auto *locationLayout = new QVBoxLayout(locationBox);
    locationLayout->addWidget(m_location);
    locationLayout->addWidget(note(QStringLiteral("Get or Refresh Song Data After Changing the Location"), locationBox));

    auto *orderBox = new QGroupBox(QStringLiteral("Song List Sort Order"), this);
    orderBox->setObjectName(QStringLiteral("RgSortOrder"));
    auto *orderLayout = new QVBoxLayout(orderBox);
    m_order = new QButtonGroup(this);
    const QString orders[2] = {QStringLiteral("Song Title"), QStringLiteral("Artist Name")};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(orders[i], orderBox);
        r->setObjectName(QStringLiteral("RbOrder%1").arg(i));
        // The button ids 0 and 1 are used as SongList::Order values, so checkedId converts
        // straight to an order; the paper buttons below work the same way.
        m_order->addButton(r, i);
        orderLayout->addWidget(r);
    }
    // button() finds only ids 0 and 1, so the saved order must be one of these.
    m_order->button(options.order)->setChecked(true);
    orderLayout->addWidget(note(QStringLiteral("Get or Refresh Song Data After Changing the Sort Order"), orderBox));

    auto *get = new QPushButton(QStringLiteral("Get/Refresh Songs"), this);
    get->setObjectName(QStringLiteral("BtGetSongs"));
    // None of the buttons is auto-default, so focusing one does not make it the button that Enter
    // presses.
    get->setAutoDefault(false);

    auto *printBox = new QGroupBox(QStringLiteral("Print Options"), this);
    auto *printLayout = new QVBoxLayout(printBox);
    m_frame = new QCheckBox(QStringLiteral("Frame Around Each Song"), printBox);
    m_frame->setObjectName(QStringLiteral("CbFrame"));
    m_frame->setChecked(options.frame);
    printLayout->addWidget(m_frame);
    auto *paperLabel = new QLabel(QStringLiteral("Paper Size"), printBox);
    printLayout->addWidget(paperLabel);
    m_paper = new QButtonGroup(this);
    const QString papers[2] = {QStringLiteral("Letter (8.5 x 11)"), QStringLiteral("A4 (8.3 x 11.7)")};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(papers[i], printBox);
        r->setObjectName(QStringLiteral("RbPaper%1").arg(i));
        m_paper->addButton(r, i);
        printLayout->addWidget(r);
    }
    m_paper->button(options.paper)->setChecked(true);

    auto *print = new QPushButton(QStringLiteral("Print Song List"), this);
    print->setObjectName(QStringLiteral("BtPrintSongList"));
    print->setAutoDefault(false);
    auto *goTo = new QPushButton(QStringLiteral("Go to Record"), this);
    goTo->setObjectName(QStringLiteral("BtGoToRecord"));
    goTo->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BtClose"));
    close->setAutoDefault(false);

    auto *left = new QVBoxLayout;
    left->addWidget(locationBox);
    left->addWidget(orderBox);
    left->addWidget(get);
    left->addSpacing(8);
    left->addWidget(printBox);
    left->addWidget(print);
    left->addStretch();
    left->addWidget(goTo);
    left->addWidget(close);

    // Right: the songs.
    m_model = new SongListModel(this);
    // Points the model at m_songs, still empty here; getSongs resets it after each fetch.
    m_model->setSongs(&m_songs);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GrdSongs"));
    m_grid->setModel(m_model);
    setUpReadOnlyGrid(m_grid);
    // With a single column, stretching the last section makes the song text fill the grid's width.
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("LbSongCount"));
    auto *right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addWidget(m_count);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    // The stretch factor 1 gives the song grid all the extra width when the dialog grows.
    layout->addLayout(right, 1);

    connect(get, &QPushButton::clicked, this, &TSongsF::getSongs);
    connect(print, &QPushButton::clicked, this, &TSongsF::printSongList);
    connect(goTo, &QPushButton::clicked, this, &TSongsF::goToRecord);
    // Double-clicking a song does the same as the Go to Record button.
    connect(m_grid, &QTableView::doubleClicked, this, &TSongsF::goToRecord);
    // Close rejects, and done still saves the options on the way out.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TSongsF::setLocationIndex(int index)
{
    m_location->setCurrentIndex(index);
}

void TSongsF::setOrder(SongList::Order order)
{
    // Only the radio button changes; the shown list keeps its fetched order until getSongs runs
    // again.
    m_order->button(order)->setChecked(true);
}

void TSongsF::setFrame(bool on)
{
    m_frame->setChecked(on);
}

void TSongsF::setPaper(SongList::Paper paper)
{
    m_paper->button(paper)->setChecked(true);
}

void TSongsF::setCurrentSong(int row)
{
    m_grid->selectRow(row);
}

void TSongsF::getSongs()
{
    // With no button checked checkedId is -1; qMax turns it into 0, the first order.
    const SongList::Order order = SongList::Order(qMax(0, m_order->checkedId()));
    const int choice = m_location->currentIndex();
    QString error;
    QList<SongList::Song> songs = m_list.fetch(choice, m_location->currentText(), m_gridRows, order, &error);
    // On failure the error is shown and the previous list, with its fetched settings, stays as it
    // was.
    if (!error.isEmpty()) {
        Prompter::current().error(QStringLiteral("The songs could not be read.\n\n") + error);
        return;
    }
    m_songs = std::move(songs);
    m_fetchedOrder = order;
    // The fetched settings, not the controls' later state, name the printed list, so changing the
    // combo box without refreshing cannot pair one location's heading with another's songs.
    m_fetchedGrid = choice <= 0;
    m_fetchedLocation = m_location->currentText();
    m_model->setSongs(&m_songs);
    m_count->setText(SongList::footer(int(m_songs.size())));
    // The first song gets the cursor, so Go to Record works straight after a fetch.
    if (!m_songs.isEmpty())
        m_grid->selectRow(0);
}

BandReport TSongsF::report(const QString &heading) const
{
    // Paper and frame come from the current controls, so they take effect without fetching the
    // songs again.
    return SongList::report(m_songs, heading, SongList::Paper(qMax(0, m_paper->checkedId())), m_frame->isChecked());
}

void TSongsF::printSongList()
{
    if (m_songs.isEmpty()) {
        Prompter::current().error(QStringLiteral("There are no songs.\nClick on the Get/Refresh Songs button."));
        return;
    }
    QString name = m_fetchedLocation;
    // For the grid's list a title is asked for on each print, starting from m_listTitle; the
    // answer is not kept, and a cancelled prompt (no value) ends printing.
    if (m_fetchedGrid) {
        const std::optional<QString> title =
            Prompter::current().input(QStringLiteral("Grid Song List Title"), QStringLiteral("Change Title"), m_listTitle);
        if (!title)
            return;
        name = *title;
    }
    const QString heading = SongList::heading(name, m_fetchedOrder);
    // With an empty showReport nothing is shown.
    if (showReport)
        showReport(report(heading), heading);
}

void TSongsF::goToRecord()
{
    const QModelIndex current = m_grid->currentIndex();
    // The row is checked against the list as well, since the index comes from the view.
    if (!current.isValid() || current.row() >= m_songs.size())
        return;
    m_chosen = m_songs[current.row()].rloc;
    // The record is stored both in m_chosen and in the session's go-to request, and accept closes
    // the dialog with Accepted.
    session().openRecordsRloc = *m_chosen;
    session().openRecordsAfter = true;
    accept();
}

void TSongsF::done(int result)
{
    SongList::Options options;
    options.frame = m_frame->isChecked();
    // An unchecked group (-1) is saved as 0, the first choice.
    options.order = qMax(0, m_order->checkedId());
    options.paper = qMax(0, m_paper->checkedId());
    options.save(m_dataFolder);
    QDialog::done(result);
}
