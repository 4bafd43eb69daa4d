/*
 * Builds the shared pieces of the file import wizards: the page hint, the Cancel frame, links,
 * buttons, read-only data grids, F1 help, moving on after a list closes, the replace check and the
 * progress display, plus the field-assignment and import-choice panels. Each helper creates Qt
 * widgets parented to the window or page it is given, so Qt's parent-child ownership deletes them.
 * The panels keep the enabled state of their controls consistent by reacting to the signals of
 * their own lists, check boxes and radio buttons. Several steps block signals on purpose so that
 * resetting one control does not run the handlers of another.
 */
#include "io/ui/ImportWizardParts.h"

#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "io/RecordImport.h"
#include "platform/Prompter.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/LinkLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace ImportFields;

namespace ImportWizardParts {

namespace {

// Catches F1 key presses that reach the window and opens the help topic instead. It is parented to
// the window, so it lives exactly as long as the window does.
class HelpKey : public QObject
{
public:
    HelpKey(QWidget *window, const QString &topic) : QObject(window), m_topic(topic)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a bare F1 counts. Shift+F1 and other combinations pass through to the window
        // unchanged.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1
            && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
            Help::openTopic(m_topic);
            // Returning true consumes the key, so the window itself never handles this F1.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_topic;
};

// Watches the drop-down of a list: once it has closed, the focus moves on
// from the list (when the list still has it; a choice may have sent it
// elsewhere already).
class ListCloseMovesOn : public QObject
{
public:
    // The filter is installed on the pop-up's top-level container (view()->window()), not on the
    // combo box. Only that container receives a Hide event when the drop-down closes.
    explicit ListCloseMovesOn(QComboBox *list) : QObject(list), m_list(list)
    {
        list->view()->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The Hide event comes while the combo box is still applying the choice. The zero-delay
        // timer runs the focus move after that work is finished. Using the list as the timer's
        // context drops the call if the list is deleted first.
        if (event->type() == QEvent::Hide && watched == m_list->view()->window()) {
            // After the list has taken the choice made in the drop-down.
            QTimer::singleShot(0, m_list, [list = m_list] {
                // If the choice already moved the focus elsewhere, for example through a
                // currentIndexChanged handler, the Tab is not sent.
                if (list->hasFocus()) {
                    // A synthetic Tab press sent straight to the list makes Qt move the focus to
                    // the next control in the tab chain.
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QCoreApplication::sendEvent(list, &tab);
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_list;
};

} // namespace

void openHelpOnF1(QWidget *window, const QString &topic)
{
    // No pointer is kept. The filter object is owned by the window through its QObject parent.
    new HelpKey(window, topic);
}

void moveOnWhenListCloses(QComboBox *list)
{
    // Owned by the list through its QObject parent, so it is deleted with the list.
    new ListCloseMovesOn(list);
}

QLabel *pageHint(QWidget *parent)
{
    auto *hint = new QLabel(parent);
    hint->setObjectName(QStringLiteral("Pn1"));
    QFont font = hint->font();
    // The hint font is 1.25 times the default size. For example, a 9-point font becomes 11.25
    // points.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    hint->setFont(font);
    hint->setMargin(8);
    // Without auto-fill the label is transparent, and the AlternateBase background role would not
    // be painted.
    hint->setAutoFillBackground(true);
    hint->setBackgroundRole(QPalette::AlternateBase);
    return hint;
}

QPushButton *frame(QDialog *window, QLabel *hint, QWidget *pages)
{
    auto *cancel = button(QStringLiteral("BtCancel"), QStringLiteral("Cancel"), window);
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cancel);
    // Creating the layout with the window as parent installs it as the window's layout. The window
    // must not have a layout yet. The pages get stretch 1, so they take all the extra height.
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(hint);
    layout->addWidget(pages, 1);
    layout->addLayout(bottom);
    return cancel;
}

LinkLabel *link(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new LinkLabel(text, parent);
    l->setObjectName(name);
    // One style sheet covers both states. A disabled link turns grey and loses its underline, so
    // it no longer looks clickable.
    l->setStyleSheet(QStringLiteral("QLabel { color: #1a4fb5; text-decoration: underline; }"
                                    " QLabel:disabled { color: #909090; text-decoration: none; }"));
    return l;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Inside a QDialog, auto-default buttons are pressed by Enter. Turning that off keeps Enter
    // free for moving the focus between editors.
    b->setAutoDefault(false);
    return b;
}

QTableView *viewGrid(QWidget *window, QAbstractItemModel *model)
{
    auto *grid = new QTableView(window);
    grid->setObjectName(QStringLiteral("GrImport"));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // NoEditTriggers together with single row selection makes the grid a viewer only. The model is
    // never edited through it.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    // The row height is one line of the grid's font plus 6 pixels of padding.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

void finishViewWindow(QDialog *window, QTableView *grid)
{
    // Selects the first row so the keyboard starts on data. Call this only after the model holds
    // its rows.
    grid->selectRow(0);
    auto *close = new QPushButton(QStringLiteral("Close"), window);
    close->setObjectName(QStringLiteral("BtClose"));
    QObject::connect(close, &QPushButton::clicked, window, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    // Like frame(), this installs the window's only layout, so it must be called once for a window
    // that has no layout yet.
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    window->resize(900, 500);
}

bool mayReplaceData(const QString &operation)
{
    // A second replace in the same session is refused outright. In that case no safety copy is
    // made or offered.
    if (session().dataReplaced) {
        Prompter::current().information(RecordImport::replacedAgainMessage());
        return false;
    }
    // The outcome is decided by the safety copy step: false means the import must not go ahead.
    return SafetyCopy::makeOrAsk(programFolders().home, operation);
}

void importFailed(const QString &error)
{
    // The fixed text states that nothing changed, and the error follows after a blank line.
    Prompter::current().error(QStringLiteral("The import was not made; the catalogue is as it was.\n\n") + error);
}

ProgressParts progressParts(QWidget *page)
{
    ProgressParts parts;
    parts.action = new QLabel(page);
    parts.action->setObjectName(QStringLiteral("LbAction"));
    parts.caption = new QLabel(QStringLiteral("Progress"), page);
    parts.bar = new QProgressBar(page);
    parts.bar->setObjectName(QStringLiteral("ConProg"));
    // The row layout has no parent yet. The caller must add it to a page layout, which then takes
    // ownership; until then it is not owned by anything.
    parts.row = new QHBoxLayout;
    parts.row->addWidget(parts.caption);
    parts.row->addWidget(parts.bar, 1);
    return parts;
}

void ProgressParts::setVisible(bool visible)
{
    action->setVisible(visible);
    caption->setVisible(visible);
    bar->setVisible(visible);
}

PageProgress::PageProgress(QLabel *action, QProgressBar *bar)
    : m_action(action), m_bar(bar), m_previous(&Progress::current())
{
    Progress::setCurrent(this);
}

PageProgress::~PageProgress()
{
    // Restores the earlier progress, so code that runs after the import no longer reports to this
    // page's bar.
    Progress::setCurrent(m_previous);
}

void PageProgress::begin(const QString &caption, int maximum)
{
    m_action->setText(caption);
    // The maximum is raised to at least 1. With a maximum of 0 the range becomes 0 to 1 instead of
    // 0 to 0, which QProgressBar would draw as a busy indicator.
    m_bar->setRange(0, qMax(maximum, 1));
    m_bar->setValue(0);
    // Processing events lets the label and bar repaint during a long import. It also lets clicks
    // and key presses through, which is why the wizards guard against closing while an import
    // runs.
    QCoreApplication::processEvents();
}

void PageProgress::step()
{
    // Goes through setPosition so the value is capped. With a maximum of 10 and a value of 10, a
    // further step leaves the bar at 10.
    setPosition(m_bar->value() + 1);
}

void PageProgress::setPosition(int position)
{
    m_bar->setValue(qMin(position, m_bar->maximum()));
    QCoreApplication::processEvents();
}

void PageProgress::setCaption(const QString &caption)
{
    m_action->setText(caption);
    QCoreApplication::processEvents();
}

void PageProgress::end()
{
    // Unlike the other steps, this does not process events. The full bar is painted at the next
    // return to the event loop.
    m_bar->setValue(m_bar->maximum());
}

} // namespace ImportWizardParts

ImportFieldsPanel::ImportFieldsPanel(EnterMovesFocus *enterMovesOn, QWidget *parent)
    : QWidget(parent)
{
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    // This list fixes which fields go in the left column and their row order: Rpm is row 0 and
    // TitleB2 is row 6. Every other field goes to the right column in the order fields() yields
    // it.
    const QList<Field> leftFields{Rpm, ArtistA, ArtistB, TitleA1, TitleB1, TitleA2, TitleB2};
    int rightRow = 0;
    for (const FieldInfo &info : fields()) {
        auto *list = new QComboBox(this);
        list->setObjectName(QLatin1String(info.control));
        list->setMinimumContentsLength(16);
        enterMovesOn->watch(list);
        // The lists are indexed by the field's enum value. fieldList(), fill() and assignment()
        // all rely on one list per field in fields().
        m_lists[size_t(info.field)] = list;
        // Every field list, not only the artist lists, reruns artistChoicesChanged. So any change
        // of a choice ends in changed().
        connect(list, &QComboBox::currentIndexChanged, this, &ImportFieldsPanel::artistChoicesChanged);
        ImportWizardParts::moveOnWhenListCloses(list);
        auto *caption = new QLabel(QLatin1String(info.caption), this);
        caption->setBuddy(list);
        if (info.field == Rpm)
            m_rpmCaption = caption;
        if (leftFields.contains(info.field)) {
            // The row is the field's position in leftFields. For example, TitleA1 is at index 3,
            // so its caption and list go in row 3.
            left->addWidget(caption, int(leftFields.indexOf(info.field)), 0);
            left->addWidget(list, int(leftFields.indexOf(info.field)), 1);
        } else {
            right->addWidget(caption, rightRow, 0);
            right->addWidget(list, rightRow++, 1);
        }
    }
    right->setColumnStretch(1, 1);
    left->setColumnStretch(1, 1);

    m_combined = new QCheckBox(QStringLiteral("A and B Side Artist Combined  (No B Side)"), this);
    m_combined->setObjectName(QStringLiteral("CbABCombined"));
    m_split = new QCheckBox(QStringLiteral("Split Artists"), this);
    m_split->setObjectName(QStringLiteral("CbSepArtists"));
    m_sepBy = new QLabel(QStringLiteral("Separated By"), this);
    m_sepBy->setObjectName(QStringLiteral("LbSepBy"));
    m_sepChar = new QLineEdit(QStringLiteral("/"), this);
    m_sepChar->setObjectName(QStringLiteral("EdSepChar"));
    m_sepChar->setToolTip(QStringLiteral("Character between A and B Side Artists"));
    m_sepChar->setMaximumWidth(60);
    for (QWidget *w : std::initializer_list<QWidget *>{m_combined, m_split, m_sepChar})
        enterMovesOn->watch(w);
    connect(m_combined, &QCheckBox::toggled, this, &ImportFieldsPanel::combinedChanged);
    // The separator editor is enabled only while splitting is on. The toggle also emits changed()
    // so the page can recheck its state.
    connect(m_split, &QCheckBox::toggled, this, [this](bool on) {
        m_sepChar->setEnabled(on);
        m_sepBy->setEnabled(on);
        Q_EMIT changed();
    });
    connect(m_sepChar, &QLineEdit::textChanged, this, &ImportFieldsPanel::artistChoicesChanged);

    auto *artistBox = new QGroupBox(QStringLiteral("Artist Options"), this);
    auto *artistLayout = new QGridLayout(artistBox);
    artistLayout->addWidget(m_combined, 0, 0, 1, 3);
    artistLayout->addWidget(m_split, 1, 0);
    artistLayout->addWidget(m_sepBy, 1, 1, Qt::AlignRight);
    artistLayout->addWidget(m_sepChar, 1, 2);
    // With 7 left fields, the artist box goes in row 8 and row 9 takes the stretch. This keeps the
    // fields and the box at the top of the column.
    left->addWidget(artistBox, int(leftFields.size()) + 1, 0, 1, 2);
    left->setRowStretch(int(leftFields.size()) + 2, 1);

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left, 1);
    columns->addSpacing(16);
    columns->addLayout(right, 1);
}

void ImportFieldsPanel::setRpmCaption(const QString &caption)
{
    m_rpmCaption->setText(caption);
}

void ImportFieldsPanel::fill(const QStringList &columns)
{
    for (const FieldInfo &info : fields()) {
        QComboBox *list = m_lists[size_t(info.field)];
        // Blocking the signals keeps clear() and addItems() from running artistChoicesChanged and
        // emitting changed() once for every list.
        const QSignalBlocker block(list);
        list->clear();
        // Only the Rpm list is filled by rpmListItems(); all other lists get the column list
        // items.
        list->addItems(info.field == Rpm ? rpmListItems(columns) : columnListItems(columns));
        list->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(m_combined);
        // Unchecked with signals blocked so combinedChanged does not run in the middle of the
        // reset. It is called directly below instead.
        m_combined->setChecked(false);
    }
    // These two calls bring the enabled state of ArtistB, the artist options and the combined box
    // into line with the reset choices. Each one emits changed(), so fill() emits changed() twice.
    combinedChanged();
    artistChoicesChanged();
}

Assignment ImportFieldsPanel::assignment() const
{
    Assignment a;
    for (const FieldInfo &info : fields())
        if (info.field != Rpm)
            a.column[info.field] = qMax(0, m_lists[size_t(info.field)]->currentIndex());
    a.setRpmItemIndex(qMax(0, m_lists[Rpm]->currentIndex()));
    a.artistsCombined = m_combined->isChecked();
    // Splitting only applies to a combined artist column. A Split check left over while Combined
    // is off is ignored.
    a.splitArtists = a.artistsCombined && m_split->isChecked();
    a.artistSeparator = m_sepChar->text();
    if (a.artistsCombined)
        a.column[ArtistB] = 0;
    return a;
}

bool ImportFieldsPanel::requiredFieldsComplete() const
{
    return ImportFields::requiredFieldsComplete(assignment());
}

void ImportFieldsPanel::artistChoicesChanged()
{
    // Any B side artist column other than item 0 rules out the combined option. If combined was
    // checked, unchecking it fires toggled, which runs combinedChanged. In that case changed() is
    // emitted twice.
    const bool bAssigned = m_lists[ArtistB]->currentIndex() > 0;
    m_combined->setEnabled(!bAssigned);
    if (bAssigned && m_combined->isChecked())
        m_combined->setChecked(false);
    Q_EMIT changed();
}

void ImportFieldsPanel::combinedChanged()
{
    const bool on = m_combined->isChecked();
    if (on) {
        // Resetting ArtistB with signals blocked keeps artistChoicesChanged from running in
        // response to it.
        const QSignalBlocker block(m_lists[ArtistB]);
        m_lists[ArtistB]->setCurrentIndex(0);
    }
    m_lists[ArtistB]->setEnabled(!on);
    {
        const QSignalBlocker block(m_split);
        // Every change of Combined clears Split without running its toggled handler. That is why
        // the separator controls are disabled directly on the next lines.
        m_split->setChecked(false);
    }
    m_split->setEnabled(on);
    m_sepBy->setEnabled(false);
    m_sepChar->setEnabled(false);
    Q_EMIT changed();
}

namespace {

// The single item of the numbering list when the new records need an entered starting number, that
// is, on an empty catalogue or when the existing data is deleted.
const QString kEnterStart = QStringLiteral("Enter the Starting Number");

// Item 0 is a placeholder that leaves Import disabled. numberOptionChosen() relies on item 1
// meaning an entered number and item 2 the next consecutive number.
QStringList usualNumberingItems()
{
    return {QStringLiteral("<Select a Numbering Option>"), QStringLiteral("Use Entered Starting Number"),
            QStringLiteral("Use Next Consecutive Number")};
}

} // namespace

ImportChoicesPanel::ImportChoicesPanel(const Setup &setup, EnterMovesFocus *enterMovesOn, const QSqlDatabase &db,
                                       QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(setup.pageName);
    // A link is created only when it has both a name and a place.
    const bool withLink = !setup.linkName.isEmpty() && setup.linkPlace != LinkPlace::None;
    if (withLink && setup.linkPlace == LinkPlace::Top)
        m_link = ImportWizardParts::link(setup.linkName, setup.linkCaption, this);

    auto *locationCaption = new QLabel(QStringLiteral("Location for Import"), this);
    m_location = new QComboBox(this);
    m_location->setObjectName(QStringLiteral("CbImpLoc"));
    m_location->setMinimumContentsLength(20);
    if (setup.enterMovesOnLocation)
        enterMovesOn->watch(m_location);
    ImportWizardParts::moveOnWhenListCloses(m_location);

    m_keepBox = new QGroupBox(QStringLiteral(" Existing Version 6 Data Detected "), this);
    m_keepBox->setObjectName(QStringLiteral("RgKeepData"));
    m_addData = new QRadioButton(QStringLiteral("Add Import to Existing Data"), m_keepBox);
    m_deleteData = new QRadioButton(QStringLiteral("Delete Existing Data"), m_keepBox);
    m_keepData = new QButtonGroup(this);
    // Button ids: 0 adds to the existing data and 1 deletes it. Only the usual numbering reacts to
    // the choice here; otherwise the wizard has to connect keepData() itself.
    m_keepData->addButton(m_addData, 0);
    m_keepData->addButton(m_deleteData, 1);
    auto *keepLayout = new QVBoxLayout(m_keepBox);
    keepLayout->addWidget(m_addData);
    keepLayout->addWidget(m_deleteData);
    if (setup.usualNumbering)
        connect(m_keepData, &QButtonGroup::idClicked, this, &ImportChoicesPanel::keepDataChosen);

    auto *numberCaption = new QLabel(QStringLiteral("Record Numbering"), this);
    m_numberOption = new QComboBox(this);
    m_numberOption->setObjectName(QStringLiteral("CbNumberOption"));
    m_numberOption->setMinimumContentsLength(28);
    enterMovesOn->watch(m_numberOption);
    if (setup.usualNumbering)
        connect(m_numberOption, &QComboBox::currentIndexChanged, this, &ImportChoicesPanel::numberOptionChosen);
    ImportWizardParts::moveOnWhenListCloses(m_numberOption);
    m_startLabel = new QLabel(QStringLiteral("Starting Number"), this);
    m_startLabel->setObjectName(QStringLiteral("LbStartNumber"));
    m_startNumber = new QSpinBox(this);
    m_startNumber->setObjectName(QStringLiteral("EdStartNumber"));
    // The starting number runs from 0 to 99999999 and starts at 1000. The same default is set
    // again whenever the number must be entered.
    m_startNumber->setRange(0, 99999999);
    m_startNumber->setValue(1000);
    enterMovesOn->watch(m_startNumber);

    if (withLink && setup.linkPlace == LinkPlace::BelowNumbering)
        m_link = ImportWizardParts::link(setup.linkName, setup.linkCaption, this);

    m_progress = ImportWizardParts::progressParts(this);
    m_back = ImportWizardParts::button(setup.backName, QStringLiteral("Back"), this);
    m_import = ImportWizardParts::button(QStringLiteral("BtImport"), setup.importCaption, this);
    // Widens the import button to its caption's text width plus 32 pixels, because the caption
    // comes from Setup and varies between wizards.
    m_import->setMinimumWidth(m_import->fontMetrics().horizontalAdvance(m_import->text()) + 32);

    auto *grid = new QGridLayout;
    int row = 0;
    if (m_link && setup.linkPlace == LinkPlace::Top)
        grid->addWidget(m_link, row++, 0, 1, 2);
    grid->addWidget(locationCaption, row, 0);
    grid->addWidget(m_location, row++, 1, Qt::AlignLeft);
    grid->addWidget(m_keepBox, row++, 0, 1, 2);
    grid->addWidget(numberCaption, row, 0);
    grid->addWidget(m_numberOption, row++, 1, Qt::AlignLeft);
    grid->addWidget(m_startLabel, row, 0);
    grid->addWidget(m_startNumber, row++, 1, Qt::AlignLeft);
    if (m_link && setup.linkPlace == LinkPlace::BelowNumbering)
        grid->addWidget(m_link, row++, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_import);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(m_progress.action);
    layout->addLayout(m_progress.row);
    layout->addLayout(buttons);
}

void ImportChoicesPanel::fillLocations(const QStringList &items)
{
    // Signals are not blocked here, so a wizard connected to the location list sees these changes.
    // With no items the list ends up with no selection.
    m_location->clear();
    m_location->addItems(items);
    m_location->setCurrentIndex(0);
}

void ImportChoicesPanel::clearKeepChoice()
{
    // An exclusive group does not let its checked button be unchecked. Exclusivity is switched off
    // for the reset and on again afterwards.
    m_keepData->setExclusive(false);
    m_addData->setChecked(false);
    m_deleteData->setChecked(false);
    m_keepData->setExclusive(true);
}

bool ImportChoicesPanel::replaceChosen() const
{
    return m_deleteData->isChecked();
}

void ImportChoicesPanel::prepareNumbering(bool catalogueEmpty)
{
    // Blocked so that clearing and refilling the list does not run numberOptionChosen, which would
    // change the Import button.
    const QSignalBlocker block(m_numberOption);
    m_numberOption->clear();
    clearKeepChoice();
    m_keepBox->setEnabled(!catalogueEmpty);
    if (catalogueEmpty)
        m_numberOption->addItem(kEnterStart);
    else
        m_numberOption->addItems(usualNumberingItems());
    // The list stays disabled in both cases. On an empty catalogue its one item needs no choice;
    // otherwise it waits for the keep choice.
    m_numberOption->setEnabled(false);
    m_startLabel->setEnabled(catalogueEmpty);
    m_startNumber->setEnabled(catalogueEmpty);
    if (catalogueEmpty)
        m_startNumber->setValue(1000);
    // On an empty catalogue Import can run at once. Otherwise it waits until the collector picks
    // Add or Delete.
    m_import->setEnabled(catalogueEmpty);
    m_numberOption->setCurrentIndex(0);
}

void ImportChoicesPanel::keepDataChosen()
{
    const QSignalBlocker block(m_numberOption);
    m_numberOption->clear();
    const bool add = m_addData->isChecked();
    if (add)
        m_numberOption->addItems(usualNumberingItems());
    else
        m_numberOption->addItem(kEnterStart);
    // With Add, Import stays disabled until a real option (index 1 or 2) is picked. With Delete,
    // the one option is fixed and Import can run.
    m_numberOption->setEnabled(add);
    m_startLabel->setEnabled(true);
    m_startNumber->setEnabled(true);
    m_import->setEnabled(!add);
    if (!add) {
        m_startNumber->setValue(1000);
        // With Delete the number must be entered, so the focus goes straight to the starting
        // number.
        m_startNumber->setFocus();
    }
    m_numberOption->setCurrentIndex(0);
}

void ImportChoicesPanel::numberOptionChosen()
{
    const int index = m_numberOption->currentIndex();
    // A one-item list (the enter-start case) always allows Import. The three-item list allows it
    // for any option but the placeholder at index 0.
    m_import->setEnabled(index > 0 || m_numberOption->count() == 1);
    // Only the usual three-item list has options 1 and 2. The single-item list needs nothing
    // further.
    if (m_numberOption->count() != 3)
        return;
    if (index == 1) {
        m_startLabel->setEnabled(true);
        m_startNumber->setEnabled(true);
        m_startNumber->setFocus();
    } else if (index == 2) {
        // Fills in the next consecutive number. The spin box still accepts edits, and it clamps
        // any value above 99999999 to its maximum.
        m_startNumber->setValue(int(RecordImport::nextConsecutiveNumber(m_db)));
    }
}

