/*
 * Builds the paged editor of one StripSettings: toggle tab buttons, four to a row, over a stacked
 * widget of eight pages whose value labels, font labels, alignment links and check boxes are keyed
 * by setting file key names. The widget keeps its own copy in m_values. setValues replaces it and
 * refills every control with m_filling set, so check box handlers neither write nor emit. Each
 * user edit writes straight into m_values and emits edited. Values are changed in the shared
 * AdjustmentPanel, which writes through the key held in m_adjustKey; fonts go through a modal
 * StripFontDialog and alignments through a popup menu. updateEnabling recomputes which controls
 * apply.
 */
#include "strips/ui/StripSettingsPages.h"

#include "app/Settings.h"
#include "platform/ui/AdjustmentPanel.h"
#include "platform/ui/LinkLabel.h"
#include "strips/ui/StripFontDialog.h"
#include "strips/ui/StripValueKinds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Caps the point size a font label is drawn at, not the stored size.
constexpr int kMaxShownFontSize = 18;

const QString kOffCenterNote = QStringLiteral("Normally you will not alter these settings\nunless you are printing off center.");

// Values that belong to side B: a 78 strip names one side only.
bool isSideB(const QString &key)
{
    // Exact, case-sensitive names; controls created for these keys go to m_bSide, which
    // updateEnabling disables for a 78 setting.
    static const QStringList keys = {
        QStringLiteral("SB1TopLarge"), QStringLiteral("SB1TopSmall"), QStringLiteral("InfoBTop"),
        QStringLiteral("InfoBLeft"), QStringLiteral("InfoBWidth"), QStringLiteral("DB1Top"),
        QStringLiteral("DB2Top"), QStringLiteral("PB1Top"), QStringLiteral("PB2Top"),
        QStringLiteral("UB1Top"), QStringLiteral("UB2Top"), QStringLiteral("PrintInfoB"),
        QStringLiteral("InfoBJustify"),
    };
    return keys.contains(key);
}

// setValues and chooseJustify dereference the result unchecked; they only pass keys of
// m_justifyLabels, and all four keys given to addJustify are listed here.
int StripSettings::*justifyField(const QString &key)
{
    if (key == QLatin1String("SongJustify"))
        return &StripSettings::SongJustify;
    if (key == QLatin1String("ArtistJustify"))
        return &StripSettings::ArtistJustify;
    if (key == QLatin1String("InfoAJustify"))
        return &StripSettings::InfoAJustify;
    if (key == QLatin1String("InfoBJustify"))
        return &StripSettings::InfoBJustify;
    return nullptr;
}

// The toggle handler in addCheck and setValues dereference this pointer unchecked, so every key
// given to addCheck needs an entry here.
bool StripSettings::*checkField(const QString &key)
{
    static const QHash<QString, bool StripSettings::*> fields = {
        {QStringLiteral("OneColumn"), &StripSettings::OneColumn},
        {QStringLiteral("PreprintedPaper"), &StripSettings::PreprintedPaper},
        {QStringLiteral("DefImage"), &StripSettings::DefImage},
        {QStringLiteral("NoStars"), &StripSettings::NoStars},
        {QStringLiteral("OneLineQuotes"), &StripSettings::OneLineQuotes},
        {QStringLiteral("PrintInfoA"), &StripSettings::PrintInfoA},
        {QStringLiteral("PrintInfoB"), &StripSettings::PrintInfoB},
        {QStringLiteral("SuperQuotes"), &StripSettings::SuperQuotes},
        {QStringLiteral("SubQuotes"), &StripSettings::SubQuotes},
    };
    return fields.value(key, nullptr);
}

// The text of a value label: a length as the file keeps it ("0.415",
// "11.0"), a count as a whole number.
QString valueText(const StripSettings &s, const QString &key)
{
    // A key without a StripValue entry is formatted as a length.
    const StripValue *v = stripValue(key);
    const double n = s.number(key);
    if (v && v->kind == AdjustmentPanel::Kind::Count)
        return AdjustmentPanel::formatValue(n);
    return formatLength(n);
}

void repolish(QWidget *w)
{
    // Unpolishing and polishing again makes the style sheet re-read the dynamic "adjusting"
    // property; without it the highlight would not change.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

// A font shown in itself; raised while the mouse is over it.
class FontLabel : public LinkLabel
{
public:
    explicit FontLabel(QWidget *parent) : LinkLabel(QString(), parent)
    {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Plain);
        setLineWidth(1);
        setMargin(2);
        connect(this, &LinkLabel::entered, this, [this] { setFrameShadow(QFrame::Raised); });
        connect(this, &LinkLabel::left, this, [this] { setFrameShadow(QFrame::Plain); });
    }
};

} // namespace

StripSettingsPages::StripSettingsPages(QWidget *panelHost, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PcSettings"));
    auto *tabRows = new QWidget(this);
    tabRows->setObjectName(QStringLiteral("PageTabs"));
    m_tabGrid = new QGridLayout(tabRows);
    m_tabGrid->setContentsMargins(2, 2, 2, 0);
    m_tabGrid->setSpacing(1);
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("PageStack"));
    m_stack->setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(tabRows);
    outer->addWidget(m_stack, 1);
    // The button id is the page index that newPage registered, so the id can be passed on
    // directly.
    connect(m_tabs, &QButtonGroup::idClicked, this, &StripSettingsPages::setCurrentIndex);
    // Keeps the checked tab in step when the page changes from code, then forwards the index.
    connect(m_stack, &QStackedWidget::currentChanged, this, [this](int index) {
        if (QAbstractButton *b = m_tabs->button(index))
            b->setChecked(true);
        Q_EMIT currentChanged(index);
    });
    setStyleSheet(QStringLiteral(
        "QToolButton[pageTab=\"true\"] { border: 1px solid #a8a8a8; border-bottom-color: #c8c8c8;"
        " border-top-left-radius: 4px; border-top-right-radius: 4px; background: #dedede; padding: 3px 4px; }"
        "QToolButton[pageTab=\"true\"]:hover { background: #ececec; }"
        "QToolButton[pageTab=\"true\"]:checked { background: palette(window); font-weight: bold;"
        " border-color: #8a8a8a; border-bottom-color: palette(window); }"
        "QLabel[stripValue=\"true\"] { background: white; border: 1px solid #9a9a9a; padding: 1px 4px; }"
        "QLabel[stripValue=\"true\"]:disabled { background: #f0f0f0; color: #a0a0a0; border-color: #c8c8c8; }"
        "QLabel[adjusting=\"true\"] { background: #fff6b0; border: 2px solid #1a5fb4; padding: 0px 3px; }"
        "QLabel[stripLink=\"true\"] { color: #003c8f; text-decoration: underline; }"
        "QLabel[stripLink=\"true\"]:disabled { color: #a0a0a0; }"
        "QLabel[stripNote=\"true\"] { color: #505050; }"));

    // The panel lives on panelHost when one is given, otherwise on this widget.
    m_panel = new AdjustmentPanel(panelHost ? panelHost : this);
    m_panel->closeOnActivityIn(this);
    connect(m_panel, &AdjustmentPanel::valueApplied, this, [this](double value, const QString &text) {
        // Values arriving when no key is open are dropped.
        if (m_adjustKey.isEmpty())
            return;
        // The panel's own text is shown rather than reformatting the value.
        m_values.setNumber(m_adjustKey, value);
        if (LinkLabel *label = m_valueLabels.value(m_adjustKey))
            label->setText(text);
        Q_EMIT edited();
    });
    connect(m_panel, &AdjustmentPanel::closed, this, [this] {
        // Unmarks before clearing the key, because markAdjusting finds the label through
        // m_adjustKey.
        markAdjusting(false);
        m_adjustKey.clear();
    });
    // Switching pages closes any open panel.
    connect(this, &StripSettingsPages::currentChanged, this, [this] { closeAdjustment(); });

    // "Paper"
    {
        QWidget *page = newPage(QStringLiteral("Paper"));
        auto *grid = static_cast<QGridLayout *>(page->layout());
        auto *sizeCaption = new QLabel(QStringLiteral("Paper Size"), page);
        m_paperSize = new QComboBox(page);
        m_paperSize->setObjectName(QStringLiteral("CbPaperSize"));
        m_paperSize->addItems({QStringLiteral("Letter 8 1/2 x 11 in"), QStringLiteral("A4 210 x 297 mm"),
                               QStringLiteral("Custom")});
        // activated fires only on a user choice, so setting the index from code does not call
        // setPaperSize again.
        connect(m_paperSize, &QComboBox::activated, this, &StripSettingsPages::setPaperSize);
        grid->addWidget(sizeCaption, 0, 0);
        grid->addWidget(m_paperSize, 0, 1, 1, 2);
        int row = 1;
        // These two are collected so updateEnabling enables them only for Custom paper.
        for (const char *key : {"PaperWidth", "PaperHeight"}) {
            LinkLabel *v = addValue(grid, row++, key);
            m_paperSizeWidgets << v;
        }
        for (const char *key : {"StripWidth", "StripHeight", "StripCount", "PaperTop", "Col1Left", "BetweenStrips",
                                "Col2Left"})
            addValue(grid, row++, key);
        // Both the Col2Left value and its caption, found by the "Cap" name addValue gives it, are
        // disabled when one column is printed.
        m_betweenColumns << m_valueLabels.value(QStringLiteral("Col2Left"));
        for (QWidget *w : page->findChildren<QLabel *>(QStringLiteral("CapCol2Left")))
            m_betweenColumns << w;

        // addCheck parents the box to this widget; adding it to the grid moves it onto the page.
        QCheckBox *pre = addCheck("PreprintedPaper", QStringLiteral("Preprinted Strips"),
                                  QStringLiteral("Check to use preprinted paper - no image will be used"));
        grid->addWidget(pre, row, 0);
        // Shown only for preprinted paper, by updateEnabling.
        m_borderNote = note(QStringLiteral("Border will not print"));
        m_borderNote->setObjectName(QStringLiteral("LbBorderNote"));
        grid->addWidget(m_borderNote, row++, 1, 1, 2);
        grid->addWidget(addCheck("OneColumn", QStringLiteral("Single Column"),
                                 QStringLiteral("Check to print one column only")),
                        row++, 0, 1, 3);
        grid->addWidget(note(kOffCenterNote), row++, 0, 1, 3);
        grid->setRowStretch(row, 1);
    }

    // "1 Line Titles"
    {
        QWidget *page = newPage(QStringLiteral("1 Line Titles"));
        auto *grid = static_cast<QGridLayout *>(page->layout());
        int row = 0;
        for (const char *key : {"SA1TopLarge", "SA1TopSmall", "SB1TopLarge", "SB1TopSmall"})
            addValue(grid, row++, key);
        addFont(grid, row++, StripSettings::SFL);
        addFont(grid, row++, StripSettings::SFS);
        addValue(grid, row++, "SmallTitleNumber");
        grid->addWidget(note(QStringLiteral("Includes Quotes\nTitles longer than this value use Small Font")), row++,
                        0, 1, 3);
        addJustify(grid, row++, "SongJustify", QStringLiteral("Alignment"));
        grid->addWidget(addCheck("OneLineQuotes", QStringLiteral("Quotes Around Title")), row++, 0, 1, 3);
        addValue(grid, row++, "SongWidth");
        addValue(grid, row++, "SongLeft");
        auto *set = new QPushButton(QStringLiteral("Set to Strip Width"), page);
        set->setObjectName(QStringLiteral("BtSongStripWidth"));
        set->setToolTip(QStringLiteral("Match Title Width to Strip Width"));
        // Copies StripWidth into SongWidth; the artist page's button does the same for
        // ArtistWidth.
        connect(set, &QPushButton::clicked, this, [this] { setToStripWidth(false); });
        grid->addWidget(set, row++, 0, 1, 2, Qt::AlignLeft);
        grid->addWidget(note(kOffCenterNote), row++, 0, 1, 3);
        grid->setRowStretch(row, 1);
    }

    // "Artist"
    {
        QWidget *page = newPage(QStringLiteral("Artist"));
        auto *grid = static_cast<QGridLayout *>(page->layout());
        int row = 0;
        addValue(grid, row++, "ArtistTopLarge");
        addValue(grid, row++, "ArtistTopSmall");
        addFont(grid, row++, StripSettings::AFL);
        addFont(grid, row++, StripSettings::AFS);
        addValue(grid, row++, "SmallArtistNumber");
        addJustify(grid, row++, "ArtistJustify", QStringLiteral("Alignment"));
        addValue(grid, row++, "ArtistWidth");
        addValue(grid, row++, "ArtistLeft");
        auto *set = new QPushButton(QStringLiteral("Set to Strip Width"), page);
        set->setObjectName(QStringLiteral("BtArtistStripWidth"));
        set->setToolTip(QStringLiteral("Match Artist Width to Strip Width"));
        connect(set, &QPushButton::clicked, this, [this] { setToStripWidth(true); });
        grid->addWidget(set, row++, 0, 1, 2, Qt::AlignLeft);
        grid->addWidget(note(kOffCenterNote), row++, 0, 1, 3);
        grid->setRowStretch(row, 1);
    }

    // "Info Lines"
    {
        QWidget *page = newPage(QStringLiteral("Info Lines"));
        auto *grid = static_cast<QGridLayout *>(page->layout());
        int row = 0;
        // addValue fills columns 0 and 1, leaving column 2 of the same row for the Print box.
        addValue(grid, row, "InfoATop");
        grid->addWidget(addCheck("PrintInfoA", QStringLiteral("Print")), row++, 2);
        addValue(grid, row, "InfoBTop");
        grid->addWidget(addCheck("PrintInfoB", QStringLiteral("Print")), row++, 2);
        addFont(grid, row++, StripSettings::INF);
        addJustify(grid, row++, "InfoAJustify", QStringLiteral("Side A - Alignment"));
        addJustify(grid, row++, "InfoBJustify", QStringLiteral("Side B - Alignment"));
        for (const char *key : {"InfoALeft", "InfoAWidth", "InfoBLeft", "InfoBWidth"})
            addValue(grid, row++, key);
        grid->addWidget(note(kOffCenterNote), row++, 0, 1, 3);
        grid->setRowStretch(row, 1);
    }

    // "2 Line Titles"
    {
        QWidget *page = newPage(QStringLiteral("2 Line Titles"));
        auto *grid = static_cast<QGridLayout *>(page->layout());
        int row = 0;
        for (const char *key : {"DA1Top", "DA2Top", "DB1Top", "DB2Top"})
            addValue(grid, row++, key);
        addFont(grid, row++, StripSettings::DLF);
        grid->addWidget(note(QStringLiteral("Uses the Single Line Title Alignment")), row++, 0, 1, 3);
        grid->setRowStretch(row, 1);
    }

    // "Superscript"
    {
        QWidget *page = newPage(QStringLiteral("Superscript"));
        auto *grid = static_cast<QGridLayout *>(page->layout());
        int row = 0;
        for (const char *key : {"PA1Top", "PA2Top", "PB1Top", "PB2Top"})
            addValue(grid, row++, key);
        addFont(grid, row++, StripSettings::PTF);
        addFont(grid, row++, StripSettings::PBF);
        grid->addWidget(addCheck("SuperQuotes", QStringLiteral("Quotes Around the Bottom Line")), row++, 0, 1, 3);
        grid->addWidget(note(QStringLiteral("The Superscript option is for\ntitle strips that have a small top\n"
                                            "line and larger bottom line.\n")),
                        row++, 0, 1, 3);
        grid->setRowStretch(row, 1);
    }

    // "Subscript"
    {
        QWidget *page = newPage(QStringLiteral("Subscript"));
        auto *grid = static_cast<QGridLayout *>(page->layout());
        int row = 0;
        for (const char *key : {"UA1Top", "UA2Top", "UB1Top", "UB2Top"})
            addValue(grid, row++, key);
        addFont(grid, row++, StripSettings::UTF);
        addFont(grid, row++, StripSettings::UBF);
        grid->addWidget(addCheck("SubQuotes", QStringLiteral("Quotes Around the Top Line")), row++, 0, 1, 3);
        grid->addWidget(note(QStringLiteral("The Subscript option is for\ntitle strips that have a larger top\n"
                                            "line and smaller bottom line.\n")),
                        row++, 0, 1, 3);
        grid->setRowStretch(row, 1);
    }

    // "Graphics"
    {
        QWidget *page = newPage(QStringLiteral("Graphics"));
        auto *grid = static_cast<QGridLayout *>(page->layout());
        int row = 0;
        auto *caption = new QLabel(QStringLiteral("Title Strip Background"), page);
        m_imageName = new QLabel(page);
        m_imageName->setObjectName(QStringLiteral("LbStripImage"));
        m_imageName->setToolTip(QStringLiteral("The background picture of the print setting"));
        auto *change = new QPushButton(QStringLiteral("Change"), page);
        change->setObjectName(QStringLiteral("BtChangeImage"));
        change->setToolTip(QStringLiteral("Choose another background picture"));
        // The chosen file comes back through setBackground.
        connect(change, &QPushButton::clicked, this, &StripSettingsPages::changeBackgroundRequested);
        grid->addWidget(caption, row++, 0, 1, 3);
        grid->addWidget(m_imageName, row, 0, 1, 2);
        grid->addWidget(change, row++, 2);
        m_image = new QLabel(page);
        m_image->setObjectName(QStringLiteral("ImgStripImage"));
        m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Fixed at the 45 size; showPicture draws a 78 background as 300 x 50 inside it.
        m_image->setFixedSize(300, 100);
        grid->addWidget(m_image, row++, 0, 1, 3);
        grid->addWidget(addCheck("DefImage", QStringLiteral("Use Title Strip Setting Background")), row++, 0, 1, 3);
        grid->addWidget(addCheck("NoStars", QStringLiteral("Suppress stars from printing on all strips")), row++, 0,
                        1, 3);
        grid->setRowStretch(row, 1);
    }

    // Fills every control from the current m_values and m_pictures, which also sets the first
    // enabled state.
    setValues(m_values, m_pictures);
}

QWidget *StripSettingsPages::newPage(const QString &title)
{
    auto *page = new QWidget(m_stack);
    // Spaces are removed: "1 Line Titles" gives "Pg1LineTitles".
    page->setObjectName(QStringLiteral("Pg") + QString(title).remove(QLatin1Char(' ')));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(3, 1);
    const int index = m_stack->addWidget(page);
    auto *tab = new QToolButton(this);
    tab->setObjectName(QStringLiteral("Tab") + QString(title).remove(QLatin1Char(' ')));
    tab->setText(title);
    tab->setCheckable(true);
    tab->setProperty("pageTab", true);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tab->setFocusPolicy(Qt::TabFocus);
    m_tabs->addButton(tab, index);
    // Four tabs per row: page 5 goes to row 1, column 1.
    m_tabGrid->addWidget(tab, index / 4, index % 4);
    // The tab joins m_tabs only after its page is in the stack, so the first tab is checked here
    // directly.
    if (index == 0)
        tab->setChecked(true);
    return page;
}

int StripSettingsPages::count() const
{
    return m_stack->count();
}

int StripSettingsPages::currentIndex() const
{
    return m_stack->currentIndex();
}

void StripSettingsPages::setCurrentIndex(int index)
{
    m_stack->setCurrentIndex(index);
}

QWidget *StripSettingsPages::widget(int index) const
{
    return m_stack->widget(index);
}

QString StripSettingsPages::tabText(int index) const
{
    QAbstractButton *b = m_tabs->button(index);
    return b ? b->text() : QString();
}

LinkLabel *StripSettingsPages::addValue(QGridLayout *grid, int row, const char *key, int column)
{
    const QString name = QLatin1String(key);
    const StripValue *v = stripValue(name);
    // A key without a StripValue entry uses the key itself as caption and tooltip.
    const QString hint = v ? v->hint : name;
    QWidget *page = grid->parentWidget();
    auto *caption = new QLabel(hint, page);
    caption->setObjectName(QStringLiteral("Cap") + name);
    auto *label = new LinkLabel(QString(), page);
    label->setObjectName(QStringLiteral("Lb") + name);
    // Selects the stripValue rules of the style sheet.
    label->setProperty("stripValue", true);
    label->setToolTip(hint);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(58);
    label->setFocusPolicy(Qt::StrongFocus);
    connect(label, &LinkLabel::clicked, this, [this, name] { openAdjustment(name); });
    grid->addWidget(caption, row, column);
    grid->addWidget(label, row, column + 1, Qt::AlignLeft);
    m_valueLabels.insert(name, label);
    // Caption and value both go to m_bSide so the whole row greys out for a 78 setting.
    if (isSideB(name))
        m_bSide << caption << label;
    return label;
}

LinkLabel *StripSettingsPages::addFont(QGridLayout *grid, int row, StripSettings::FontId id, int column)
{
    QWidget *page = grid->parentWidget();
    auto *label = new FontLabel(page);
    label->setObjectName(QStringLiteral("LbFont") + StripSettings::fontPrefix(id));
    label->setText(fontCaption(id));
    connect(label, &LinkLabel::clicked, this, [this, id] { editFont(id); });
    grid->addWidget(label, row, column, 1, 3, Qt::AlignLeft);
    // Indexed by FontId; showFont reads this array for every id, so each of the ten fonts needs an
    // addFont, which the pages provide.
    m_fontLabels[id] = label;
    return label;
}

LinkLabel *StripSettingsPages::addJustify(QGridLayout *grid, int row, const char *key, const QString &captionText,
                                          int column)
{
    const QString name = QLatin1String(key);
    QWidget *page = grid->parentWidget();
    auto *caption = new QLabel(captionText, page);
    caption->setObjectName(QStringLiteral("Cap") + name);
    auto *label = new LinkLabel(QString(), page);
    label->setObjectName(QStringLiteral("Lb") + name);
    label->setProperty("stripLink", true);
    label->setToolTip(QStringLiteral("Click to choose the alignment"));
    connect(label, &LinkLabel::clicked, this, [this, name] { chooseJustify(name); });
    grid->addWidget(caption, row, column);
    grid->addWidget(label, row, column + 1, Qt::AlignLeft);
    m_justifyLabels.insert(name, label);
    if (isSideB(name))
        m_bSide << caption << label;
    return label;
}

QCheckBox *StripSettingsPages::addCheck(const char *key, const QString &text, const QString &hint)
{
    const QString name = QLatin1String(key);
    auto *box = new QCheckBox(text, this);
    box->setObjectName(QStringLiteral("Cb") + name);
    if (!hint.isEmpty())
        box->setToolTip(hint);
    connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
        // Refills from code set m_filling, so they neither change m_values nor emit edited.
        if (m_filling)
            return;
        closeAdjustment();
        m_values.*checkField(name) = on;
        // A change of OneColumn or PreprintedPaper alters what is enabled, so enabling is
        // recomputed on every toggle.
        updateEnabling();
        Q_EMIT edited();
    });
    m_checks.insert(name, box);
    if (isSideB(name))
        m_bSide << box;
    return box;
}

QLabel *StripSettingsPages::note(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setProperty("stripNote", true);
    label->setWordWrap(false);
    return label;
}

QString StripSettingsPages::fontCaption(StripSettings::FontId id)
{
    // The order must follow FontId: SFL, SFS, AFL, AFS, DLF, INF, PTF, PBF, UTF, UBF.
    static const char *const captions[StripSettings::FontCount] = {
        "Large Single Line", "Small Single Line", "Large Artist",           "Small Artist",
        "Two Line Titles",   "Info Line",         "Superscript (Top) Font", "Title (Bottom) Font",
        "Title (Top) Font",  "Subscript (Bottom) Font"};
    return QLatin1String(captions[id]);
}

QString StripSettingsPages::fontDialogTitle(StripSettings::FontId id)
{
    static const char *const titles[StripSettings::FontCount] = {
        "One Line Title - Large Font", "One Line Title - Small Font",  "Artist - Large Font",
        "Artist - Small Font",         "Two Line Title Font",          "Info Line - Font",
        "Superscript Top Line Font",   "Superscript Bottom Line Font", "Subscript Top Line Font",
        "Subscript Bottom Line Font"};
    return QLatin1String(titles[id]);
}

QString StripSettingsPages::fontHint(StripSettings::FontId id, const StripFont &font)
{
    const QString hint = font.name + QStringLiteral(" - ") + QString::number(font.size);
    // Only the two-line font gets the prefix: "Arial - 10" becomes "Font: Arial - 10".
    return id == StripSettings::DLF ? QStringLiteral("Font: ") + hint : hint;
}

QString StripSettingsPages::justifyText(int justify)
{
    switch (justify) {
    case 1: return QStringLiteral("Left");
    case 2: return QStringLiteral("Right");
    // Every value other than 1 or 2, including out-of-range ones, reads as Center.
    default: return QStringLiteral("Center");
    }
}

void StripSettingsPages::setValues(const StripSettings &s, const StripPictures &pictures)
{
    // Closing first keeps an open panel from writing its old key into the new values.
    closeAdjustment();
    m_filling = true;
    m_values = s;
    m_pictures = pictures;
    for (auto it = m_valueLabels.cbegin(); it != m_valueLabels.cend(); ++it)
        it.value()->setText(valueText(s, it.key()));
    for (auto it = m_justifyLabels.cbegin(); it != m_justifyLabels.cend(); ++it)
        it.value()->setText(justifyText(s.*justifyField(it.key())));
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        it.value()->setChecked(s.*checkField(it.key()));
    for (int i = 0; i < StripSettings::FontCount; ++i)
        showFont(StripSettings::FontId(i));
    // Only the shown choice is clamped; m_values keeps the loaded index.
    m_paperSize->setCurrentIndex(qBound(0, s.PaperSizeIndex, 2));
    showPicture();
    // Cleared before updateEnabling so later user toggles are handled again.
    m_filling = false;
    updateEnabling();
}

void StripSettingsPages::syncLayout(const StripSettings &laidOut)
{
    // Only OneColumn is taken over from the laid-out setting; the check box is updated with
    // m_filling set so it emits no edit.
    if (laidOut.OneColumn != m_values.OneColumn) {
        m_values.OneColumn = laidOut.OneColumn;
        m_filling = true;
        m_checks.value(QStringLiteral("OneColumn"))->setChecked(laidOut.OneColumn);
        m_filling = false;
    }
    updateEnabling();
}

void StripSettingsPages::updateEnabling()
{
    const bool custom = m_values.PaperSizeIndex == 2;
    for (QWidget *w : std::as_const(m_paperSizeWidgets))
        w->setEnabled(custom);
    // Single Column can only be switched on paper at least kMinTwoColumnPaperWidth wide.
    m_checks.value(QStringLiteral("OneColumn"))->setEnabled(m_values.PaperWidth >= kMinTwoColumnPaperWidth);
    for (QWidget *w : std::as_const(m_betweenColumns))
        w->setEnabled(!m_values.OneColumn);
    m_checks.value(QStringLiteral("DefImage"))->setEnabled(!m_values.PreprintedPaper);
    m_borderNote->setVisible(m_values.PreprintedPaper);
    // A 78 setting has no side B, so those controls are disabled.
    const bool sideB = !m_values.is78();
    for (QWidget *w : std::as_const(m_bSide))
        w->setEnabled(sideB);
}

void StripSettingsPages::showFont(StripSettings::FontId id)
{
    LinkLabel *label = m_fontLabels[id];
    const StripFont &f = m_values.font(id);
    // Drawn in its own font, but never so large that it pushes the page apart.
    QFont shown = f.toFont();
    // A 24-point font is drawn at 18 points; the tooltip still names the stored size.
    if (shown.pointSize() > kMaxShownFontSize)
        shown.setPointSize(kMaxShownFontSize);
    label->setFont(shown);
    QPalette pal = label->palette();
    // The text colour goes through the palette so the label shows the font's colour.
    pal.setColor(QPalette::WindowText, f.toColor());
    label->setPalette(pal);
    label->setToolTip(fontHint(id, f));
}

void StripSettingsPages::showPicture()
{
    m_imageName->setText(m_values.StripImage);
    const QSize box = m_values.is78() ? QSize(300, 50) : QSize(300, 100);
    const QImage image = m_pictures.settingBackground(m_values);
    // A null image clears the preview; others are stretched to 300 x 50 for 78 and 300 x 100 for
    // 45.
    m_image->setPixmap(image.isNull() ? QPixmap()
                                      : QPixmap::fromImage(image.scaled(box, Qt::IgnoreAspectRatio,
                                                                        Qt::SmoothTransformation)));
}

void StripSettingsPages::markAdjusting(bool on)
{
    // With no open key the lookup yields null and nothing is marked.
    if (LinkLabel *label = m_valueLabels.value(m_adjustKey)) {
        label->setProperty("adjusting", on);
        repolish(label);
    }
}

void StripSettingsPages::openAdjustment(const QString &key)
{
    const StripValue *v = stripValue(key);
    LinkLabel *label = m_valueLabels.value(key);
    // Disabled labels, such as side-B values on a 78 setting or paper sizes for Letter and A4,
    // open nothing.
    if (!v || !label || !label->isEnabled())
        return;
    // The old panel is dismissed before the new key is stored, so clearing on close affects only
    // the old key.
    closeAdjustment();
    m_adjustKey = key;
    // The range runs from 0 to the kind's default maximum, and the label's text is the starting
    // text.
    m_panel->setup(v->kind, v->hint, m_values.number(key), 0, AdjustmentPanel::defaultMaximum(v->kind),
                   label->text());
    // Read at each opening, so a colour changed in Preferences shows at once.
    m_panel->setColor(settings().prefs.adjPanelQColor());
    markAdjusting(true);
    m_panel->showBeside(label);
}

void StripSettingsPages::closeAdjustment()
{
    m_panel->dismiss();
}

void StripSettingsPages::editFont(StripSettings::FontId id)
{
    closeAdjustment();
    // Modal and on the stack, so the dialog is destroyed when exec returns.
    StripFontDialog dialog(m_values.font(id), fontDialogTitle(id), window());
    // Each Apply or OK writes at once; a later Cancel does not undo a font already applied.
    connect(&dialog, &StripFontDialog::applied, this, [this, id](const StripFont &f) { applyFont(id, f); });
    dialog.exec();
}

void StripSettingsPages::applyFont(StripSettings::FontId id, const StripFont &font)
{
    m_values.font(id) = font;
    showFont(id);
    Q_EMIT edited();
}

void StripSettingsPages::chooseJustify(const QString &key)
{
    LinkLabel *label = m_justifyLabels.value(key);
    if (!label || !label->isEnabled())
        return;
    closeAdjustment();
    QMenu menu(this);
    const int current = m_values.*justifyField(key);
    for (int j : {0, 1, 2}) {
        QAction *a = menu.addAction(justifyText(j));
        a->setCheckable(true);
        // An out-of-range stored value marks Center as current.
        a->setChecked(j == current || (j == 0 && (current < 0 || current > 2)));
        a->setData(j);
    }
    // The Cancel entry carries no data, so choosing it or closing the menu leaves the value
    // unchanged.
    menu.addAction(QStringLiteral("Cancel"));
    // The menu opens at the label's bottom left corner.
    QAction *chosen = menu.exec(label->mapToGlobal(QPoint(0, label->height())));
    if (chosen && chosen->data().isValid())
        setJustify(key, chosen->data().toInt());
}

void StripSettingsPages::setJustify(const QString &key, int justify)
{
    int StripSettings::*field = justifyField(key);
    if (!field)
        return;
    // Clamped to 0 to 2 before storing and showing.
    m_values.*field = qBound(0, justify, 2);
    m_justifyLabels.value(key)->setText(justifyText(m_values.*field));
    Q_EMIT edited();
}

void StripSettingsPages::setPaperSize(int index)
{
    closeAdjustment();
    // Letter and A4 overwrite width and height with their fixed sizes; Custom keeps the current
    // ones for editing.
    index = qBound(0, index, 2);
    m_values.PaperSizeIndex = index;
    if (index == 0) {
        m_values.PaperWidth = StripSettings::letterWidth;
        m_values.PaperHeight = StripSettings::letterHeight;
    } else if (index == 1) {
        m_values.PaperWidth = StripSettings::a4Width;
        m_values.PaperHeight = StripSettings::a4Height;
    }
    m_filling = true;
    m_paperSize->setCurrentIndex(index);
    m_filling = false;
    // The two labels are refreshed here since setValues does not run.
    for (const QString &key : {QStringLiteral("PaperWidth"), QStringLiteral("PaperHeight")})
        m_valueLabels.value(key)->setText(valueText(m_values, key));
    updateEnabling();
    Q_EMIT edited();
}

void StripSettingsPages::setToStripWidth(bool artist)
{
    closeAdjustment();
    const QString key = artist ? QStringLiteral("ArtistWidth") : QStringLiteral("SongWidth");
    // Written through setNumber by key, the same path the panel's edits take.
    m_values.setNumber(key, m_values.StripWidth);
    m_valueLabels.value(key)->setText(valueText(m_values, key));
    Q_EMIT edited();
}

void StripSettingsPages::setBackground(const QString &fileName)
{
    // Only the file name is stored; showPicture loads the picture through m_pictures.
    m_values.StripImage = fileName;
    showPicture();
    Q_EMIT edited();
}
