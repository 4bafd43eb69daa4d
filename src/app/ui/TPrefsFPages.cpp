// The four pages of the Preferences window.

#include "app/Database.h"
#include "app/Preferences.h"
#include "app/ui/PrefsBinder.h"
#include "app/ui/TPrefsF.h"
#include "platform/ui/LinkLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using PV = PreferenceValues;

// Stacks the given widgets in a titled box with a tight 3-pixel spacing; through the layout, the
// box becomes their parent.
QGroupBox *group(const QString &title, std::initializer_list<QWidget *> widgets)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(3);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return box;
}

// A muted explanation line placed under the controls it describes.
QLabel *noteLabel(const QString &text)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(QStringLiteral("color: #4a443e;"));
    return l;
}

// A bare page widget named with one of the page names the header lists, so a page can be found by
// its object name.
QWidget *page(const char *name)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(name));
    return w;
}

// A column layout with 8 pixels between groups; each page adds a final stretch so the groups stay
// at the top.
QVBoxLayout *column()
{
    auto *c = new QVBoxLayout;
    c->setSpacing(8);
    return c;
}

} // namespace

// Builds three equal columns of program options. Nearly every control comes from the binder and is
// tied to a PreferenceValues member through a pointer to member, so loading and storing need no
// code here. The colour and tab-stop links are the exceptions: they call methods of the window.
QWidget *TPrefsF::buildProgramPage()
{
    // The binder was created in the constructor before any page is built, so it can be used by
    // reference here.
    PrefsBinder &b = *m_binder;
    QWidget *p = page("PgProgPref");

    QVBoxLayout *left = column();
    left->addWidget(group(QStringLiteral("When Starting Stylano"),
                          {b.check(QStringLiteral("Open the Records Screen Immediately"), "OpenRecords", &PV::openRecords)}));
    left->addWidget(group(QStringLiteral("When Closing Stylano"),
                          {b.check(QStringLiteral("Show Backup Warning Message"), "BackupWarn", &PV::backupWarn)}));
    left->addWidget(group(QStringLiteral("When Closing Any Window"),
                          {b.check(QStringLiteral("Save Settings When a Window Closes"), "AutoSave", &PV::autoSave)}));
    left->addWidget(group(
        QStringLiteral("Title Strips Print Options"),
        {b.check(QStringLiteral("No Records Marked for Printing"), "NoStrips", &PV::noStrips),
         b.radios(QStringLiteral(" Print Order "), "TSPrintOrder",
                  {QStringLiteral("Title Strip Artist"), QStringLiteral("As Entered "), QStringLiteral("Artist and Title"),
                   QStringLiteral("Jukebox Slot")},
                  &PV::tsPrintOrder)}));
    left->addWidget(group(QStringLiteral("Editing Artists, Labels, Conditions, Styles"),
                          {b.check(QStringLiteral("Remove \"THE\" From Artist File Name"), "RemoveThe", &PV::removeThe)}));
    left->addStretch(1);

    QVBoxLayout *middle = column();
    middle->addWidget(group(
        QStringLiteral("Show Messages and Dialogs"),
        {b.check(QStringLiteral("Show Task Complete Message"), "TaskCompMsg", &PV::taskCompMsg),
         b.check(QStringLiteral("Show Task Confirmation Message"), "TaskConfMsg", &PV::taskConfMsg),
         b.check(QStringLiteral("After Title Strip Print Dialog"), "ShowAfterPrintDialog", &PV::showAfterPrintDialog),
         b.check(QStringLiteral("78 Record Print Options Dialog"), "Show78Side", &PV::show78Side),
         b.check(QStringLiteral("Sleeve Paste Dialog"), "ShowPaste", &PV::showPaste),
         b.check(QStringLiteral("Grid Print Message"), "ShowGridPrint", &PV::showGridPrint)}));
    middle->addWidget(group(QStringLiteral("Clearing Filter Explanation"),
                            {b.check(QStringLiteral("Show Pop Up Menu Filter Explanation"), "FilterExplain",
                                     &PV::filterExplain)}));
    middle->addWidget(group(QStringLiteral("Grid Options"),
                            {b.check(QStringLiteral("Use Complex Filter Dialog"), "FilterBuilder", &PV::filterBuilder)}));
    // A drop-down bound to incSearchReset. It has no caption of its own, so the group title and
    // the tooltip describe it.
    QComboBox *reset = b.choices("IncSearchReset",
                                 {QStringLiteral("Never"), QStringLiteral("5 seconds"), QStringLiteral("10 seconds"),
                                  QStringLiteral("20 seconds")},
                                 &PV::incSearchReset);
    reset->setToolTip(QStringLiteral("Grid incremental search reset time"));
    middle->addWidget(group(QStringLiteral("Grid Search Reset"), {reset}));
    middle->addStretch(1);

    QVBoxLayout *right = column();
    QGroupBox *currency = b.radios(QStringLiteral("Currency Symbol"), "CurrencySymbol",
                                   {QStringLiteral("US Dollar ($)"), QStringLiteral("Euro (\u20ac)"),
                                    QStringLiteral("English Pound (\u00a3)")},
                                   &PV::currencySymbol);
    // The radios make a button group inside the returned box. A click in it refreshes the currency
    // prefix or suffix on the defaults page's cost and value boxes at once.
    connect(currency->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, [this] { showCurrency(); });
    right->addWidget(group(QStringLiteral("Record Data Options"), {currency}));
    right->addWidget(group(QStringLiteral("Simple Grid List Options"),
                           {b.check(QStringLiteral("Frame Around Each Line"), "GridPrintFrame", &PV::gridPrintFrame),
                            b.radios(QStringLiteral("Paper Size"), "GridPrintPaper",
                                     {QStringLiteral("Letter (8.5 x 11)"), QStringLiteral("A4 (8.3 x 11.7)")},
                                     &PV::gridPrintPaper),
                            noteLabel(QStringLiteral("For Simple Grid List on Records screen"))}));
    // Kept in a member because showAdjPanelColor paints this label with the current colour; the
    // constructor calls that method after the pages are built.
    m_colorLabel = link(QStringLiteral("Current Color Shown, Click to Change"), "LbAdjPanelColor",
                        QStringLiteral("Colour of the adjustment panels"));
    m_colorLabel->setAlignment(Qt::AlignCenter);
    m_colorLabel->setMinimumHeight(34);
    connect(m_colorLabel, &LinkLabel::clicked, this, &TPrefsF::changeAdjPanelColor);
    right->addWidget(group(QStringLiteral("Adjustment Panel Color"), {m_colorLabel}));
    LinkLabel *tabs = link(QStringLiteral("Modify the Tab Stops & Uppercase Settings"), "LbTabStops");
    connect(tabs, &LinkLabel::clicked, this, &TPrefsF::editTabStops);
    // The doubled ampersand shows one ampersand in the title rather than marking a shortcut.
    right->addWidget(group(QStringLiteral("Tab Stops && Upper Case Settings"), {tabs}));
    right->addStretch(1);

    auto *layout = new QHBoxLayout(p);
    layout->setSpacing(12);
    layout->addLayout(left, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(right, 1);
    return p;
}

// Builds the new-record defaults. The left side holds the title strip options, the speed, four
// lookup lists, and cost and value; the right side holds numbering, the adding options and the
// access token. The two sides split the width 3 to 2.
QWidget *TPrefsF::buildDefaultsPage()
{
    PrefsBinder &b = *m_binder;
    QWidget *p = page("PgDefaults");
    // Without a connection the handle is invalid, so the lookup lists below are built empty.
    const QSqlDatabase db = Database::isConnected() ? Database::connection() : QSqlDatabase();

    QSpinBox *copies = b.count("DefCopies", 1, 20, &PV::defCopies);
    copies->setToolTip(QStringLiteral("Title strip print copies - 1 to 20"));
    auto *copiesRow = new QWidget;
    auto *copiesLayout = new QHBoxLayout(copiesRow);
    copiesLayout->setContentsMargins(0, 0, 0, 0);
    copiesLayout->addWidget(new QLabel(QStringLiteral("Print Copies")));
    copiesLayout->addWidget(copies);
    copiesLayout->addStretch(1);
    QGroupBox *strips = group(QStringLiteral("Title Strips"),
                              {b.check(QStringLiteral("Mark New Records for Printing"), "PrintNew", &PV::printNew),
                               copiesRow,
                               b.check(QStringLiteral("Print Stars Around Artist"), "AddStar", &PV::addStar),
                               b.check(QStringLiteral("Create Title Strip Artist"), "AutoStripArtist",
                                       &PV::autoStripArtist)});
    QGroupBox *rpm = b.radios(QStringLiteral("RPM"), "DefRPM",
                              {QStringLiteral("45"), QStringLiteral("78"), QStringLiteral("33")}, &PV::defRPM, 3);

    // Location, label, style and condition: a list, its "Add Default" box
    // and, but for the location, a link that empties the default.
    auto *lists = new QGroupBox;
    auto *grid = new QGridLayout(lists);
    grid->setVerticalSpacing(4);
    // One row per lookup holds the caption, the binder key, the list to fill from, the text
    // member, the add box's key and member, and the clear link's name. Pointers to members let a
    // single loop build all four rows.
    struct Lookup {
        const char *caption;
        const char *key;
        Preferences::LookupList list;
        QString PV::*value;
        const char *addKey;
        bool PV::*add;
        const char *clear;
    };
    using L = Preferences::LookupList;
    // Location has a null clear name, so it gets no Clear link; the other three rows do.
    const Lookup lookups[] = {
        {"Location", "Location", L::Locations, &PV::location, "AddLoc", &PV::addLoc, nullptr},
        {"Label", "DefLabel", L::Labels, &PV::defLabel, "AddLabel", &PV::addLabel, "LbClearLabel"},
        {"Style", "DefStyle", L::Styles, &PV::defStyle, "AddStyle", &PV::addStyle, "LbClearStyle"},
        {"Condition", "DefCondition", L::Conditions, &PV::defCondition, "AddCondition", &PV::addCondition,
         "LbClearCondition"},
    };
    int row = 0;
    for (const Lookup &l : lookups) {
        // Fills the drop-down with that list's values from the database, or with nothing when
        // there is no database.
        const QStringList values = db.isValid() ? Preferences::lookupValues(db, l.list) : QStringList();
        // Passes the list's length limit to the binder along with the values.
        QComboBox *combo = b.lookup(l.key, values, Preferences::lookupMaxLength(l.list), l.value);
        combo->setMinimumWidth(190);
        auto *caption = new QLabel(QLatin1String(l.caption));
        caption->setBuddy(combo);
        grid->addWidget(caption, row, 0);
        grid->addWidget(combo, row, 1);
        grid->addWidget(b.check(QStringLiteral("Add Default to New Records"), l.addKey, l.add), row, 2);
        if (l.clear) {
            LinkLabel *clear = link(QStringLiteral("Clear"), l.clear, QStringLiteral("Clear the default value"));
            // Only the combo's edit text is emptied here; m_prefs itself is not touched.
            connect(clear, &LinkLabel::clicked, this, [combo] { combo->setEditText(QString()); });
            grid->addWidget(clear, row, 3);
        }
        ++row;
    }
    // Only the drop-down column widens with the box.
    grid->setColumnStretch(1, 1);

    // Kept in members because showCurrency sets their prefix or suffix. Both are built with the
    // same range and step.
    m_cost = b.number("DefCost", 0, 1000, 0.1, 2, &PV::defCost);
    m_value = b.number("DefValue", 0, 1000, 0.1, 2, &PV::defValue);
    for (QDoubleSpinBox *spin : {m_cost, m_value})
        spin->setMinimumWidth(110);
    auto *money = new QGroupBox(QStringLiteral("Cost and Value"));
    auto *moneyLayout = new QGridLayout(money);
    moneyLayout->addWidget(new QLabel(QStringLiteral("Cost")), 0, 0);
    moneyLayout->addWidget(m_cost, 0, 1);
    moneyLayout->addWidget(new QLabel(QStringLiteral("Value")), 1, 0);
    moneyLayout->addWidget(m_value, 1, 1);
    // One check box spans both rows and covers cost and value together.
    moneyLayout->addWidget(b.check(QStringLiteral("Add Default to New Records"), "AddCost", &PV::addCost), 0, 2, 2, 1);
    moneyLayout->setColumnStretch(2, 1);

    auto *defaults = new QGroupBox(QStringLiteral("New Record Defaults"));
    auto *defaultsLayout = new QGridLayout(defaults);
    defaultsLayout->setSpacing(8);
    defaultsLayout->addWidget(strips, 0, 0);
    // The speed radios align to the top, beside the taller strip box.
    defaultsLayout->addWidget(rpm, 0, 1, Qt::AlignTop);
    defaultsLayout->addWidget(lists, 1, 0, 1, 2);
    defaultsLayout->addWidget(money, 2, 0, 1, 2);
    defaultsLayout->setColumnStretch(0, 1);
    defaultsLayout->setColumnStretch(1, 1);

    QVBoxLayout *right = column();
    right->addWidget(group(QStringLiteral("Record Numbering"),
                           {b.check(QStringLiteral("Number records sequentially"), "AutoNumber", &PV::autoNumber),
                            noteLabel(QStringLiteral("Record numbers are created in sequential\n"
                                                     "order after the highest existing record number"))}));
    right->addWidget(group(QStringLiteral("When Adding A New Record"),
                           {b.check(QStringLiteral("Check for Duplicates"), "DupeCheck", &PV::dupeCheck),
                            b.check(QStringLiteral("Open the Discogs Paste Window"), "OpenDiscogs", &PV::openDiscogs),
                            b.check(QStringLiteral("Open the Discogs Look-Up Window"), "OpenDiscogsLookUp",
                                    &PV::openDiscogsLookUp),
                            b.check(QStringLiteral("Fill B Side Year with A Side Year"), "FillYear", &PV::fillYear)}));
    right->addWidget(b.radios(QStringLiteral("Capitalize Discogs Import and Pasting"), "DiscogsCaps",
                              {QStringLiteral("Artist and Songs"), QStringLiteral("All Text Items"),
                               QStringLiteral("Song Titles"), QStringLiteral("None")},
                              &PV::discogsCaps));
    // The token is a password: shown masked, kept in SLX6.ini only.
    QLineEdit *token = b.text("DiscogsToken", 100, &PV::discogsToken);
    token->setEchoMode(QLineEdit::Password);
    token->setToolTip(QString());
    right->addWidget(group(QStringLiteral("Discogs Personal Access Token"),
                           {token, noteLabel(QStringLiteral("Optional; needed for catalog number searches\n"
                                                            "and private collections. Sent only to Discogs."))}));
    right->addStretch(1);

    auto *layout = new QHBoxLayout(p);
    layout->setSpacing(12);
    auto *leftColumn = column();
    leftColumn->addWidget(defaults);
    leftColumn->addStretch(1);
    // The left column takes three parts of the spare width and the right column takes two.
    layout->addLayout(leftColumn, 3);
    layout->addLayout(right, 2);
    return p;
}

// Builds the custom field page. Each name link is empty when built; the constructor fills it from
// the copied names after the load, and a click renames the field through changeCustomName. The
// default value editors come from the binder, as on the other pages.
QWidget *TPrefsF::buildCustomPage()
{
    PrefsBinder &b = *m_binder;
    QWidget *p = page("PgCustom");

    // One box per kind: a "Name" label the user clicks to rename the field
    // and the default value's editor.
    struct Field {
        const char *label;
        const char *hint;
        QWidget *editor;
    };
    // Row 0 holds the bold headings, so the fields start at row 1. Each link is also recorded in
    // m_customLabels so the constructor can fill it in.
    auto fieldGroup = [this](const QString &title, const QList<Field> &fields) {
        auto *box = new QGroupBox(title);
        auto *grid = new QGridLayout(box);
        grid->setVerticalSpacing(4);
        auto *name = new QLabel(QStringLiteral("Name"));
        auto *value = new QLabel(QStringLiteral("Default Value"));
        for (QLabel *h : {name, value})
            h->setStyleSheet(QStringLiteral("font-weight: bold;"));
        grid->addWidget(name, 0, 0);
        grid->addWidget(value, 0, 1);
        int row = 1;
        for (const Field &f : fields) {
            // The hint becomes the tooltip, which changeCustomName uses as the prompt title.
            LinkLabel *label = link(QString(), f.label, QLatin1String(f.hint));
            label->setMinimumWidth(150);
            // The label is captured by pointer, so the handler knows which field to rename.
            connect(label, &LinkLabel::clicked, this, [this, label] { changeCustomName(label); });
            m_customLabels << label;
            grid->addWidget(label, row, 0);
            grid->addWidget(f.editor, row, 1);
            ++row;
        }
        grid->setColumnStretch(1, 1);
        return box;
    };

    // All true/false defaults are check boxes with the same caption.
    auto trueBox = [&b](const char *key, bool PV::*member) {
        return b.check(QStringLiteral("True if checked"), key, member);
    };
    QGroupBox *texts = fieldGroup(QStringLiteral("Custom Text Fields"),
                                  {{"LbCustS1", "Custom Text #1", b.text("CustS1", 60, &PV::custS1)},
                                   {"LbCustS2", "Custom Text #2", b.text("CustS2", 60, &PV::custS2)},
                                   {"LbCustS3", "Custom Text #3", b.text("CustS3", 60, &PV::custS3)}});
    QGroupBox *numbers = fieldGroup(QStringLiteral("Custom Numeric Fields"),
                                    {{"LbCustN1", "Custom Number #1", b.number("CustN1", 0, 1000, 1, 2, &PV::custN1)},
                                     {"LbCustN2", "Custom Number #2", b.number("CustN2", 0, 1000, 1, 2, &PV::custN2)},
                                     {"LbCustN3", "Custom Number #3", b.number("CustN3", 0, 10000, 1, 2, &PV::custN3)}});
    QGroupBox *logicals = fieldGroup(QStringLiteral("CustomTrue/False Fields"),
                                     {{"LbCustL1", "Custom True/False #1", trueBox("CustL1", &PV::custL1)},
                                      {"LbCustL2", "Custom True/False #2", trueBox("CustL2", &PV::custL2)}});
    QGroupBox *dates = fieldGroup(QStringLiteral("Custom Date Fields"),
                                  {{"LbCustD1", "Custom Date #1", b.date("CustD1", &PV::custD1)},
                                   {"LbCustD2", "Custom Date #2", b.date("CustD2", &PV::custD2)}});

    auto *intro = new QLabel(QStringLiteral("Custom Fields are for optional information about your records.\n"
                                            "Name the field and set the default values for the custom fields below.\n"
                                            "Click a Name label to change the field name.\n"));
    intro->setObjectName(QStringLiteral("LbCustomNote"));

    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    grid->addWidget(texts, 0, 0);
    grid->addWidget(numbers, 0, 1);
    // Top alignment keeps the shorter true/false and date boxes from stretching to the height of
    // their row.
    grid->addWidget(logicals, 1, 0, Qt::AlignTop);
    grid->addWidget(dates, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(p);
    layout->addWidget(intro);
    layout->addLayout(grid);
    // One check box covers all custom defaults, unlike the per-row boxes on the defaults page.
    layout->addWidget(b.check(QStringLiteral("Add Default Values to New Records"), "AddCustom", &PV::addCustom));
    layout->addStretch(1);
    return p;
}

// Builds the default pictures page: previews of the 45 and 78 backgrounds on the left, and the
// star with its padding on the right.
QWidget *TPrefsF::buildGraphicsPage()
{
    PrefsBinder &b = *m_binder;
    QWidget *p = page("PgDefGrafx");
    using Preferences::ImageTarget;

    // A picture, its file name and the "Change" and "Assign ..." links.
    auto pictureGroup = [this](const QString &title, QLabel *&box, QSize size, const char *boxName, QLabel *&name,
                               const char *nameLabel, const char *changeName, const char *assignName,
                               const QString &assignText) {
        auto *group = new QGroupBox(title);
        box = new QLabel;
        box->setObjectName(QLatin1String(boxName));
        // Two extra pixels allow for the 1-pixel border on each side, and showPicture subtracts
        // them again: a 300x100 preview gets a 302x102 box.
        box->setFixedSize(size + QSize(2, 2));
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #b8b0a4; color: gray; }"));
        name = new QLabel;
        name->setObjectName(QLatin1String(nameLabel));
        LinkLabel *change = link(QStringLiteral("Change"), changeName, QStringLiteral("Choose another picture"));
        LinkLabel *assign = link(assignText, assignName);
        auto *line = new QHBoxLayout;
        line->addWidget(name, 1);
        line->addWidget(change);
        auto *layout = new QVBoxLayout(group);
        layout->addWidget(box);
        layout->addLayout(line);
        layout->addWidget(assign);
        return std::tuple{group, change, assign};
    };

    auto [g45, change45, assign45] =
        pictureGroup(QStringLiteral("45 Background Image"), m_image45, {300, 100}, "ImgDef45Image", m_name45,
                     "LbDef45Image", "LbChange45", "LbAssign45", QStringLiteral("Assign this image to all 45 records"));
    auto [g78, change78, assign78] =
        pictureGroup(QStringLiteral("78 Background Image"), m_image78, {300, 50}, "ImgDef78Image", m_name78,
                     "LbDef78Image", "LbChange78", "LbAssign78", QStringLiteral("Assign this image to all 78 records"));
    auto [gStar, changeStarLink, assignStar] =
        pictureGroup(QStringLiteral("Star Image"), m_imageStar, {73, 72}, "ImgDefStarImage", m_nameStar,
                     "LbDefStarImage", "LbChangeStar", "LbAssignStar", QStringLiteral("Assign this image to all records"));
    // Change opens the matching picker and refreshes the previews. Assign passes the file shown
    // now, saved or not, to AssignDefaultImage for its target.
    connect(change45, &LinkLabel::clicked, this, [this] { changeBackground(false); });
    connect(change78, &LinkLabel::clicked, this, [this] { changeBackground(true); });
    connect(changeStarLink, &LinkLabel::clicked, this, &TPrefsF::changeStar);
    connect(assign45, &LinkLabel::clicked, this, [this] { assignImage(ImageTarget::Backgrounds45); });
    connect(assign78, &LinkLabel::clicked, this, [this] { assignImage(ImageTarget::Backgrounds78); });
    connect(assignStar, &LinkLabel::clicked, this, [this] { assignImage(ImageTarget::Stars); });

    // Star padding between 0 and 0.2 inches, with the unit label placed beside the box.
    QDoubleSpinBox *pad = b.number("StarPad", 0, 0.2, 0.01, 2, &PV::starPad);
    auto *padRow = new QWidget;
    auto *padLayout = new QHBoxLayout(padRow);
    padLayout->setContentsMargins(0, 0, 0, 0);
    padLayout->addWidget(pad);
    padLayout->addWidget(new QLabel(QStringLiteral("inches")));
    padLayout->addStretch(1);
    QGroupBox *padding = group(QStringLiteral("Auto Position Star Padding"),
                               {padRow, noteLabel(QStringLiteral("Space between star and artist name\n"
                                                                 "on title strips when Auto-Position used.\n"))});

    auto *left = column();
    left->addWidget(g45);
    left->addWidget(g78);
    left->addStretch(1);
    auto *right = column();
    right->addWidget(gStar);
    right->addWidget(padding);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(p);
    layout->setSpacing(12);
    layout->addLayout(left);
    layout->addLayout(right);
    // The trailing stretch keeps both columns at their natural width, pushed to the left.
    layout->addStretch(1);
    return p;
}
