/*
 * The Locations window: the shared list-value window, with an editable details panel for the
 * focused location below the grid. The texts are built statically and passed to the base, and
 * build() then runs in this constructor so that the buildDetails and windowSize overrides are
 * reached. When the focus moves, focusedValueChanged saves any pending edits for the previous
 * location and then loads the new one; commitDetails saves them before the list page is left or
 * the window closes. m_loading keeps the change flag off while loadDetails fills the boxes, and
 * m_changed enables Save and Cancel.
 */
#include "lists/ui/TLocationsF.h"

#include "app/Database.h"
#include "app/Settings.h"
#include "lists/ListPrintouts.h"
#include "platform/ui/EnterMovesFocus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Delegates to the other constructor with the application's shared database connection.
TLocationsF::TLocationsF(QWidget *parent)
    : TLocationsF(Database::connection(), parent)
{
}

// build() is called here rather than in the base constructor because virtual calls made during the
// base constructor would not reach this class's overrides.
TLocationsF::TLocationsF(const QSqlDatabase &db, QWidget *parent)
    : TListValuesF(windowTexts(), db, parent)
{
    build();
}

// Static, so the texts exist before the base constructor needs them. Fields left unset stay empty:
// with caseMenu empty there is no case submenu, and with modifyNote empty the modify page shows no
// note.
ListWindowTexts TLocationsF::windowTexts()
{
    ListWindowTexts t;
    t.kind = ListKind::Locations;
    t.objectName = QStringLiteral("LocationsF");
    t.caption = QStringLiteral("Locations");
    t.helpTopic = QStringLiteral("800");
    t.countNoun = QStringLiteral("Location");
    t.addPage = QStringLiteral("Add a New Location");
    t.addNote = QStringLiteral("After saving the main Location page will be displayed and additional information "
                               "can be added about the location.");
    t.listNote = QStringLiteral("Select Actions | Modify <Location Name> menu option to change the name of a location");
    t.printList = QStringLiteral("Print Locations List");
    t.listTitle = QStringLiteral("Locations");
    t.recordsMenu = QStringLiteral("Records at %1");
    t.recordsHeading = QStringLiteral("Records at %1 - A Side Info Only");
    t.recordsReport = QStringLiteral("Records at %1");
    t.modifiedName = QStringLiteral("Modified Location Name");
    t.modifyOnly = QStringLiteral("Only Change the Location Name");
    t.modifyUpdate = QStringLiteral("Change the Location Name and Update All Records ");
    t.deleteOnly = QStringLiteral("Only Delete the Location");
    t.deleteWithRecords = QStringLiteral("Delete the Location and All Records At This Location");
    t.deleteListHeading = QStringLiteral("Records At This Location - A Side Only");
    t.minimumToDelete = 2; // the last location stays
    // The setting is read on each call rather than captured, so a change to it applies without
    // reopening the window.
    t.upperCase = [] { return settings().tabStops.locationCaps; };
    return t;
}

QSize TLocationsF::windowSize() const
{
    // No taller than a 1366 x 768 laptop screen gives a window.
    return {640, 680};
}

// Builds the details panel: a heading 15% larger than normal and bold, three 40-character line
// edits, an editable RPM combo offering 45 and 78 (up to 3 characters), two spin boxes, two memos,
// and Save and Cancel.
QWidget *TLocationsF::buildDetails(QWidget *parent)
{
    m_detailsBox = new QWidget(parent);
    m_detailsBox->setObjectName(QStringLiteral("PnDetails"));
    m_detailsHeading = new QLabel(m_detailsBox);
    m_detailsHeading->setObjectName(QStringLiteral("LbDetails"));
    QFont bold = m_detailsHeading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_detailsHeading->setFont(bold);

    // Each single-line box is a child of the panel with an object name and a maximum length.
    auto line = [this](const char *name, int width) {
        auto *edit = new QLineEdit(m_detailsBox);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(width);
        return edit;
    };
    m_make = line("EdMake", 40);
    m_model = line("EdModel", 40);
    m_serial = line("EdSerialNo", 40);
    m_rpm = new QComboBox(m_detailsBox);
    m_rpm->setObjectName(QStringLiteral("CbRPM"));
    m_rpm->setEditable(true);
    m_rpm->addItems({QStringLiteral("45"), QStringLiteral("78")});
    m_rpm->lineEdit()->setMaxLength(3);
    m_rpm->setFixedWidth(70);
    m_capacity = new QSpinBox(m_detailsBox);
    m_capacity->setObjectName(QStringLiteral("SeCapacity"));
    m_capacity->setRange(0, LocationDetailsOps::MaxCapacity);
    m_capacity->setFixedWidth(90);
    // Optional: lines a jukebox's title strips up with its panel (empty
    // slots up to this number print as blank strips).
    m_selections = new QSpinBox(m_detailsBox);
    m_selections->setObjectName(QStringLiteral("SeSelections"));
    m_selections->setRange(0, LocationDetailsOps::MaxSelections);
    // At the minimum of 0 the box shows "Not set" instead of the number; shownDetails still reads
    // 0.
    m_selections->setSpecialValueText(QStringLiteral("Not set"));
    m_selections->setFixedWidth(90);
    m_selections->setToolTip(QStringLiteral("Number of selections of the jukebox, for printing its title strips in slot order"));
    m_address = new QPlainTextEdit(m_detailsBox);
    m_address->setObjectName(QStringLiteral("MmLocation"));
    m_address->setTabChangesFocus(true);
    m_comments = new QPlainTextEdit(m_detailsBox);
    m_comments->setObjectName(QStringLiteral("MmComments"));
    m_comments->setTabChangesFocus(true);
    m_save = new QPushButton(QStringLiteral("Save"), m_detailsBox);
    m_save->setObjectName(QStringLiteral("BtSaveDetails"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_detailsBox);
    m_cancel->setObjectName(QStringLiteral("BtCancelDetails"));

    // Columns 1 and 3 stretch. Model spans columns 3 to 5, and the selections label spans columns
    // 2 to 4, aligned right, so its spin box sits in column 5 under Capacity.
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Make"), m_detailsBox), 0, 0);
    grid->addWidget(m_make, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Model"), m_detailsBox), 0, 2);
    grid->addWidget(m_model, 0, 3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Serial #"), m_detailsBox), 1, 0);
    grid->addWidget(m_serial, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("RPM"), m_detailsBox), 1, 2);
    grid->addWidget(m_rpm, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Capacity"), m_detailsBox), 1, 4, Qt::AlignRight);
    grid->addWidget(m_capacity, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Number of Selections"), m_detailsBox), 2, 2, 1, 3, Qt::AlignRight);
    grid->addWidget(m_selections, 2, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *memos = new QGridLayout;
    memos->addWidget(new QLabel(QStringLiteral("Location or Address"), m_detailsBox), 0, 0);
    memos->addWidget(new QLabel(QStringLiteral("Comments"), m_detailsBox), 0, 1);
    memos->addWidget(m_address, 1, 0);
    memos->addWidget(m_comments, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(m_detailsBox);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(m_detailsHeading);
    layout->addLayout(grid);
    layout->addLayout(memos, 1);
    layout->addLayout(buttons);

    // Only the single-line controls are watched; the memos keep Enter for new lines and use Tab to
    // move focus.
    auto *enter = new EnterMovesFocus(this);
    for (QWidget *w : {static_cast<QWidget *>(m_make), static_cast<QWidget *>(m_model),
                       static_cast<QWidget *>(m_serial), static_cast<QWidget *>(m_rpm),
                       static_cast<QWidget *>(m_capacity), static_cast<QWidget *>(m_selections)})
        enter->watch(w);
    // The combo, the spin boxes and the memos also signal when loadDetails sets them in code, so
    // m_loading keeps such loads from marking the details as changed. The line edits use
    // textEdited, which fires only for user edits.
    auto changed = [this] {
        if (!m_loading)
            setChanged(true);
    };
    for (QLineEdit *edit : {m_make, m_model, m_serial})
        connect(edit, &QLineEdit::textEdited, this, changed);
    connect(m_rpm, &QComboBox::currentTextChanged, this, changed);
    connect(m_capacity, &QSpinBox::valueChanged, this, changed);
    connect(m_selections, &QSpinBox::valueChanged, this, changed);
    connect(m_address, &QPlainTextEdit::textChanged, this, changed);
    connect(m_comments, &QPlainTextEdit::textChanged, this, changed);
    connect(m_save, &QPushButton::clicked, this, [this] { saveDetails(); });
    connect(m_cancel, &QPushButton::clicked, this, &TLocationsF::cancelDetails);
    // Needs m_save and m_cancel created above; the panel starts with both disabled.
    setChanged(false);
    return m_detailsBox;
}

// The one place the flag is set, so Save and Cancel are enabled exactly while there are unsaved
// edits.
void TLocationsF::setChanged(bool changed)
{
    m_changed = changed;
    m_save->setEnabled(changed);
    m_cancel->setEnabled(changed);
}

// Fills every box from the stored details of name. With an empty name (no focused row), default
// details are shown and the panel is disabled, though the heading still reads " Details".
void TLocationsF::loadDetails(const QString &name)
{
    m_loading = true;
    m_detailsName = name;
    // An empty name skips the database read and uses a default-constructed LocationDetails.
    const LocationDetails d = name.isEmpty() ? LocationDetails{} : LocationDetailsOps::read(m_db, name);
    m_detailsHeading->setText(name + QStringLiteral(" Details"));
    m_make->setText(d.make);
    m_model->setText(d.model);
    m_serial->setText(d.serialNo);
    m_rpm->setCurrentText(d.recType);
    m_capacity->setValue(d.capacity);
    m_selections->setValue(d.selections);
    m_address->setPlainText(d.address);
    m_comments->setPlainText(d.comments);
    m_detailsBox->setEnabled(!name.isEmpty());
    // m_loading is cleared before setChanged(false), which clears anything the fills set.
    m_loading = false;
    setChanged(false);
}

// The name comes from m_detailsName, the location last loaded, not from the grid's current row, so
// a save made as the focus moves goes to the location that was being edited.
LocationDetails TLocationsF::shownDetails() const
{
    LocationDetails d;
    d.name = m_detailsName;
    d.make = m_make->text();
    d.model = m_model->text();
    d.serialNo = m_serial->text();
    d.recType = m_rpm->currentText();
    d.capacity = m_capacity->value();
    d.selections = m_selections->value();
    d.address = m_address->toPlainText();
    d.comments = m_comments->toPlainText();
    return d;
}

// Returns true when there is nothing to save: no changes, or no location loaded. If the save
// fails, it returns false with m_changed still true, so the edits stay and Save remains enabled.
bool TLocationsF::saveDetails()
{
    if (!m_changed || m_detailsName.isEmpty())
        return true;
    if (!LocationDetailsOps::save(m_db, shownDetails()))
        return false;
    setChanged(false);
    return true;
}

// Reloads the stored details of the same location, discarding the edits and disabling Save and
// Cancel.
void TLocationsF::cancelDetails()
{
    loadDetails(m_detailsName);
}

// The result of the save is not checked here.
void TLocationsF::commitDetails()
{
    saveDetails();
}

void TLocationsF::focusedValueChanged(const QString &value)
{
    // Moving to another location keeps what was typed for the last one.
    saveDetails();
    // The save must come first: it uses m_detailsName, which loadDetails then replaces with the
    // new location.
    loadDetails(value);
}

// Prints the full details of every location read from the database, not just the names in the
// grid.
BandReport TLocationsF::listReport()
{
    return ListPrintouts::locationsList(LocationDetailsOps::readAll(m_db));
}
