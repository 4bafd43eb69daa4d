#include "records/ui/TRecordsF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/TextHelpers.h"
#include "lists/ArtistNames.h"
#include "lists/ui/TArtFileF.h"
#include "platform/GridFilter.h"
#include "platform/GridModel.h"
#include "platform/GridStyleSheet.h"
#include "platform/IniFile.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "platform/ui/DataGrid.h"
#include "records/InfoFields.h"
#include "records/RecordGridColumns.h"
#include "records/BulkCommand.h"
#include "records/RecordMarking.h"
#include "records/ModifySelected.h"
#include "records/RecordRules.h"
#include "records/ui/RecordDialogs.h"
#include "records/ui/RecordGraphics.h"
#include "records/ui/RecordGraphicsPage.h"
#include "records/ui/RecordListCommands.h"
#include "records/ui/TRecFindF.h"
#include "records/ui/TRecordSelModF.h"
#include "records/ui/StripPreviewPanel.h"
#include "records/ui/TSongsF.h"
#include "reports/ui/TGridAppF.h"
#include "records/InfoLineRebuild.h"
#include "strips/ui/TInfoLineF.h"
#include "strips/ui/TPrintCopiesF.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kArtistA = QStringLiteral("ARTISTA");
const QString kArtistB = QStringLiteral("ARTISTB");

// The first opening in a session moves the grid to its first row.
bool g_openedBefore = false;

QString currencySymbolText(int pref)
{
    switch (pref) {
    case PreferenceValues::Euro: return QStringLiteral("\u20ac");
    case PreferenceValues::EnglishPound: return QStringLiteral("\u00a3");
    default: return QStringLiteral("$");
    }
}

QLabel *caption(const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

TRecordsF::TRecordsF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RecordsF"));
    setWindowTitle(QStringLiteral("Records"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    const QSqlDatabase db = Database::connection();
    m_recs = new DataSet(QStringLiteral("recs"), db, this);
    m_artists = new DataSet(QStringLiteral("ARTISTS"), db, this);
    m_rules = new RecordRules(*m_recs, m_artists, settings(), this);
    m_model = new GridModel(db, QStringLiteral("recs"), QStringLiteral("RLOC"), recordGridColumns(), this);

    buildUi();
    installRecordDialogs(*m_rules, this);
    wireRules();
}

TRecordsF::~TRecordsF()
{
    // The rules hook into the record table; they go first.
    delete m_rules;
    m_rules = nullptr;
    if (!m_closed)
        session().recordsActive = false;
}

// --- Building ------------------------------------------------------------

void TRecordsF::buildUi()
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    buildMenus();
    box->setMenuBar(m_menuBar);
    box->addWidget(buildToolBar());

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("PcRecords"));
    m_pages->addWidget(buildGridPage());
    m_pages->addWidget(buildDetailPage());
    box->addWidget(m_pages, 1);
    box->addWidget(buildNavigator());
    box->addWidget(buildBottomPanel());
    box->addWidget(buildLocatePanel());
    wireGraphics();

    setMinimumWidth(780);
}

QWidget *TRecordsF::buildToolBar()
{
    m_toolBar = new QWidget;
    m_toolBar->setObjectName(QStringLiteral("TbRecords"));
    auto *row = new QHBoxLayout(m_toolBar);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);
    struct B {
        const char *name;
        const char *text;
        const char *hint;
        QStyle::StandardPixmap icon;
        std::function<void()> run;
    };
    const QList<B> buttons = {
        {"BtSave", "Save", "Save changes made to current record", QStyle::SP_DialogSaveButton, [this] { saveRecord(); }},
        {"BtCancel", "Cancel", "Cancel changes made to current record", QStyle::SP_DialogCancelButton, [this] { cancelRecord(); }},
        {"BtTStrips", "Strips", "Go to Title Strips", QStyle::SP_FileDialogDetailedView, [this] { goToTitleStrips(); }},
        {"BtArtists", "Artists", "Open the Artists window", QStyle::SP_DirHomeIcon, [this] { goToArtists(); }},
        {"BtRecGrid", "Grid", "Show the record grid", QStyle::SP_FileDialogListView, [this] { showGridPage(); }},
        {"BtRecDetail", "Detail", "Show the record detail", QStyle::SP_FileDialogInfoView, [this] { showDetailPage(); }},
        {"BtAddRec", "Add", "Add a new record", QStyle::SP_FileIcon, [this] { addRecord(); }},
        {"BtDelRec", "Delete", "Delete the current record", QStyle::SP_TrashIcon, [this] { deleteRecord(); }},
        {"BtBgGraphic", "Image", "Change the background image", QStyle::SP_DesktopIcon, [this] { m_graphics->changeBackground(); }},
        {"BtStarGraphic", "Stars", "Change the star graphic", QStyle::SP_DialogYesButton, [this] { m_graphics->changeStar(); }},
        {"BtPrint", "Print", "Mark or unmark record for printing", QStyle::SP_DialogApplyButton, [this] { togglePrintMark(); }},
    };
    for (const B &b : buttons) {
        auto *tb = new QToolButton;
        tb->setObjectName(QLatin1String(b.name));
        tb->setText(QLatin1String(b.text));
        tb->setToolTip(QLatin1String(b.hint));
        tb->setIcon(style()->standardIcon(b.icon));
        tb->setAutoRaise(true);
        connect(tb, &QToolButton::clicked, this, b.run);
        row->addWidget(tb);
        m_toolButtons << tb;
    }
    m_selectedBox = new QLineEdit;
    m_selectedBox->setObjectName(QStringLiteral("EdSelected"));
    m_selectedBox->setReadOnly(true);
    m_selectedBox->setFocusPolicy(Qt::NoFocus);
    m_selectedBox->setFixedWidth(90);
    m_selectedBox->setAlignment(Qt::AlignCenter);
    row->addSpacing(8);
    row->addWidget(m_selectedBox);
    row->addStretch(1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("BtClose"));
    close->setText(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close the Records screen"));
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    m_toolButtons << close;
    return m_toolBar;
}

QWidget *TRecordsF::buildGridPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabRecGrid"));
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(2, 2, 2, 2);

    // The window keeps the record table on the grid's filter and sort; the
    // grid's own handlers (current row, selection) run first.
    m_grid = new DataGrid;
    m_grid->setObjectName(QStringLiteral("RecGrid"));
    m_grid->view()->setObjectName(QStringLiteral("RecTable"));
    m_grid->setModel(m_model);
    m_grid->setInstructionTexts({QStringLiteral(
        "Column Header Instructions:  Click to sort (Shift-Click Sort 2nd Column) | Down arrow to filter\n"
        "Click Top Left Box to Choose Visible Columns | Drag to move | Drag edge to resize\n"
        "Searching:  Click anywhere in the column to search and start typing the text to search for")});
    m_grid->setInstructionBarVisible(true);
    m_grid->setFooterVisible(true);
    m_grid->setFilterBuilderTitle(QStringLiteral("Records Filter Builder"));
    m_grid->view()->setTextElideMode(Qt::ElideRight);
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        updatePopupMenu();
        m_popup->exec(m_grid->view()->viewport()->mapToGlobal(p));
    });
    connect(m_grid, &DataGrid::currentKeyChanged, this, [this] { onGridCurrentChanged(); });
    connect(m_grid, &DataGrid::selectedKeysChanged, this, [this] { updateSelectedCount(); });
    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this] { showDetailPage(); });
    // The print check boxes are the grid's only editable cells; a change is
    // saved through the record table.
    m_model->setEditHandler([this](qint64 key, const QString &column, const QVariant &value) {
        if (m_recs->key() != key && !m_recs->locate(key))
            return false;
        QVariant v = value;
        if (v.typeId() == QMetaType::Int && (column == QLatin1String("PRINT") || column == QLatin1String("STARPRINT")))
            v = (value.toInt() == Qt::Checked);
        m_recs->setValue(column, v.toBool());
        return m_recs->post();
    });
    connect(m_model, &GridModel::filterChanged, this, [this] { onGridFilterChanged(); });
    connect(m_model, &GridModel::sortChanged, this, [this] { onGridSortChanged(); });
    connect(m_model, &GridModel::footerChanged, this, [this] { updateSummary(); });
    box->addWidget(m_grid, 1);
    return page;
}

QWidget *TRecordsF::buildDetailPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabRecDetail"));
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(4, 4, 4, 4);
    m_detailTabs = new QTabWidget;
    m_detailTabs->setObjectName(QStringLiteral("PcRecordInfo"));
    m_detailTabs->addTab(buildGeneralPage(), QStringLiteral("General"));
    m_detailTabs->addTab(buildCustomPage(), QStringLiteral("Custom Fields"));
    m_detailTabs->addTab(new RecordGraphicsPage, QStringLiteral("Graphics"));
    box->addWidget(m_detailTabs);
    return page;
}

QWidget *TRecordsF::buildGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PgBasic"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);

    auto line = [this](const char *name, const QString &column, const QString &hint = QString()) {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        if (!hint.isEmpty())
            e->setToolTip(hint);
        bindLine(e, column);
        return e;
    };
    auto artistCombo = [this](const char *name, const QString &hint) {
        auto *c = new QComboBox;
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setToolTip(hint);
        c->completer()->setCompletionMode(QCompleter::InlineCompletion);
        c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        c->setMaxVisibleItems(20);
        return c;
    };

    // The two sides' title strip entry.
    auto side = [&](bool a) {
        auto *g = new QGroupBox(a ? QStringLiteral("A Side Title Strip Artist Name and Song Title")
                                  : QStringLiteral("B Side Title Strip Artist Name and Song Title"));
        g->setObjectName(a ? QStringLiteral("GbSideA") : QStringLiteral("GbSideB"));
        auto *l = new QGridLayout(g);
        QComboBox *art = artistCombo(a ? "EdArtA" : "EdArtB",
                                     a ? QStringLiteral("Title strip artist name - A Side")
                                       : QStringLiteral("Title strip artist name - B Side"));
        (a ? m_artA : m_artB) = art;
        m_editorOf.insert(a ? kArtistA : kArtistB, art);
        const QString column = a ? kArtistA : kArtistB;
        m_loaders << [this, art, column] { art->setCurrentText(m_recs->string(column)); };
        connect(art, &QComboBox::activated, this, [this] { commitArtistBoxes(); });
        connect(art->lineEdit(), &QLineEdit::editingFinished, this, [this] { commitArtistBoxes(); });
        connect(art->lineEdit(), &QLineEdit::textEdited, this, [this, art] { applyCaps(art->lineEdit()); });
        const QString s = a ? QStringLiteral("A") : QStringLiteral("B");
        QLineEdit *t1 = line(a ? "EdTitleA1" : "EdTitleB1", QStringLiteral("TITLE") + s + QStringLiteral("1"));
        QLineEdit *t2 = line(a ? "EdTitleA2" : "EdTitleB2", QStringLiteral("TITLE") + s + QStringLiteral("2"));
        auto *script = new QGroupBox;
        script->setObjectName(a ? QStringLiteral("RgScriptA") : QStringLiteral("RgScriptB"));
        script->setFlat(true);
        auto *sl = new QHBoxLayout(script);
        sl->setContentsMargins(0, 0, 0, 0);
        auto *group = new QButtonGroup(script);
        const QStringList names = {QStringLiteral("Standard"), QStringLiteral("Superscript"), QStringLiteral("Subscript")};
        for (int i = 0; i < names.size(); ++i) {
            auto *r = new QRadioButton(names[i]);
            group->addButton(r, i);
            sl->addWidget(r);
        }
        sl->addStretch(1);
        bindScript(group, a ? QStringLiteral("ASCRIPT") : QStringLiteral("BSCRIPT"));
        l->addWidget(caption(QStringLiteral("Artist"), art), 0, 0);
        l->addWidget(art, 0, 1);
        l->addWidget(caption(QStringLiteral("Song\nLine 1"), t1), 1, 0);
        l->addWidget(t1, 1, 1);
        l->addWidget(caption(QStringLiteral("Song\nLine 2"), t2), 2, 0);
        l->addWidget(t2, 2, 1);
        l->addWidget(script, 3, 1);
        return g;
    };
    grid->addWidget(side(true), 0, 0);
    grid->addWidget(side(false), 0, 1);

    // Record details.
    auto *details = new QGroupBox(QStringLiteral("Record Details"));
    details->setObjectName(QStringLiteral("GbDetails"));
    auto *dl = new QGridLayout(details);
    m_dispArtist = line("EdDispArtist", QStringLiteral("DISPARTIST"));
    m_dispMode = new QLabel(QStringLiteral("Auto"));
    m_dispMode->setObjectName(QStringLiteral("LbAutoDispMode"));
    m_dispMode->setToolTip(QStringLiteral("Title Strip Artist Mode - Click to change"));
    m_dispMode->setCursor(Qt::PointingHandCursor);
    m_dispMode->installEventFilter(this);
    auto lookup = [&](QComboBox *&combo, const char *name, const QString &column, const QString &table) {
        combo = new QComboBox;
        combo->setObjectName(QLatin1String(name));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
        combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        bindCombo(combo, column, table, table == QLatin1String("LOCATIONS") ? QStringLiteral("JUKENAME") : column);
    };
    lookup(m_label, "CbLabel", QStringLiteral("LABEL"), QStringLiteral("LABELS"));
    lookup(m_style, "CbStyle", QStringLiteral("STYLE"), QStringLiteral("STYLES"));
    lookup(m_condition, "CbCondition", QStringLiteral("CONDITION"), QStringLiteral("CONDITIONS"));
    for (QComboBox *c : {m_label, m_style, m_condition}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    QLineEdit *mfg = line("EdMfgID", QStringLiteral("MFG_ID"), QStringLiteral("Record label ID"));
    auto money = [&](QDoubleSpinBox *&spin, const char *name, const QString &column) {
        spin = new QDoubleSpinBox;
        spin->setObjectName(QLatin1String(name));
        spin->setRange(-9999999.99, 99999999.99);
        spin->setDecimals(2);
        spin->setGroupSeparatorShown(true);
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setAlignment(Qt::AlignRight);
        bindDouble(spin, column);
    };
    money(m_cost, "EdCost", QStringLiteral("RECCOST"));
    money(m_value, "EdValue", QStringLiteral("RECVAL"));
    m_qty = new QSpinBox;
    m_qty->setObjectName(QStringLiteral("EdQty"));
    m_qty->setRange(1, 999);
    m_editorOf.insert(QStringLiteral("RECQTY"), m_qty);
    m_loaders << [this] { m_qty->setValue(qMax(1, int(m_recs->number(QStringLiteral("RECQTY"))))); };
    connect(m_qty, &QSpinBox::valueChanged, this, [this](int v) { setFromEditor(QStringLiteral("RECQTY"), v); });
    dl->addWidget(caption(QStringLiteral("Title Strip Artist"), m_dispArtist), 0, 0);
    dl->addWidget(m_dispArtist, 0, 1, 1, 3);
    dl->addWidget(m_dispMode, 0, 4);
    dl->addWidget(caption(QStringLiteral("Label"), m_label), 1, 0);
    dl->addWidget(m_label, 1, 1);
    dl->addWidget(caption(QStringLiteral("Cat #"), mfg), 1, 2);
    dl->addWidget(mfg, 1, 3, 1, 2);
    dl->addWidget(caption(QStringLiteral("Music Style"), m_style), 2, 0);
    dl->addWidget(m_style, 2, 1);
    dl->addWidget(caption(QStringLiteral("Condition"), m_condition), 2, 2);
    dl->addWidget(m_condition, 2, 3, 1, 2);
    dl->addWidget(caption(QStringLiteral("Cost"), m_cost), 3, 0);
    dl->addWidget(m_cost, 3, 1);
    dl->addWidget(caption(QStringLiteral("Value"), m_value), 3, 2);
    dl->addWidget(m_value, 3, 3);
    dl->addWidget(caption(QStringLiteral("Qty"), m_qty), 4, 0);
    dl->addWidget(m_qty, 4, 1, Qt::AlignLeft);
    dl->setColumnStretch(1, 1);
    dl->setColumnStretch(3, 1);
    grid->addWidget(details, 1, 0);

    // Speed, number and location.
    auto *where = new QGroupBox(QStringLiteral("RPM, Record Number and Location Information"));
    where->setObjectName(QStringLiteral("GbLocation"));
    auto *wl = new QGridLayout(where);
    m_rpm = new QPushButton;
    m_rpm->setObjectName(QStringLiteral("EdRPM"));
    m_rpm->setToolTip(QStringLiteral("RPM - click to change"));
    m_rpm->setFlat(true);
    m_rpm->setCursor(Qt::PointingHandCursor);
    m_rpm->setFocusPolicy(Qt::NoFocus);
    m_loaders << [this] { m_rpm->setText(m_recs->string(QStringLiteral("PB"))); };
    connect(m_rpm, &QPushButton::clicked, this, [this] {
        if (m_recs->position() < 0 && !m_recs->isEditing())
            return;
        m_rules->changeSpeed();
        loadEditors();
    });
    m_recNum = new QPushButton;
    m_recNum->setObjectName(QStringLiteral("EdRecNum"));
    m_recNum->setToolTip(QStringLiteral("Record number - click to change"));
    m_recNum->setFlat(true);
    m_recNum->setCursor(Qt::PointingHandCursor);
    m_recNum->setFocusPolicy(Qt::NoFocus);
    m_loaders << [this] { m_recNum->setText(QString::number(qint64(m_recs->number(QStringLiteral("RECNUM"))))); };
    connect(m_recNum, &QPushButton::clicked, this, [this] {
        if (m_recs->position() < 0 && !m_recs->isEditing())
            return;
        m_rules->changeRecordNumber();
        loadEditors();
    });
    lookup(m_location, "CbLocation", QStringLiteral("LOCATION"), QStringLiteral("LOCATIONS"));
    QLineEdit *slot = line("EdSlot", QStringLiteral("SLOT"), QStringLiteral("Position in jukebox"));
    wl->addWidget(caption(QStringLiteral("RPM")), 0, 0);
    wl->addWidget(m_rpm, 0, 1);
    wl->addWidget(caption(QStringLiteral("Record #")), 0, 2);
    wl->addWidget(m_recNum, 0, 3);
    wl->addWidget(caption(QStringLiteral("Location"), m_location), 1, 0);
    wl->addWidget(m_location, 1, 1, 1, 3);
    wl->addWidget(caption(QStringLiteral("Slot"), slot), 2, 0);
    wl->addWidget(slot, 2, 1);
    wl->setColumnStretch(1, 1);
    wl->setColumnStretch(3, 1);
    grid->addWidget(where, 1, 1);

    // Side details.
    auto sideDetails = [&](bool a) {
        auto *g = new QGroupBox(a ? QStringLiteral("A Side Details") : QStringLiteral("B Side Details"));
        g->setObjectName(a ? QStringLiteral("GbDetailsA") : QStringLiteral("GbDetailsB"));
        auto *l = new QGridLayout(g);
        const QString s = a ? QStringLiteral("A") : QStringLiteral("B");
        QLineEdit *year = line(a ? "EdReleaseA" : "EdReleaseB", QStringLiteral("RELEASE") + s,
                               a ? QStringLiteral("Release Year or Era of Side A") : QStringLiteral("Release Year or Era of Side B"));
        QLineEdit *chart = line(a ? "EdChartA" : "EdChartB", QStringLiteral("CHART") + s);
        QLineEdit *info = line(a ? "EdInfoA" : "EdInfoB", QStringLiteral("INFO") + s);
        auto *infoLabel = new QLabel(QStringLiteral("Manual Entry"));
        infoLabel->setObjectName(a ? QStringLiteral("LbInfoA") : QStringLiteral("LbInfoB"));
        (a ? m_infoA : m_infoB) = info;
        (a ? m_infoLabelA : m_infoLabelB) = infoLabel;
        if (a)
            connect(year, &QLineEdit::editingFinished, this, [this] {
                if (!m_loading && m_recs->state() == DataSet::State::Insert) {
                    m_rules->yearALeft();
                    loadEditors();
                }
            });
        l->addWidget(caption(QStringLiteral("Year"), year), 0, 0);
        l->addWidget(year, 0, 1);
        l->addWidget(caption(QStringLiteral("High Chart"), chart), 0, 2);
        l->addWidget(chart, 0, 3);
        l->addWidget(caption(QStringLiteral("Info Line"), info), 1, 0);
        l->addWidget(info, 1, 1, 1, 3);
        l->addWidget(infoLabel, 2, 1, 1, 3);
        return g;
    };
    grid->addWidget(sideDetails(true), 2, 0);
    grid->addWidget(sideDetails(false), 2, 1);

    // Functions.
    auto *functions = new QGroupBox(QStringLiteral("Functions"));
    functions->setObjectName(QStringLiteral("GbFunctions"));
    auto *fl = new QHBoxLayout(functions);
    auto *ep = new QCheckBox(QStringLiteral("Extended Play"));
    ep->setObjectName(QStringLiteral("CbEP"));
    bindCheck(ep, QStringLiteral("EP"));
    auto *sleeve = new QCheckBox(QStringLiteral("Original Sleeve"));
    sleeve->setObjectName(QStringLiteral("CbOSleeve"));
    bindCheck(sleeve, QStringLiteral("OSLEEVE"));
    m_tabSave = new QPushButton(QStringLiteral("Save"));
    m_tabSave->setObjectName(QStringLiteral("BtTabSave"));
    m_tabSave->setToolTip(QStringLiteral("Click or press Enter key to Save"));
    m_tabSave->setEnabled(false);
    m_tabSave->setAutoDefault(false);
    connect(m_tabSave, &QPushButton::clicked, this, [this] {
        const bool adding = session().adding;
        saveRecord();
        if (!adding && !m_recs->isEditing())
            m_artA->setFocus();
    });
    fl->addWidget(ep);
    fl->addWidget(sleeve);
    fl->addStretch(1);
    fl->addWidget(m_tabSave);
    grid->addWidget(functions, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TRecordsF::buildCustomPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PgCustom"));
    auto *outer = new QVBoxLayout(page);
    auto *note = new QLabel(QStringLiteral("Click a Custom Field Name label to change the name."));
    outer->addWidget(note);
    auto *g = new QGridLayout;
    outer->addLayout(g);
    struct C {
        const char *label;
        const char *hint;
        const char *editor;
        const char *column;
        char kind; // t text, l check, n number, d date
    };
    const QList<C> fields = {
        {"DtCustS1", "Custom Text #1", "EdCustS1", "CUSTOMS1", 't'},
        {"DtCustS2", "Custom Text #2", "EdCustS2", "CUSTOMS2", 't'},
        {"DtCustS3", "Custom Text #3", "EdCustS3", "CUSTOMS3", 't'},
        {"DtCustN1", "Custom Number #1", "EdCustN1", "CUSTOMN1", 'n'},
        {"DtCustN2", "Custom Number #2", "EdCustN2", "CUSTOMN2", 'n'},
        {"DtCustN3", "Custom Number #3", "EdCustN3", "CUSTOMN3", 'n'},
        {"DtCustD1", "Custom Date #1", "EdCustD1", "CUSTOMD1", 'd'},
        {"DtCustD2", "Custom Date #2", "EdCustD2", "CUSTOMD2", 'd'},
        {"DtCustL1", "Custom True/False #1", "EdCustL1", "CUSTOML1", 'l'},
        {"DtCustL2", "Custom True/False #2", "EdCustL2", "CUSTOML2", 'l'},
    };
    int row = 0;
    for (const C &c : fields) {
        auto *label = new QLabel;
        label->setObjectName(QLatin1String(c.label));
        label->setToolTip(QLatin1String(c.hint));
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet(QStringLiteral("color: #0000a0; text-decoration: underline;"));
        label->installEventFilter(this);
        m_customLabels.insert(QLatin1String(c.label), label);
        QWidget *editor = nullptr;
        const QString column = QLatin1String(c.column);
        switch (c.kind) {
        case 't': {
            auto *e = new QLineEdit;
            bindLine(e, column);
            editor = e;
            break;
        }
        case 'n': {
            auto *s = new QDoubleSpinBox;
            s->setRange(-10000, 10000);
            s->setDecimals(2);
            bindDouble(s, column);
            editor = s;
            break;
        }
        case 'd': {
            auto *d = new QDateEdit;
            bindDate(d, column);
            editor = d;
            break;
        }
        default: {
            auto *b = new QCheckBox;
            bindCheck(b, column);
            editor = b;
            break;
        }
        }
        editor->setObjectName(QLatin1String(c.editor));
        g->addWidget(label, row, 0);
        g->addWidget(editor, row, 1);
        ++row;
    }
    g->setColumnStretch(1, 1);

    auto *files = new QGroupBox(QStringLiteral("Artist File Names"));
    files->setObjectName(QStringLiteral("GbFileNames"));
    auto *fl = new QGridLayout(files);
    auto fileBox = [&](QLineEdit *&e, const char *name, const QString &column) {
        e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        m_loaders << [this, e, column] { e->setText(m_recs->string(column)); };
    };
    fileBox(m_fileA, "EdFileA", QStringLiteral("DISPARTA"));
    fileBox(m_fileB, "EdFileB", QStringLiteral("DISPARTB"));
    fl->addWidget(caption(QStringLiteral("A Side  File Name")), 0, 0);
    fl->addWidget(m_fileA, 0, 1);
    fl->addWidget(caption(QStringLiteral("B Side  File Name")), 1, 0);
    fl->addWidget(m_fileB, 1, 1);
    outer->addWidget(files);
    outer->addStretch(1);
    return page;
}

QWidget *TRecordsF::buildNavigator()
{
    m_navigator = new QWidget;
    m_navigator->setObjectName(QStringLiteral("NvRecords"));
    auto *row = new QHBoxLayout(m_navigator);
    row->setContentsMargins(6, 2, 6, 2);
    auto button = [&](QPushButton *&b, const char *name, const char *text) {
        b = new QPushButton(QLatin1String(text));
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    };
    button(m_btPrior, "BtPrior", "Prior");
    button(m_btNext, "BtNext", "Next");
    button(m_btNavPost, "BtNavigatorPost", "Save");
    button(m_btNavCancel, "BtNavigatorCancel", "Cancel");
    row->addStretch(1);
    connect(m_btPrior, &QPushButton::clicked, this, &TRecordsF::priorRecord);
    connect(m_btNext, &QPushButton::clicked, this, &TRecordsF::nextRecord);
    connect(m_btNavPost, &QPushButton::clicked, this, [this] { saveRecord(); });
    connect(m_btNavCancel, &QPushButton::clicked, this, &TRecordsF::cancelRecord);
    return m_navigator;
}

QWidget *TRecordsF::buildBottomPanel()
{
    auto *panel = new StripPreviewPanel;
    panel->setObjectName(QStringLiteral("PnBottom"));
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    panel->summaryArea()->addLayout(column);
    auto label = [&](QLabel *&l, const char *name, const QString &hint) {
        l = new QLabel;
        l->setObjectName(QLatin1String(name));
        l->setToolTip(hint);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(110);
        column->addWidget(l);
    };
    label(m_lbRecCount, "LbRecCount", QStringLiteral("Includes the Quantity amounts for each record"));
    label(m_lbGridCount, "LbGridCount", QStringLiteral("Doesn't include copies"));
    label(m_lbGridCost, "LbGridCost", QStringLiteral("Doesn't include copies"));
    label(m_lbGridValue, "LbGridValue", QStringLiteral("Doesn't include copies"));
    column->addStretch(1);
    m_lbStripSetting = panel->stripSettingLabel();
    return panel;
}

// The bottom panel's preview and the Graphics page follow the record table;
// neither redraws while the window opens, closes or runs a bulk command.
void TRecordsF::wireGraphics()
{
    auto *page = findChild<RecordGraphicsPage *>();
    auto *panel = findChild<StripPreviewPanel *>();
    RecordGraphics::Host host;
    host.quiet = [this] { return m_quiet || m_loading; };
    host.gridPageShown = [this] { return !isDetailPage(); };
    host.selectedKeys = [this] { return gridSelectedKeys(); };
    host.bulkDone = [this](const BulkCommandResult &r) {
        if (r.changed)
            refreshGrid(m_recs->key());
        if (r.clearSelection)
            gridClearSelection();
    };
    host.recordChanged = [this] { loadEditors(); };
    host.showGraphicsPage = [this, page] {
        showDetailPage();
        m_detailTabs->setCurrentWidget(page);
    };
    host.closeWindow = [this] { reject(); };
    host.dialogParent = this;
    m_graphics = new RecordGraphics(*m_recs, panel, page, host, this);
}

QWidget *TRecordsF::buildLocatePanel()
{
    m_locatePanel = new QWidget;
    m_locatePanel->setObjectName(QStringLiteral("PnLocate"));
    auto *row = new QHBoxLayout(m_locatePanel);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(new QLabel(QStringLiteral("Locate titles starting with")));
    m_locateText = new QLineEdit;
    m_locateText->setObjectName(QStringLiteral("EdLocate"));
    m_locateText->setToolTip(QStringLiteral("Search starts from current record in the grid"));
    connect(m_locateText, &QLineEdit::returnPressed, this, &TRecordsF::locate);
    row->addWidget(m_locateText, 1);
    auto *clear = new QToolButton;
    clear->setObjectName(QStringLiteral("BtLocateClear"));
    clear->setText(QStringLiteral("X"));
    connect(clear, &QToolButton::clicked, m_locateText, &QLineEdit::clear);
    row->addWidget(clear);
    auto *which = new QGroupBox(QStringLiteral(" Song Title for Locate "));
    which->setObjectName(QStringLiteral("RgLocateSide"));
    which->setFocusPolicy(Qt::NoFocus);
    auto *wl = new QHBoxLayout(which);
    wl->setContentsMargins(4, 0, 4, 0);
    m_locateA = new QRadioButton(QStringLiteral("A Side"));
    m_locateB = new QRadioButton(QStringLiteral("B Side"));
    m_locateA->setChecked(true);
    m_locateA->setFocusPolicy(Qt::NoFocus);
    m_locateB->setFocusPolicy(Qt::NoFocus);
    wl->addWidget(m_locateA);
    wl->addWidget(m_locateB);
    row->addWidget(which);
    auto *go = new QPushButton(QStringLiteral("Locate"));
    go->setObjectName(QStringLiteral("BtLocate"));
    go->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, &TRecordsF::locate);
    row->addWidget(go);
    auto *next = new QPushButton(QStringLiteral("Next"));
    next->setObjectName(QStringLiteral("BtLocateNext"));
    next->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, &TRecordsF::locateNext);
    row->addWidget(next);
    auto *mark = new QLabel(QStringLiteral("<a href=\"#\">Mark\\Unmark For Title Strip Printing</a>"));
    mark->setObjectName(QStringLiteral("LbLocateMark"));
    connect(mark, &QLabel::linkActivated, this, [this] {
        togglePrintMark();
        if (!m_locateText->text().trimmed().isEmpty())
            locate();
    });
    row->addWidget(mark);
    m_locatePanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_locatePanel, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu;
        menu.addAction(QStringLiteral("Hide the Locate Panel"), this, [this] { setShowLocatePanel(false); });
        menu.exec(m_locatePanel->mapToGlobal(p));
    });
    m_locatePanel->hide();
    return m_locatePanel;
}

void TRecordsF::buildMenus()
{
    m_menuBar = new QMenuBar(this);
    auto add = [this](QMenu *menu, const char *name, const QString &text, std::function<void()> run) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, std::move(run));
        m_actions.insert(QLatin1String(name), a);
        return a;
    };
    QMenu *file = m_menuBar->addMenu(QStringLiteral("File"));
    add(file, "MnSave", QStringLiteral("Save Changes"), [this] { saveRecord(); });
    add(file, "MnCancel", QStringLiteral("Cancel Changes"), [this] { cancelRecord(); });
    file->addSeparator();
    add(file, "MnClose", QStringLiteral("Close"), [this] { reject(); });

    QMenu *appearance = m_menuBar->addMenu(QStringLiteral("Grid Appearance"));
    appearance->setObjectName(QStringLiteral("MnGridAppearance"));
    m_menus.insert(QStringLiteral("Grid Appearance"), appearance);
    add(appearance, "MnColorSchemes", QStringLiteral("Color Schemes"), [this] { chooseColorScheme(); });
    appearance->addSeparator();
    auto toggle = [&](const char *name, const QString &text, void (TRecordsF::*set)(bool)) {
        QAction *a = appearance->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, set](bool on) { (this->*set)(on); });
        m_actions.insert(QLatin1String(name), a);
    };
    toggle("MnInstBar", QStringLiteral("Display Instruction Bar"), &TRecordsF::setInstructionBarShown);
    toggle("MnAutoHeightHeader", QStringLiteral("Auto-Height Column Headers"), &TRecordsF::setAutoHeightHeader);
    toggle("MnAutoHeightRow", QStringLiteral("Auto-Height Column Rows"), &TRecordsF::setAutoHeightRows);
    add(appearance, "MnFilterPos", QStringLiteral("Filter Display on Top"),
        [this] { setFilterBarOnTop(!m_gridSettings.filterPosTop); });

    QMenu *view = m_menuBar->addMenu(QStringLiteral("View"));
    add(view, "MnRecGrid", QStringLiteral("Record Grid"), [this] { showGridPage(); });
    add(view, "MnRecDetail", QStringLiteral("Record Detail"), [this] { showDetailPage(); });
    view->addSeparator();
    add(view, "MnButtons", QStringLiteral("Show Button Captions"), [this] { setShowButtons(!m_showButtons); });
    add(view, "MnLocatePanel", QStringLiteral("Show Locate Panel"), [this] { setShowLocatePanel(!m_showLocate); });
    view->addSeparator();
    add(view, "MnFilterDialog", QStringLiteral("Open the Filter Dialog"), [this] {
        if (m_recs->isEditing() && !saveRecord())
            return;
        m_grid->openFilterBuilder();
    });
    add(view, "MnClearFilter", QStringLiteral("Clear Filter"), [this] { clearFilter(); });

    QMenu *records = m_menuBar->addMenu(QStringLiteral("Records"));
    add(records, "MnAddRec", QStringLiteral("Add a New Record"), [this] { addRecord(); });
    add(records, "MnDelRec", QStringLiteral("Delete the Current Record"), [this] { deleteRecord(); });
    add(records, "MnDelSelected", QStringLiteral("Delete All Selected Records"), [this] { deleteSelectedRecords(); });
    records->addSeparator();
    add(records, "MnModifySelected", QStringLiteral("Modify Selected Records"), [this] { modifySelected(); });
    add(records, "MnFind", QStringLiteral("Find"), [this] { findRecord(); });
    records->addSeparator();
    add(records, "MnArtists", QStringLiteral("Open the Artists Window"), [this] { goToArtists(); });

    QMenu *print = m_menuBar->addMenu(QStringLiteral("Print"));
    add(print, "MnSongList", QStringLiteral("Print Song List"), [this] { songList(); });
    add(print, "MnGridList", QStringLiteral("Print Simple Grid List"), [this] { gridList(); });

    QMenu *select = m_menuBar->addMenu(QStringLiteral("Select"));
    m_menus.insert(QStringLiteral("Select"), select);
    add(select, "MnSelectAll", QStringLiteral("Select All"), [this] { gridSelectAll(); });
    add(select, "MnClearSelections", QStringLiteral("Clear Selections"), [this] { gridClearSelection(); });
    add(select, "MnSelectCurrent", QStringLiteral("Select Current Record"), [this] { gridSelectCurrent(true); });
    add(select, "MnUnselectCurrent", QStringLiteral("Unselect Current Record"), [this] { gridSelectCurrent(false); });

    QMenu *strips = m_menuBar->addMenu(QStringLiteral("Title Strips"));
    m_menus.insert(QStringLiteral("Title Strips"), strips);
    add(strips, "MnMarkCurrent", QStringLiteral("Mark Current Record for Title Strip Printing"), [this] { togglePrintMark(); });
    add(strips, "MnMarkSelected", QStringLiteral("Mark Selected Records for Title Strip Printing"), [this] { markSelected(true); });
    add(strips, "MnUnmarkSelected", QStringLiteral("Unmark Selected Records for Title Strip Printing"), [this] { markSelected(false); });
    add(strips, "MnMarkAll", QStringLiteral("Mark All Records for Title Strip Printing"), [this] { markAll(true); });
    add(strips, "MnUnmarkAll", QStringLiteral("Unmark All Records Marked for Title Strip Printing"), [this] { markAll(false); });
    strips->addSeparator();
    add(strips, "MnPrintCopies", QStringLiteral("Update Print Copies For Multiple Records"), [this] { updatePrintCopies(); });
    strips->addSeparator();
    add(strips, "MnTStrips", QStringLiteral("Go to the Title Strips Screen"), [this] { goToTitleStrips(); });
    connect(strips, &QMenu::aboutToShow, this, [this] { updateCommands(); });

    m_toolsMenu = m_menuBar->addMenu(QStringLiteral("Tools"));
    m_toolsMenu->setObjectName(QStringLiteral("MnTools"));
    QMenu *tools = m_toolsMenu;
    add(tools, "MnChangeRecNum", QStringLiteral("Change the Record Number"), [this] {
        m_rules->changeRecordNumber();
        loadEditors();
    });
    add(tools, "MnCopyRec", QStringLiteral("Copy Record"), [this] {
        if (m_recs->isEditing() && !saveRecord())
            return;
        m_rules->copyRecord();
        refreshGrid(m_recs->key());
        loadEditors();
    });
    add(tools, "MnFlip", QStringLiteral("Flip A and B Sides"), [this] {
        m_rules->flipSides();
        loadEditors();
    });
    QMenu *titles = tools->addMenu(QStringLiteral("Modify Song Title Text"));
    add(titles, "MnCapitalize", QStringLiteral("Capitalize"), [this] {
        m_rules->changeTitleCase(RecordRules::TitleCase::Upper);
        loadEditors();
    });
    add(titles, "MnProper", QStringLiteral("Proper"), [this] {
        m_rules->changeTitleCase(RecordRules::TitleCase::Proper);
        loadEditors();
    });
    add(titles, "MnLowerCase", QStringLiteral("Lower Case"), [this] {
        m_rules->changeTitleCase(RecordRules::TitleCase::Lower);
        loadEditors();
    });
    add(tools, "MnRebuildDispArtist", QStringLiteral("Rebuild Display Artist"), [this] {
        m_rules->rebuildDisplayArtist();
        loadEditors();
    });
    QMenu *infoLines = tools->addMenu(QStringLiteral("Info Lines"));
    add(infoLines, "MnConfigInfoLines", QStringLiteral("Configure Info Lines"), [this] { configureInfoLines(); });
    add(infoLines, "MnRebuildInfoLines", QStringLiteral("Rebuild All Info Lines"), [this] { rebuildAllInfoLines(); });
    connect(tools, &QMenu::aboutToShow, this, [this] {
        m_actions.value(QStringLiteral("MnCopyRec"))
            ->setText(QStringLiteral("Copy ") + EscapeAmpersand(m_recs->string(QStringLiteral("SONGA"))));
    });

    // The pop-up menu of the grid and the detail view.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PmRecords"));
    add(m_popup, "PmRecDetail", QStringLiteral("Record Detail"), [this] { showDetailPage(); });
    add(m_popup, "PmRecGrid", QStringLiteral("Record Grid"), [this] { showGridPage(); });
    m_popup->addSeparator();
    add(m_popup, "PmClearFilter", QStringLiteral("Clear Filter"), [this] { clearFilter(); });
    add(m_popup, "PmFilterA", QStringLiteral("Filter on"), [this] { filterOnArtist(m_recs->string(kArtistA)); });
    add(m_popup, "PmFilterB", QStringLiteral("Filter on"), [this] { filterOnArtist(m_recs->string(kArtistB)); });
    m_popup->addSeparator();
    add(m_popup, "PmModifySelected", QStringLiteral("Modify Selected Records"), [this] { modifySelected(); });
    add(m_popup, "PmPrint", QStringLiteral("Mark Record for Printing"), [this] { togglePrintMark(); });
    add(m_popup, "PmSelectCurrent", QStringLiteral("Select Current Record"), [this] { gridSelectCurrent(true); });
    add(m_popup, "PmUnselectCurrent", QStringLiteral("Unselect Current Record"), [this] { gridSelectCurrent(false); });
    m_popup->addSeparator();
    add(m_popup, "PmAddRec", QStringLiteral("Add a New Record"), [this] { addRecord(); });
    add(m_popup, "PmDelRec", QStringLiteral("Delete the Current Record"), [this] { deleteRecord(); });
    m_popup->addSeparator();
    add(m_popup, "PmBackground", QStringLiteral("Change Background Graphic"), [this] { m_graphics->changeBackground(); });
    add(m_popup, "PmStar", QStringLiteral("Change Star Graphic"), [this] { m_graphics->changeStar(); });
}

// --- Binding ---------------------------------------------------------------

void TRecordsF::bindLine(QLineEdit *edit, const QString &column)
{
    m_editorOf.insert(column, edit);
    const int width = m_recs->isOpen() ? m_recs->width(column) : 0;
    if (width > 0)
        edit->setMaxLength(width);
    edit->setProperty("column", column);
    edit->installEventFilter(this);
    m_loaders << [this, edit, column] {
        if (edit->maxLength() == 32767 && m_recs->width(column) > 0)
            edit->setMaxLength(m_recs->width(column));
        edit->setText(m_recs->string(column));
        edit->setCursorPosition(0);
    };
    connect(edit, &QLineEdit::textEdited, this, [this, edit, column] {
        applyCaps(edit);
        setFromEditor(column, edit->text());
    });
}

void TRecordsF::bindCombo(QComboBox *combo, const QString &column, const QString &listTable, const QString &listColumn)
{
    m_editorOf.insert(column, combo);
    combo->setProperty("listTable", listTable);
    combo->setProperty("listColumn", listColumn);
    combo->lineEdit()->installEventFilter(this);
    m_loaders << [this, combo, column] {
        combo->setCurrentText(m_recs->string(column));
        combo->lineEdit()->setCursorPosition(0);
    };
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo, column] {
        applyCaps(combo->lineEdit());
        setFromEditor(column, combo->currentText());
    });
    connect(combo, &QComboBox::activated, this, [this, combo, column] {
        setFromEditor(column, combo->currentText());
        commitLookup(combo);
    });
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, combo] { commitLookup(combo); });
}

void TRecordsF::bindCheck(QCheckBox *check, const QString &column)
{
    m_editorOf.insert(column, check);
    check->installEventFilter(this);
    m_loaders << [this, check, column] { check->setChecked(m_recs->boolean(column)); };
    connect(check, &QCheckBox::toggled, this, [this, column](bool on) { setFromEditor(column, on); });
}

void TRecordsF::bindDouble(QDoubleSpinBox *spin, const QString &column)
{
    m_editorOf.insert(column, spin);
    spin->installEventFilter(this);
    m_loaders << [this, spin, column] { spin->setValue(m_recs->number(column)); };
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, column](double v) { setFromEditor(column, v); });
}

void TRecordsF::bindDate(QDateEdit *edit, const QString &column)
{
    // The earliest date stands for "no date" and shows blank.
    const QDate blank(1899, 12, 31);
    m_editorOf.insert(column, edit);
    edit->setMinimumDate(blank);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit->installEventFilter(this);
    m_loaders << [this, edit, column, blank] {
        const QDate d = m_recs->date(column);
        edit->setDate(d.isValid() ? d : blank);
    };
    connect(edit, &QDateEdit::dateChanged, this, [this, column, blank](const QDate &d) {
        setFromEditor(column, d == blank ? QDate() : d);
    });
}

void TRecordsF::bindScript(QButtonGroup *group, const QString &column)
{
    m_loaders << [this, group, column] {
        const int v = qBound(0, int(m_recs->number(column)), 2);
        if (QAbstractButton *b = group->button(v))
            b->setChecked(true);
    };
    connect(group, &QButtonGroup::idClicked, this, [this, column](int id) { setFromEditor(column, id); });
}

void TRecordsF::setFromEditor(const QString &column, const QVariant &value)
{
    if (m_loading || m_quiet)
        return;
    if (!m_recs->isEditing() && m_recs->position() < 0)
        return;
    if (m_recs->value(column) == value)
        return;
    m_recs->setValue(column, value);
    m_graphics->RefreshStripPreview();
}

void TRecordsF::applyCaps(QLineEdit *edit)
{
    if (!edit->property("caps").toBool())
        return;
    const QString upper = edit->text().toUpper();
    if (upper == edit->text())
        return;
    const int pos = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(pos);
}

void TRecordsF::loadEditors()
{
    m_loading = true;
    for (const auto &load : m_loaders)
        load();
    m_loading = false;
    updateDisplayMode();
    updateCommands();
    updateNavigator();
    if (m_graphics)
        m_graphics->ShowRecordGraphics();
}

void TRecordsF::loadListCombos()
{
    const bool wasLoading = m_loading;
    m_loading = true;
    auto fill = [](QComboBox *combo, const QString &sql) {
        const QString keep = combo->currentText();
        combo->clear();
        QSqlQuery q(Database::connection());
        if (q.exec(sql))
            while (q.next()) {
                const QString v = q.value(0).toString();
                if (!v.trimmed().isEmpty())
                    combo->addItem(v);
            }
        combo->setCurrentText(keep);
    };
    fill(m_artA, QStringLiteral("SELECT ARTNAME FROM ARTISTS ORDER BY ARTNAME COLLATE NOCASE"));
    fill(m_artB, QStringLiteral("SELECT ARTNAME FROM ARTISTS ORDER BY ARTNAME COLLATE NOCASE"));
    fill(m_label, QStringLiteral("SELECT DISTINCT LABEL FROM LABELS ORDER BY LABEL COLLATE NOCASE"));
    fill(m_style, QStringLiteral("SELECT DISTINCT STYLE FROM STYLES ORDER BY STYLE COLLATE NOCASE"));
    fill(m_condition, QStringLiteral("SELECT DISTINCT CONDITION FROM CONDITIONS ORDER BY CONDITION COLLATE NOCASE"));
    fill(m_location, QStringLiteral("SELECT DISTINCT JUKENAME FROM LOCATIONS ORDER BY JUKENAME COLLATE NOCASE"));
    m_loading = wasLoading;
}

void TRecordsF::commitArtistBoxes()
{
    if (m_loading || m_quiet)
        return;
    if (!m_recs->isEditing() && m_recs->position() < 0)
        return;
    static bool busy = false; // a question box takes the focus away
    if (busy)
        return;
    busy = true;
    bool changed = false;
    // Only a box the user changed counts: the A side may fill the B side.
    const QString a = m_artA->currentText();
    const QString b = m_artB->currentText();
    const bool bChanged = b != m_recs->string(kArtistB);
    if (a != m_recs->string(kArtistA)) {
        m_rules->artistAChanged(a);
        changed = true;
    }
    if (bChanged && b != m_recs->string(kArtistB)) {
        m_rules->artistBChanged(b);
        changed = true;
    }
    if (changed) {
        loadListCombos();
        loadEditors();
    }
    busy = false;
}

void TRecordsF::commitLookup(QComboBox *combo)
{
    if (m_loading || m_quiet)
        return;
    const QString text = combo->currentText().trimmed();
    if (text.isEmpty() || combo->findText(text, Qt::MatchFixedString) >= 0)
        return;
    const QString table = combo->property("listTable").toString();
    const QString column = combo->property("listColumn").toString();
    // Names come from the fixed list of look-up tables above.
    QSqlQuery q(Database::connection());
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column));
    q.addBindValue(text);
    if (!q.exec()) {
        Prompter::current().error(QStringLiteral("The new entry could not be added.\n") + text);
        return;
    }
    const bool wasLoading = m_loading;
    m_loading = true;
    combo->addItem(text);
    combo->model()->sort(0);
    combo->setCurrentText(text);
    m_loading = wasLoading;
}

// --- Record rules --------------------------------------------------------

void TRecordsF::wireRules()
{
    // The Artist File Name dialog for a new artist: the proposed file name,
    // which the user may change; for a new A side name the box takes the
    // letter case of the A side artist box.
    m_rules->askArtistFileName = [this](const ArtistFileRequest &r) {
        return TArtFileF::ask(r, r.newASide && m_artA->lineEdit()->property("caps").toBool(), this);
    };
    connect(m_rules, &RecordRules::tabSaveEnabledChanged, this, [this](bool on) { m_tabSave->setEnabled(on); });
    connect(m_rules, &RecordRules::saveCancelEnabledChanged, this, [this] { updateCommands(); });
    connect(m_rules, &RecordRules::toolsMenuEnabledChanged, this, [this](bool on) {
        m_toolsMenu->setEnabled(on);
        m_toolsMenu->menuAction()->setEnabled(on);
    });
    connect(m_rules, &RecordRules::addAnotherRequested, this, [this] { addRecord(); });
    connect(m_rules, &RecordRules::displayModeChanged, this, [this] { updateDisplayMode(); });
    connect(m_rules, &RecordRules::recordTypeChanged, this, [this] { updateCommands(); });
    connect(m_rules, &RecordRules::filterSwitchedOff, this, [this] {
        m_filterKeepKey = m_recs->key();
        m_model->clearFilter();
    });
    connect(m_recs, &DataSet::stateChanged, this, [this] {
        updateCommands();
        updateNavigator();
    });
    connect(m_recs, &DataSet::posted, this, [this](qint64 key) {
        m_recs->refresh();
        refreshGrid(key);
        loadEditors();
    });
}

// --- Grid and record table ------------------------------------------------

QTableView *TRecordsF::gridView() const
{
    return m_grid->view();
}

qint64 TRecordsF::gridCurrentKey() const
{
    const qint64 key = m_grid->currentKey();
    return key > 0 ? key : 0;
}

bool TRecordsF::gridSetCurrentKey(qint64 key)
{
    // Moves the focused row only: the selection stays as the user made it.
    const int row = m_model->rowOfKey(key);
    if (row < 0)
        return false;
    QTableView *view = m_grid->view();
    int column = view->currentIndex().column();
    if (column < 0 || view->isColumnHidden(column))
        column = view->horizontalHeader()->logicalIndexAt(0);
    if (column < 0)
        column = 0;
    const QModelIndex index = m_model->index(row, column);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    view->scrollTo(index);
    return true;
}

QList<qint64> TRecordsF::gridSelectedKeys() const
{
    return m_grid->selectedKeys();
}

void TRecordsF::gridSelectAll()
{
    m_grid->selectAll();
    updateSelectedCount();
}

void TRecordsF::gridClearSelection()
{
    m_grid->clearSelection();
    updateSelectedCount();
}

void TRecordsF::gridSelectCurrent(bool on)
{
    m_grid->selectCurrent(on);
    updateSelectedCount();
}

GridLayout TRecordsF::gridLayout() const
{
    return m_grid->gridLayout();
}

void TRecordsF::applyGridLayout(const GridLayout &layout)
{
    m_grid->applyGridLayout(layout);
}

QString TRecordsF::layoutPath() const
{
    return programFolders().grids + QLatin1String(LayoutFile);
}

void TRecordsF::onGridCurrentChanged()
{
    if (m_quiet && !m_recs->isOpen())
        return;
    const qint64 key = gridCurrentKey();
    if (key <= 0 || key == m_recs->key())
        return;
    if (!m_recs->locate(key)) {
        // A pending edit that could not be saved keeps the cursor where it is.
        if (m_recs->key() > 0)
            gridSetCurrentKey(m_recs->key());
        return;
    }
    // Saving the row left behind refreshes the grid onto that row.
    if (gridCurrentKey() != m_recs->key())
        gridSetCurrentKey(m_recs->key());
    loadEditors();
}

void TRecordsF::onGridFilterChanged()
{
    // The record table walks the grid's rows: same filter, and the same
    // focused row (kept when asked for, otherwise the first).
    const SqlFragment where = m_model->whereSql();
    m_recs->setFilter(where.sql, where.values);
    gridClearSelection();
    m_filterNavigated = false;
    const qint64 keep = m_filterKeepKey;
    m_filterKeepKey = 0;
    qint64 target = 0;
    if (keep > 0 && m_model->rowOfKey(keep) >= 0)
        target = keep;
    else if (!m_model->keys().isEmpty())
        target = m_model->keys().first();
    if (target > 0) {
        m_recs->locate(target);
        gridSetCurrentKey(target);
    }
    loadEditors();
    updateSummary();
    updateCommands();
    updateNavigator();
}

void TRecordsF::onGridSortChanged()
{
    const qint64 key = m_recs->key();
    m_recs->setOrderBy(m_model->orderBySql().sql);
    if (key > 0)
        m_recs->locate(key);
    if (key > 0)
        gridSetCurrentKey(key);
    updateNavigator();
}

void TRecordsF::refreshGrid(qint64 keepKey)
{
    m_model->refresh();
    if (keepKey > 0 && gridSetCurrentKey(keepKey)) {
        // found
    } else if (!m_model->keys().isEmpty() && m_recs->key() > 0) {
        gridSetCurrentKey(m_recs->key());
    }
    updateSummary();
    updateSelectedCount();
}

void TRecordsF::followRecordTable()
{
    if (m_recs->key() > 0 && gridCurrentKey() != m_recs->key())
        gridSetCurrentKey(m_recs->key());
    loadEditors();
}

// --- Views ----------------------------------------------------------------

bool TRecordsF::isDetailPage() const
{
    return m_pages->currentIndex() == 1;
}

void TRecordsF::showGridPage()
{
    if (m_recs->isEditing()) {
        commitArtistBoxes();
        if (m_recs->isEditing() && !saveRecord())
            return;
    }
    session().adding = false;
    m_pages->setCurrentIndex(0);
    m_grid->view()->setFocus();
    updateCommands();
    updateNavigator();
}

void TRecordsF::showDetailPage()
{
    m_pages->setCurrentIndex(1);
    loadEditors();
    if (!m_quiet && !m_recs->isEditing() && m_recs->position() >= 0) {
        m_rules->checkManualDisplayArtist();
        loadEditors();
    }
    if (m_detailTabs->currentIndex() == 0)
        m_artA->setFocus();
    updateCommands();
    updateNavigator();
}

void TRecordsF::updateDisplayMode()
{
    const bool manual = m_rules->isManualDisplayMode();
    m_dispArtist->setReadOnly(!manual);
    QPalette p = m_dispArtist->palette();
    p.setColor(QPalette::Base, manual ? QColor(Qt::white) : palette().color(QPalette::Button));
    m_dispArtist->setPalette(p);
    m_dispMode->setText(manual ? QStringLiteral("Manual") : QStringLiteral("Auto"));
}

void TRecordsF::updateInfoLabels()
{
    const InfoSettings &info = settings().info;
    auto text = [](int style, int i1, int i2, int sep) {
        auto name = [](int i) {
            for (const InfoField &f : infoFields())
                if (f.index == i)
                    return f.label;
            return QString();
        };
        if (style == 1)
            return name(i1);
        if (style == 2)
            return name(i1) + infoLineSeparator(sep) + name(i2);
        return QStringLiteral("Manual Entry");
    };
    m_infoLabelA->setText(text(info.infoAStyle, info.infoA1Index, info.infoA2Index, info.infoASep));
    m_infoLabelB->setText(text(info.infoBStyle, info.infoB1Index, info.infoB2Index, info.infoBSep));
    m_infoA->setEnabled(info.infoAStyle == 0);
    m_infoB->setEnabled(info.infoBStyle == 0);
}

void TRecordsF::updateCommands()
{
    const bool editing = m_recs->isEditing();
    const bool grid = !isDetailPage();
    const bool hasRow = m_recs->position() >= 0 || editing;
    const int selected = m_grid->selectedCount();
    auto enable = [this](const char *name, bool on) {
        if (QAction *a = m_actions.value(QLatin1String(name)))
            a->setEnabled(on);
    };
    auto button = [this](const char *name, bool on) {
        if (auto *b = findChild<QToolButton *>(QLatin1String(name)))
            b->setEnabled(on);
    };
    enable("MnSave", editing);
    enable("MnCancel", editing);
    button("BtSave", editing);
    button("BtCancel", editing);
    m_btNavPost->setEnabled(editing);
    m_btNavCancel->setEnabled(editing);
    button("BtRecDetail", grid);
    button("BtRecGrid", !grid);
    enable("MnClearFilter", grid && m_model->isFiltered());
    enable("MnDelSelected", selected > 1);
    enable("MnClearSelections", selected > 1);
    enable("MnMarkSelected", selected > 1);
    enable("MnUnmarkSelected", selected > 1);
    enable("MnDelRec", hasRow);
    button("BtDelRec", hasRow);
    button("BtPrint", hasRow);
    button("BtBgGraphic", hasRow);
    button("BtStarGraphic", hasRow);
    enable("PmBackground", hasRow);
    enable("PmStar", hasRow);
    enable("MnFilterDialog", grid);
    for (const QString &name : {QStringLiteral("Grid Appearance"), QStringLiteral("Select"), QStringLiteral("Title Strips")})
        if (QMenu *m = m_menus.value(name))
            m->menuAction()->setEnabled(grid);
    m_navigator->setVisible(!grid);
    if (QAction *mark = m_actions.value(QStringLiteral("MnMarkCurrent")))
        mark->setText(m_recs->boolean(QStringLiteral("PRINT"))
                          ? QStringLiteral("Unmark Current Record for Title Strip Printing")
                          : QStringLiteral("Mark Current Record for Title Strip Printing"));
    m_actions.value(QStringLiteral("MnButtons"))
        ->setText(m_showButtons ? QStringLiteral("Hide Button Captions") : QStringLiteral("Show Button Captions"));
    m_actions.value(QStringLiteral("MnLocatePanel"))
        ->setText(m_showLocate ? QStringLiteral("Hide Locate Panel") : QStringLiteral("Show Locate Panel"));
    m_lbStripSetting->setText(settings().recordType == QLatin1String("78") ? settings().printDisplayName78()
                                                                            : settings().printDisplayName45());
}

void TRecordsF::updateNavigator()
{
    const int rows = int(m_model->keys().size());
    if (m_recs->isEditing() || rows < 2) {
        m_btPrior->setEnabled(false);
        m_btNext->setEnabled(false);
        if (!m_model->isFiltered())
            m_filterNavigated = false;
        return;
    }
    if (m_model->isFiltered()) {
        if (!m_filterNavigated) {
            m_filterNavigated = true;
            gridSetCurrentKey(m_model->keys().first());
            m_btPrior->setEnabled(false);
            m_btNext->setEnabled(true);
            return;
        }
    } else {
        m_filterNavigated = false;
    }
    const int row = m_model->rowOfKey(m_recs->key());
    m_btPrior->setEnabled(row > 0);
    m_btNext->setEnabled(row >= 0 && row < rows - 1);
}

void TRecordsF::updateSummary()
{
    const int disp = m_model->columnIndex(QStringLiteral("DISPARTIST"));
    const int qty = m_model->columnIndex(QStringLiteral("RECQTY"));
    const int cost = m_model->columnIndex(QStringLiteral("RECCOST"));
    const int value = m_model->columnIndex(QStringLiteral("RECVAL"));
    m_lbRecCount->setText(QStringLiteral("Records: ") + QString::number(qint64(m_model->sum(qty))));
    m_lbGridCount->setText(QStringLiteral("Rows: ") + m_model->footerValue(disp).toString());
    m_lbGridCost->setText(QStringLiteral("Cost: ") + m_model->formatCurrency(m_model->sum(cost)));
    m_lbGridValue->setText(QStringLiteral("Value: ") + m_model->formatCurrency(m_model->sum(value)));
}

void TRecordsF::updateSelectedCount()
{
    m_selectedBox->setText(QString::number(m_grid->selectedCount())
                           + QStringLiteral(" Selected"));
    updateCommands();
}

void TRecordsF::updateButtonCaptions()
{
    const int bar = m_showButtons ? 44 : 29;
    for (QToolButton *b : m_toolButtons) {
        b->setToolButtonStyle(m_showButtons ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        b->setFixedHeight(bar - 6);
        b->setMinimumWidth(m_showButtons ? 44 : 26);
    }
    m_toolBar->setFixedHeight(bar);
    setMinimumHeight(bar + 771 > 815 ? 815 : bar + 771);
    updateCommands();
}

void TRecordsF::setShowButtons(bool on)
{
    m_showButtons = on;
    updateButtonCaptions();
}

void TRecordsF::setShowLocatePanel(bool on)
{
    m_showLocate = on;
    m_locatePanel->setVisible(on);
    updateCommands();
}

// --- Grid appearance ---------------------------------------------------------

void TRecordsF::applyGridSettings()
{
    const QList<GridStyleSheet> schemes = recordGridStyleSheets();
    if (m_gridSettings.gridStyleIndex < 0 || m_gridSettings.gridStyleIndex >= schemes.size())
        m_gridSettings.gridStyleIndex = 0;
    if (!schemes.isEmpty())
        m_grid->applyStyleSheet(schemes[m_gridSettings.gridStyleIndex]);
    m_grid->setInstructionBarVisible(m_gridSettings.showInstBar);
    m_grid->setAutoHeightHeader(m_gridSettings.autoHeightHeader);
    m_grid->setAutoHeightRows(m_gridSettings.autoHeightRow);
    m_grid->setFilterBarPosition(m_gridSettings.filterPosTop ? DataGrid::FilterBarPosition::Top
                                                             : DataGrid::FilterBarPosition::Bottom);
    m_actions.value(QStringLiteral("MnInstBar"))->setChecked(m_gridSettings.showInstBar);
    m_actions.value(QStringLiteral("MnAutoHeightHeader"))->setChecked(m_gridSettings.autoHeightHeader);
    m_actions.value(QStringLiteral("MnAutoHeightRow"))->setChecked(m_gridSettings.autoHeightRow);
    m_actions.value(QStringLiteral("MnFilterPos"))
        ->setText(m_gridSettings.filterPosTop ? QStringLiteral("Filter Display on Bottom")
                                              : QStringLiteral("Filter Display on Top"));
}

void TRecordsF::applyGridPreferences()
{
    m_grid->setFilterFolder(programFolders().recordFilters);
    m_grid->setDropDownOpensBuilder(settings().prefs.filterBuilder);
    m_grid->setIncSearchResetPreference(settings().prefs.incSearchReset);
}

void TRecordsF::chooseColorScheme()
{
    const QList<GridStyleSheet> schemes = recordGridStyleSheets();
    TGridAppF dialog(schemes, m_gridSettings.gridStyleIndex, m_grid, this);
    if (dialog.exec() != QDialog::Accepted)
        return; // the dialog has put the scheme in use back
    const int chosen = dialog.chosenIndex();
    if (chosen >= 0 && chosen < schemes.size())
        m_gridSettings.gridStyleIndex = chosen;
    m_grid->applyStyleSheet(schemes.value(m_gridSettings.gridStyleIndex));
}

void TRecordsF::setInstructionBarShown(bool on)
{
    m_gridSettings.showInstBar = on;
    applyGridSettings();
}

void TRecordsF::setAutoHeightHeader(bool on)
{
    m_gridSettings.autoHeightHeader = on;
    applyGridSettings();
}

void TRecordsF::setAutoHeightRows(bool on)
{
    m_gridSettings.autoHeightRow = on;
    applyGridSettings();
}

void TRecordsF::setFilterBarOnTop(bool on)
{
    m_gridSettings.filterPosTop = on;
    applyGridSettings();
}

// --- Commands -------------------------------------------------------------

bool TRecordsF::saveRecord()
{
    commitArtistBoxes();
    if (!m_recs->isEditing())
        return true;
    const bool ok = m_recs->post();
    loadEditors();
    return ok;
}

void TRecordsF::cancelRecord()
{
    m_recs->cancel();
    loadEditors();
    if (m_recs->key() > 0)
        gridSetCurrentKey(m_recs->key());
}

void TRecordsF::addRecord()
{
    if (m_recs->isEditing()) {
        commitArtistBoxes();
        if (m_recs->isEditing() && !m_recs->post())
            return;
    }
    m_pages->setCurrentIndex(1);
    m_detailTabs->setCurrentIndex(0);
    if (!m_rules->NewRecord()) {
        loadEditors();
        return;
    }
    loadEditors();
    m_artA->setFocus();
    m_artA->lineEdit()->selectAll();
}

void TRecordsF::deleteRecord()
{
    if (m_recs->state() == DataSet::State::Insert) {
        cancelRecord();
        return;
    }
    if (m_recs->position() < 0)
        return;
    if (m_rules->deleteCurrent())
        refreshGrid(m_recs->key());
    loadEditors();
}

void TRecordsF::deleteSelectedRecords()
{
    const QList<qint64> keys = gridSelectedKeys();
    if (keys.size() < 2)
        return;
    if (m_rules->deleteRecords(keys)) {
        m_recs->refresh();
        refreshGrid(m_recs->key());
        gridClearSelection();
    }
    loadEditors();
}

void TRecordsF::priorRecord()
{
    if (m_model->isFiltered() && m_model->keys().isEmpty()) {
        m_btPrior->setEnabled(false);
        m_btNext->setEnabled(false);
        return;
    }
    const int row = m_model->rowOfKey(m_recs->key());
    if (row > 0)
        gridSetCurrentKey(m_model->keyAt(row - 1));
    updateNavigator();
}

void TRecordsF::nextRecord()
{
    if (m_model->isFiltered() && m_model->keys().isEmpty()) {
        m_btPrior->setEnabled(false);
        m_btNext->setEnabled(false);
        return;
    }
    const int row = m_model->rowOfKey(m_recs->key());
    if (row >= 0 && row < m_model->keys().size() - 1)
        gridSetCurrentKey(m_model->keyAt(row + 1));
    updateNavigator();
}

void TRecordsF::locate()
{
    const QString text = m_locateText->text().trimmed();
    if (text.isEmpty()) {
        Prompter::current().error(QStringLiteral("No locate text entered."));
        return;
    }
    const int column = m_model->columnIndex(m_locateB->isChecked() ? QStringLiteral("SONGB") : QStringLiteral("SONGA"));
    if (!m_model->keys().isEmpty())
        gridSetCurrentKey(m_model->keys().first());
    const int row = m_model->findPrefix(column, text, 0);
    if (row < 0) {
        m_locateRow = -1;
        Prompter::current().information(QStringLiteral("No matching record found."));
        return;
    }
    m_locateRow = row;
    gridSetCurrentKey(m_model->keyAt(row));
}

void TRecordsF::locateNext()
{
    const QString text = m_locateText->text().trimmed();
    if (text.isEmpty()) {
        Prompter::current().error(QStringLiteral("No locate text entered."));
        return;
    }
    const int column = m_model->columnIndex(m_locateB->isChecked() ? QStringLiteral("SONGB") : QStringLiteral("SONGA"));
    const int from = qMax(m_model->rowOfKey(m_recs->key()), m_locateRow) + 1;
    const int row = m_model->findPrefix(column, text, from);
    if (row < 0) {
        m_locateRow = -1;
        Prompter::current().information(QStringLiteral("No more matching records found."));
        return;
    }
    m_locateRow = row;
    gridSetCurrentKey(m_model->keyAt(row));
}

void TRecordsF::filterOnArtist(const QString &artist)
{
    if (artist.trimmed().isEmpty())
        return;
    if (m_recs->isEditing() && !saveRecord())
        return;
    m_model->setFilter(FilterNode::group(
        FilterNode::Join::Or, {FilterNode::condition(QStringLiteral("ARTISTA"), FilterOp::Equal, artist),
                               FilterNode::condition(QStringLiteral("ARTISTB"), FilterOp::Equal, artist)}));
    if (settings().prefs.filterExplain)
        Prompter::current().information(
            QStringLiteral("This filter can only be cleared by\nselecting the \"Clear Filter\" option in the\n"
                           "View menu or the popup menu or by.\nclicking the X in the filter display.\n\n"
                           "You can turn this message off in Preferences\nunder Clearing Filter Explanation."));
}

void TRecordsF::clearFilter()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    const qint64 key = m_recs->key();
    m_model->clearFilter();
    if (key > 0)
        gridSetCurrentKey(key);
}

void TRecordsF::togglePrintMark()
{
    if (m_recs->position() < 0)
        return;
    const qint64 key = m_recs->key();
    if (RecordMarking::toggleCurrentRecord(*m_recs))
        m_model->refreshKey(key);
    loadEditors();
}

void TRecordsF::markSelected(bool mark)
{
    const bool printFiltered = m_model->isFiltered()
                               && RecordMarking::filterUsesPrintColumn(m_model->filter().columnsUsed());
    const BulkCommandResult r = RecordMarking().markSelected(gridSelectedKeys(), mark, printFiltered, m_recs);
    if (r.changed)
        refreshGrid(m_recs->key());
    if (r.clearSelection)
        gridClearSelection();
    loadEditors();
}

void TRecordsF::markAll(bool mark)
{
    const BulkCommandResult r = RecordMarking().markAll(mark, m_recs);
    if (r.changed)
        refreshGrid(m_recs->key());
    loadEditors();
}

void TRecordsF::updatePrintCopies()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TPrintCopiesF::Grid grid;
    grid.markSelected = [this](const QString &caption) {
        // The work mark of each selected row, for the dialog's one UPDATE.
        const QList<qint64> keys = gridSelectedKeys();
        ProgressScope progress(caption, int(keys.size()));
        QString error;
        if (!setWorkMarks(Database::connection(), keys, &error))
            throw DatabaseError(error);
    };
    grid.refresh = [this] {
        m_recs->refresh();
        refreshGrid(m_recs->key());
        loadEditors();
    };
    grid.clearSelection = [this] { gridClearSelection(); };
    TPrintCopiesF dialog(grid, this);
    dialog.exec();
}

void TRecordsF::afterInfoLinesChanged()
{
    m_recs->refresh();
    refreshGrid(m_recs->key());
    updateInfoLabels();
    loadEditors();
}

void TRecordsF::configureInfoLines()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TInfoLineF::configure(Database::connection(), this);
    // The labels follow the settings even when no record was rebuilt.
    afterInfoLinesChanged();
}

void TRecordsF::rebuildAllInfoLines()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    // Sides filled from fields are rebuilt; a side typed by hand keeps its
    // lines (clearing them is a question of the info line configuration).
    const InfoSettings &info = settings().info;
    const InfoLineSides sides{info.infoAStyle != kInfoManual, info.infoBStyle != kInfoManual};
    if (!sides.any()) {
        Prompter::current().information(
            QStringLiteral("Both Info Lines are set to Manual Entry.\nThere is nothing to rebuild."));
        return;
    }
    QString error;
    if (!RebuildInfoLines(info, sides, Database::connection(), &error)) {
        Prompter::current().error(QStringLiteral("The info lines could not be updated:\n") + error);
        return;
    }
    afterInfoLinesChanged();
    Prompter::current().information(QStringLiteral("The Info Lines have been rebuilt."));
}

RecordRows TRecordsF::gridRows() const
{
    return RecordRows::ofKeys(QList<qint64>(m_model->keys().cbegin(), m_model->keys().cend()));
}

void TRecordsF::modifySelected()
{
    const QList<qint64> keys = gridSelectedKeys();
    if (!ModifySelected::checkSelection(keys))
        return;
    if (m_recs->isEditing() && !saveRecord())
        return;
    TRecordSelModF dialog(keys, m_recs, Database::connection(), this);
    dialog.exec();
    const BulkCommandResult &r = dialog.commandResult();
    if (r.changed)
        refreshGrid(m_recs->key());
    if (r.clearSelection)
        gridClearSelection();
    loadEditors();
}

void TRecordsF::findRecord()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TRecFindF dialog(Database::connection(), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    goToRecord(dialog.chosen()->rloc);
}

void TRecordsF::goToRecord(qint64 rloc)
{
    if (m_model->isFiltered())
        Prompter::current().information(
            QStringLiteral("The filter in place may prevent the\nselected record from being displayed."));
    if (gridSetCurrentKey(rloc)) {
        gridClearSelection();
        gridSelectCurrent(true);
    }
}

void TRecordsF::songList()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TSongsF dialog(gridRows(), m_model->isFiltered(), m_model->filterText(), programFolders().data,
                   Database::connection(), this);
    if (dialog.exec() == QDialog::Accepted && session().openRecordsAfter) {
        session().openRecordsAfter = false;
        goToRecord(session().openRecordsRloc);
    }
}

void TRecordsF::gridList()
{
    printSimpleGridList(this, gridRows(), m_model->isFiltered(), m_model->filterText());
}

void TRecordsF::goToTitleStrips()
{
    done(ResultTitleStrips);
}

void TRecordsF::goToArtists()
{
    done(ResultArtists);
}

void TRecordsF::updatePopupMenu()
{
    const bool grid = !isDetailPage();
    auto action = [this](const char *name) { return m_actions.value(QLatin1String(name)); };
    action("PmRecDetail")->setEnabled(grid);
    action("PmRecGrid")->setEnabled(!grid);
    const bool filtered = m_model->isFiltered();
    const QString a = m_recs->string(kArtistA);
    const QString b = m_recs->string(kArtistB);
    action("PmClearFilter")->setVisible(grid);
    action("PmClearFilter")->setEnabled(filtered);
    action("PmFilterA")->setVisible(grid && !filtered && !a.trimmed().isEmpty());
    action("PmFilterA")->setText(QStringLiteral("Filter on ") + EscapeAmpersand(a));
    action("PmFilterB")->setVisible(grid && !filtered && !b.trimmed().isEmpty() && b.trimmed() != a.trimmed());
    action("PmFilterB")->setText(QStringLiteral("Filter on ") + EscapeAmpersand(b));
    action("PmPrint")->setText(m_recs->boolean(QStringLiteral("PRINT")) ? QStringLiteral("Unmark Record for Printing")
                                                                        : QStringLiteral("Mark Record for Printing"));
}

QMenu *TRecordsF::popupMenu()
{
    updatePopupMenu();
    return m_popup;
}

// --- Settings applied to the editors ---------------------------------------

void TRecordsF::ApplyTabStopsAndCase()
{
    const TabStops &t = settings().tabStops;
    auto stop = [this](const char *name, bool on) {
        auto *w = findChild<QWidget *>(QLatin1String(name));
        if (!w)
            return;
        w->setProperty("tabStop", on);
        w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
            combo->lineEdit()->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            b->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    };
    stop("EdArtA", t.artistATab);
    stop("EdTitleA1", t.titleA1Tab);
    stop("EdTitleA2", t.titleA2Tab);
    stop("RgScriptA", t.scriptATab);
    stop("EdInfoA", t.infoATab);
    stop("EdReleaseA", t.releaseATab);
    stop("EdChartA", t.chartATab);
    stop("EdArtB", t.artistBTab);
    stop("EdTitleB1", t.titleB1Tab);
    stop("EdTitleB2", t.titleB2Tab);
    stop("RgScriptB", t.scriptBTab);
    stop("EdInfoB", t.infoBTab);
    stop("EdReleaseB", t.releaseBTab);
    stop("EdChartB", t.chartBTab);
    stop("CbLabel", t.labelTab);
    stop("EdMfgID", t.mfgIDTab);
    stop("CbStyle", t.styleTab);
    stop("EdQty", t.qtyTab);
    stop("CbEP", t.ePTab);
    stop("CbLocation", t.locationTab);
    stop("EdSlot", t.slotTab);
    stop("CbCondition", t.conditionTab);
    stop("EdCost", t.costTab);
    stop("EdValue", t.costTab);
    stop("EdDispArtist", t.dispArtTab);
    stop("CbOSleeve", t.oSleeveTab);
    stop("EdCustS1", t.text1Tab);
    stop("EdCustS2", t.text2Tab);
    stop("EdCustS3", t.text3Tab);
    stop("EdCustD1", t.date1Tab);
    stop("EdCustD2", t.date2Tab);
    stop("EdCustL1", t.l1Tab);
    stop("EdCustL2", t.l2Tab);
    stop("EdCustN1", t.num1Tab);
    stop("EdCustN2", t.num2Tab);
    stop("EdCustN3", t.num3Tab);

    auto caps = [this](const char *name, bool on) {
        auto *w = findChild<QWidget *>(QLatin1String(name));
        QLineEdit *e = qobject_cast<QLineEdit *>(w);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            e = combo->lineEdit();
        if (e)
            e->setProperty("caps", on);
    };
    caps("CbLocation", t.locationCaps);
    caps("EdSlot", t.slotCaps);
    caps("EdArtA", t.artistACaps);
    caps("EdArtB", t.artistACaps);
    caps("EdDispArtist", t.artistACaps);
    for (const char *n : {"EdTitleA1", "EdTitleA2", "EdTitleB1", "EdTitleB2"})
        caps(n, t.titleA1Caps);
    caps("CbLabel", t.labelCaps);
    caps("EdMfgID", t.mfgIDCaps);
    caps("EdInfoA", t.infoACaps);
    caps("EdInfoB", t.infoBCaps);
    caps("CbStyle", t.styleCaps);
    caps("CbCondition", t.conditionCaps);
    caps("EdReleaseA", t.releaseACaps);
    caps("EdReleaseB", t.releaseACaps);
    caps("EdChartA", t.chartACaps);
    caps("EdChartB", t.chartACaps);
    caps("EdCustS1", t.text1Caps);
    caps("EdCustS2", t.text2Caps);
    caps("EdCustS3", t.text3Caps);
}

void TRecordsF::ApplyCustomFieldNames()
{
    const CustomFieldNames &n = settings().customFields;
    const QList<std::pair<const char *, QString>> names = {
        {"CUSTOMS1", n.text1},   {"CUSTOMS2", n.text2},   {"CUSTOMS3", n.text3},   {"CUSTOML1", n.logical1},
        {"CUSTOML2", n.logical2}, {"CUSTOMN1", n.number1}, {"CUSTOMN2", n.number2}, {"CUSTOMN3", n.number3},
        {"CUSTOMD1", n.date1},   {"CUSTOMD2", n.date2},
    };
    for (const auto &[column, name] : names) {
        const QString c = QLatin1String(column);
        const int i = m_model->columnIndex(c);
        if (i >= 0)
            m_model->setColumnCaption(i, name);
        const QString label = QStringLiteral("DtCust") + c.mid(6, 1) + c.right(1);
        if (QLabel *l = m_customLabels.value(label))
            l->setText(name);
    }
    const int d1 = m_model->columnIndex(QStringLiteral("SCUSTOMD1"));
    const int d2 = m_model->columnIndex(QStringLiteral("SCUSTOMD2"));
    if (d1 >= 0)
        m_model->setColumnCaption(d1, QStringLiteral("Filter ") + n.date1);
    if (d2 >= 0)
        m_model->setColumnCaption(d2, QStringLiteral("Filter ") + n.date2);
}

void TRecordsF::changeCustomName(QLabel *label)
{
    const QString hint = label->toolTip();
    const std::optional<QString> name =
        Prompter::current().input(hint, QStringLiteral("Enter new name for ") + hint, label->text());
    if (!name || name->trimmed().isEmpty() || *name == label->text())
        return;
    CustomFieldNames &n = settings().customFields;
    const QString id = label->objectName();
    QString *target = nullptr;
    if (id == QLatin1String("DtCustS1")) target = &n.text1;
    else if (id == QLatin1String("DtCustS2")) target = &n.text2;
    else if (id == QLatin1String("DtCustS3")) target = &n.text3;
    else if (id == QLatin1String("DtCustL1")) target = &n.logical1;
    else if (id == QLatin1String("DtCustL2")) target = &n.logical2;
    else if (id == QLatin1String("DtCustN1")) target = &n.number1;
    else if (id == QLatin1String("DtCustN2")) target = &n.number2;
    else if (id == QLatin1String("DtCustN3")) target = &n.number3;
    else if (id == QLatin1String("DtCustD1")) target = &n.date1;
    else if (id == QLatin1String("DtCustD2")) target = &n.date2;
    if (!target)
        return;
    *target = *name;
    ApplyCustomFieldNames();
}

void TRecordsF::ApplyCurrencyFormat()
{
    const int pref = settings().prefs.currencySymbol;
    const QString symbol = currencySymbolText(pref);
    const bool after = pref == PreferenceValues::Euro;
    m_model->setCurrencyFormat(symbol, after);
    for (QDoubleSpinBox *spin : {m_cost, m_value}) {
        spin->setPrefix(after ? QString() : symbol);
        spin->setSuffix(after ? symbol : QString());
    }
    updateSummary();
}

// --- Opening and closing ---------------------------------------------------

void TRecordsF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TRecordsF::FormShow()
{
    m_closed = false;
    m_quiet = true;
    if (!m_recs->isOpen())
        m_recs->open();
    if (!m_artists->isOpen())
        m_artists->open();

    // The sample record's notice, once per run.
    if (m_recs->tableRowCount() == 1 && session().demoNotice) {
        QSqlQuery q(Database::connection());
        q.exec(QStringLiteral("SELECT INFOA FROM recs"));
        if (q.next() && q.value(0).toString() == QLatin1String(Database::DemoRecordInfo)) {
            session().demoNotice = false;
            Prompter::current().information(
                QStringLiteral("There is one record entered for demo purposes.\nRIV IDURAVU: YESTERDAY/ACT NATURALLY\n"
                               "You should delete this record as soon as you have entered\n"
                               "at least one record of your own."));
        }
    }
    session().recordsActive = true;

    // The grid's look from SLX6.ini, and the layout the user left (or the
    // design layout).
    m_gridSettings = RecordGridSettings::load(IniFile(settingsFilePath(programFolders().data)));
    applyGridSettings();
    applyGridPreferences();
    ApplyCustomFieldNames();
    ApplyCurrencyFormat();
    m_grid->restoreLayout(layoutPath(), QLatin1String(LayoutView));
    m_model->refresh();
    m_recs->setOrderBy(m_model->orderBySql().sql);

    // The record type follows the focused record.
    if (!g_openedBefore || m_recs->key() <= 0) {
        g_openedBefore = true;
        if (!m_model->keys().isEmpty())
            m_recs->locate(m_model->keys().first());
    }
    if (m_recs->key() > 0)
        gridSetCurrentKey(m_recs->key());
    settings().recordType = m_recs->string(QStringLiteral("PB")) == QLatin1String("78") ? QStringLiteral("78")
                                                                                        : QStringLiteral("45");
    m_graphics->reloadPrintSetting();

    loadListCombos();
    ApplyTabStopsAndCase();
    m_showButtons = settings().recordsShowButtons;
    m_showLocate = settings().recordsShowLocatePanel;
    m_locatePanel->setVisible(m_showLocate);
    updateButtonCaptions();
    m_quiet = false;

    loadEditors();
    updateInfoLabels();
    updateSummary();
    updateSelectedCount();
    if (isDetailPage()) {
        m_detailTabs->setCurrentIndex(0);
        m_artA->setFocus();
    } else {
        m_grid->view()->setFocus();
    }

    // Another window asked for a record.
    if (session().openRecordsAfter) {
        if (m_model->isFiltered())
            Prompter::current().information(
                QStringLiteral("The filter in place may prevent the\nselected record from being displayed."));
        const qint64 key = session().openRecordsRloc;
        if (gridSetCurrentKey(key))
            gridSelectCurrent(true);
        session().openRecordsAfter = false;
        if (isDetailPage())
            loadEditors();
    }
    m_toolsMenu->setEnabled(true);
    m_toolsMenu->menuAction()->setEnabled(true);
    session().recordsToArtists = false;
    if (layout())
        layout()->activate();
}

bool TRecordsF::FormClose()
{
    m_quiet = true;
    if (m_recs->isEditing()) {
        commitArtistBoxes();
        const bool keep = !m_recs->string(kArtistA).trimmed().isEmpty()
                          && (settings().prefs.autoSave
                              || Prompter::current().yesNo(QStringLiteral("Save changes to the record data?")));
        if (keep) {
            m_quiet = false;
            if (!m_recs->post() && m_recs->isEditing()) {
                // The database refused the record: stay, so nothing is lost.
                return false;
            }
            m_quiet = true;
        } else {
            m_recs->cancel();
        }
    }
    session().adding = false;

    IniFile ini(settingsFilePath(programFolders().data));
    m_gridSettings.save(ini);
    settings().recordsShowButtons = m_showButtons;
    settings().recordsShowLocatePanel = m_showLocate;
    m_grid->saveLayout(layoutPath(), QLatin1String(LayoutView));
    session().recordsActive = false;
    m_closed = true;
    m_quiet = false;
    return true;
}

void TRecordsF::done(int result)
{
    if (!m_closed && isVisible() && !FormClose())
        return;
    QDialog::done(result);
}

bool TRecordsF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_dispMode) {
            QMenu menu;
            const bool manual = m_rules->isManualDisplayMode();
            const bool hasRow = m_recs->position() >= 0 || m_recs->isEditing();
            menu.addAction(QStringLiteral("Put Title Strip Artist in Manual Mode"), this, [this] {
                m_rules->setManualDisplayMode();
                loadEditors();
            })->setEnabled(hasRow && !manual);
            menu.addAction(QStringLiteral("Return the Title Strip Artist to Auto Mode"), this, [this] {
                m_rules->setAutoDisplayMode();
                loadEditors();
            })->setEnabled(hasRow && manual);
            menu.addAction(QStringLiteral("Rebuild Title Strip Artist"), this, [this] {
                m_rules->rebuildDisplayArtist();
                loadEditors();
            })->setEnabled(hasRow);
            menu.addAction(QStringLiteral("Cancel"));
            menu.exec(mapToGlobal(QPoint(370, 375)));
            return true;
        }
        if (auto *label = qobject_cast<QLabel *>(watched); label && m_customLabels.values().contains(label)) {
            changeCustomName(label);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && isDetailPage()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        // The look-ups cannot be changed by scrolling through their lists.
        QWidget *w = qobject_cast<QWidget *>(watched);
        QComboBox *combo = qobject_cast<QComboBox *>(w);
        if (!combo && w)
            combo = qobject_cast<QComboBox *>(w->parentWidget());
        if (combo && (combo == m_artA || combo == m_artB || combo == m_label || combo == m_style || combo == m_condition)
            && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown)
            && !(key->modifiers() & Qt::AltModifier))
            return true;
        // Enter moves on to the next editor, as Tab does.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (combo) {
                if (combo == m_artA || combo == m_artB)
                    commitArtistBoxes();
                else
                    commitLookup(combo);
            }
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
