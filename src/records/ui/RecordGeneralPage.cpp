/*
 * Builds the General page as four rows of group boxes, side A on the left and side B on the right.
 * Most editors are created through line() and lookup(), which bind them to record columns in
 * RecordEditors. The artist boxes are registered and loaded there but are not written to the row
 * by this page; their leaving is reported by artistBoxLeft. Speed and record number are flat
 * buttons whose clicks are reported by signals, and the window calls the show and set methods to
 * change the page's look when the settings change. The page must be built before the tab order is
 * set, since setTabOrder uses buttons made in buildLocation and buildFunctions.
 */
#include "records/ui/RecordGeneralPage.h"

#include "app/Settings.h"
#include "platform/DataSet.h"
#include "records/InfoFields.h"
#include "platform/ui/LinkLabel.h"
#include "records/ui/RecordEditors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// A caption whose buddy is the editor, so an '&' shortcut in its text would focus that editor.
QLabel *caption(const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// An editable look-up box that completes inline and ignores case while typing.
QComboBox *lookupBox(const char *name)
{
    auto *c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the list; new values are added elsewhere,
    // when the record is saved.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // The completion ignores case, which is why RecordEditors::keepTyped puts the typed spelling
    // back when the box is left.
    c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

// A value changed through its own dialog: a click, or Space or Enter once
// Tab has reached it, opens the dialog.
QPushButton *clickableValue(const char *name, const QString &hint)
{
    auto *b = new QPushButton;
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // StrongFocus lets Tab land on the button, so Space or Enter can press it.
    b->setFocusPolicy(Qt::StrongFocus);
    // Without autoDefault the focused button does not become the default button that catches
    // Enter.
    b->setAutoDefault(false);
    return b;
}

} // namespace

RecordGeneralPage::RecordGeneralPage(RecordEditors &editors, QWidget *parent)
    : QWidget(parent), m_editors(editors)
{
    setObjectName(QStringLiteral("PgBasic"));
    // Rows: 0 the two title strips, 1 record details and location, 2 the two side details, 3 the
    // functions row across both columns; row 4 takes all extra height.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(buildSide(true), 0, 0);
    grid->addWidget(buildSide(false), 0, 1);
    grid->addWidget(buildDetails(), 1, 0);
    grid->addWidget(buildLocation(), 1, 1);
    grid->addWidget(buildSideDetails(true), 2, 0);
    grid->addWidget(buildSideDetails(false), 2, 1);
    grid->addWidget(buildFunctions(), 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    // Equal stretch gives both columns half of the width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The speed and the record number are reached by Tab after the page's
    // Save button, out of the way of typing a record.
    setTabOrder(m_tabSave, m_rpm);
    // m_tabSave, m_rpm and m_recNum must already exist, so this comes after the build calls.
    setTabOrder(m_rpm, m_recNum);
}

QLineEdit *RecordGeneralPage::line(const char *name, const QString &column, const QString &hint)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    // An empty hint leaves the tool tip unset.
    if (!hint.isEmpty())
        e->setToolTip(hint);
    m_editors.bindLine(e, column);
    return e;
}

QComboBox *RecordGeneralPage::lookup(const char *name, const QString &column, int list)
{
    QComboBox *combo = lookupBox(name);
    // The list comes in as an int and is cast back to LookupList for the binding.
    m_editors.bindLookup(combo, column, LookupList(list));
    return combo;
}

// The title strip entry of one side: artist, two song lines, script.
QWidget *RecordGeneralPage::buildSide(bool a)
{
    // Builds one side; column names take the side letter, e.g. side A gives "TITLEA1" and
    // "TITLEA2".
    auto *g = new QGroupBox(a ? QStringLiteral("A Side Title Strip Artist Name and Song Title")
                              : QStringLiteral("B Side Title Strip Artist Name and Song Title"));
    g->setObjectName(a ? QStringLiteral("GbSideA") : QStringLiteral("GbSideB"));
    auto *l = new QGridLayout(g);
    QComboBox *art = lookupBox(a ? "EdArtA" : "EdArtB");
    art->setToolTip(a ? QStringLiteral("Title strip artist name - A Side") : QStringLiteral("Title strip artist name - B Side"));
    art->setMaxVisibleItems(20);
    (a ? m_artA : m_artB) = art;
    const QString column = a ? QStringLiteral("ARTISTA") : QStringLiteral("ARTISTB");
    // Registered by hand rather than bound, so the box can be reached by column through editorOf
    // without a textEdited write-back.
    m_editors.registerEditor(column, art);
    m_editors.addArtistBox(art);
    m_editors.watchKeys(art);
    // Both the combo box and its line edit are watched, so keys reach the watcher whichever of
    // them has focus.
    m_editors.watchKeys(art->lineEdit());
    m_editors.addLoader([this, art, column] {
        art->setCurrentText(m_editors.record().string(column));
        art->lineEdit()->setCursorPosition(0);
        // Clearing "typedText" on load keeps keepTyped from restoring text from a previous record.
        art->lineEdit()->setProperty("typedText", QVariant());
    });
    connect(art, &QComboBox::activated, this, [this, art] {
        // As in RecordEditors::bindLookup, a case-only respelling when leaving is undone and no
        // signal is sent.
        if (m_editors.keepTyped(art))
            return;
        art->lineEdit()->setProperty("typedText", art->currentText()); // picked from the list
        Q_EMIT artistBoxLeft();
    });
    // Leaving the box reports artistBoxLeft directly; writing the artist into the row is left to
    // whoever handles that signal.
    connect(art->lineEdit(), &QLineEdit::editingFinished, this, &RecordGeneralPage::artistBoxLeft);
    // Typing here applies upper case and remembers the typed text, but writes nothing to the row.
    connect(art->lineEdit(), &QLineEdit::textEdited, this, [art] {
        RecordEditors::applyCaps(art->lineEdit());
        art->lineEdit()->setProperty("typedText", art->lineEdit()->text());
    });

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
    // The button ids are 0, 1 and 2, the values bindScript reads from and writes to the script
    // column.
    for (int i = 0; i < names.size(); ++i) {
        auto *r = new QRadioButton(names[i]);
        group->addButton(r, i);
        sl->addWidget(r);
    }
    sl->addStretch(1);
    m_editors.bindScript(group, a ? QStringLiteral("ASCRIPT") : QStringLiteral("BSCRIPT"));
    l->addWidget(caption(QStringLiteral("Artist"), art), 0, 0);
    l->addWidget(art, 0, 1);
    l->addWidget(caption(QStringLiteral("Song\nLine 1"), t1), 1, 0);
    l->addWidget(t1, 1, 1);
    l->addWidget(caption(QStringLiteral("Song\nLine 2"), t2), 2, 0);
    l->addWidget(t2, 2, 1);
    l->addWidget(script, 3, 1);
    return g;
}

QWidget *RecordGeneralPage::buildDetails()
{
    auto *details = new QGroupBox(QStringLiteral("Record Details"));
    details->setObjectName(QStringLiteral("GbDetails"));
    auto *dl = new QGridLayout(details);
    m_dispArtist = line("EdDispArtist", QStringLiteral("DISPARTIST"));
    // Starts as "Auto"; showDisplayMode sets the text and whether the box above can be typed in.
    m_dispMode = new QLabel(QStringLiteral("Auto"));
    m_dispMode->setObjectName(QStringLiteral("LbAutoDispMode"));
    m_dispMode->setToolTip(QStringLiteral("Title Strip Artist Mode - Click to change"));
    m_dispMode->setCursor(Qt::PointingHandCursor);
    // The page filters the label's events; a mouse release on it becomes displayModeClicked.
    m_dispMode->installEventFilter(this);
    // Created in the order Tab visits them: row by row, left to right.
    m_label = lookup("CbLabel", QStringLiteral("LABEL"), int(LookupList::Labels));
    QLineEdit *mfg = line("EdMfgID", QStringLiteral("MFG_ID"), QStringLiteral("Record label ID"));
    m_style = lookup("CbStyle", QStringLiteral("STYLE"), int(LookupList::Styles));
    m_condition = lookup("CbCondition", QStringLiteral("CONDITION"), int(LookupList::Conditions));
    // Look-up boxes bound through bindLookup have only their line edit watched, so the combo boxes
    // themselves are watched here as well.
    for (QComboBox *c : {m_label, m_style, m_condition})
        m_editors.watchKeys(c);
    auto money = [this](const char *name, const QString &column) {
        auto *spin = new QDoubleSpinBox;
        spin->setObjectName(QLatin1String(name));
        // Two decimal places, no arrow buttons and right-aligned; the range allows negative
        // amounts down to -9999999.99.
        spin->setRange(-9999999.99, 99999999.99);
        spin->setDecimals(2);
        spin->setGroupSeparatorShown(true);
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setAlignment(Qt::AlignRight);
        m_editors.bindDouble(spin, column);
        return spin;
    };
    m_cost = money("EdCost", QStringLiteral("RECCOST"));
    m_value = money("EdValue", QStringLiteral("RECVAL"));
    m_qty = new QSpinBox;
    m_qty->setObjectName(QStringLiteral("EdQty"));
    // The quantity is 1..999, with no blank or zero value.
    m_qty->setRange(1, 999);
    m_editors.registerEditor(QStringLiteral("RECQTY"), m_qty);
    // A stored quantity below 1 (0 or an empty field read as 0) is shown as 1.
    m_editors.addLoader([this] { m_qty->setValue(qMax(1, int(m_editors.record().number(QStringLiteral("RECQTY"))))); });
    // Writes through setFromEditor, so loading the spin box writes nothing back.
    connect(m_qty, &QSpinBox::valueChanged, this, [this](int v) { m_editors.setFromEditor(QStringLiteral("RECQTY"), v); });
    dl->addWidget(caption(QStringLiteral("Title Strip Artist"), m_dispArtist), 0, 0);
    // The title strip artist box spans columns 1 to 3 and the mode label sits in column 4 beside
    // it.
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
    // Left-aligned so the small quantity box keeps its natural width instead of filling the
    // column.
    dl->addWidget(m_qty, 4, 1, Qt::AlignLeft);
    dl->setColumnStretch(1, 1);
    dl->setColumnStretch(3, 1);
    return details;
}

// Speed, number and location.
QWidget *RecordGeneralPage::buildLocation()
{
    auto *where = new QGroupBox(QStringLiteral("RPM, Record Number and Location Information"));
    where->setObjectName(QStringLiteral("GbLocation"));
    auto *wl = new QGridLayout(where);
    m_rpm = clickableValue("EdRPM", QStringLiteral("RPM - click to change"));
    // The speed is shown as the PB column's text; it is changed only through speedClicked.
    m_editors.addLoader([this] { m_rpm->setText(m_editors.record().string(QStringLiteral("PB"))); });
    connect(m_rpm, &QPushButton::clicked, this, &RecordGeneralPage::speedClicked);
    m_recNum = clickableValue("EdRecNum", QStringLiteral("Record number - click to change"));
    m_editors.addLoader([this] {
        // The record number is cast to qint64 before it is shown, so a stored 12.0 shows as "12".
        m_recNum->setText(QString::number(qint64(m_editors.record().number(QStringLiteral("RECNUM")))));
    });
    connect(m_recNum, &QPushButton::clicked, this, &RecordGeneralPage::recordNumberClicked);
    m_location = lookup("CbLocation", QStringLiteral("LOCATION"), int(LookupList::Locations));
    QLineEdit *slot = line("EdSlot", QStringLiteral("SLOT"), QStringLiteral("Position in jukebox"));
    // The two flat buttons are watched like the other editors, so their keys reach the key
    // watcher.
    m_editors.watchKeys(m_rpm);
    m_editors.watchKeys(m_recNum);
    wl->addWidget(caption(QStringLiteral("RPM"), m_rpm), 0, 0);
    wl->addWidget(m_rpm, 0, 1);
    wl->addWidget(caption(QStringLiteral("Record #"), m_recNum), 0, 2);
    wl->addWidget(m_recNum, 0, 3);
    wl->addWidget(caption(QStringLiteral("Location"), m_location), 1, 0);
    wl->addWidget(m_location, 1, 1, 1, 3);
    wl->addWidget(caption(QStringLiteral("Slot"), slot), 2, 0);
    wl->addWidget(slot, 2, 1);
    wl->setColumnStretch(1, 1);
    wl->setColumnStretch(3, 1);
    return where;
}

QWidget *RecordGeneralPage::buildSideDetails(bool a)
{
    auto *g = new QGroupBox(a ? QStringLiteral("A Side Details") : QStringLiteral("B Side Details"));
    g->setObjectName(a ? QStringLiteral("GbDetailsA") : QStringLiteral("GbDetailsB"));
    auto *l = new QGridLayout(g);
    const QString s = a ? QStringLiteral("A") : QStringLiteral("B");
    // Side A binds "RELEASEA", "CHARTA" and "INFOA"; side B the same names ending in B.
    QLineEdit *year = line(a ? "EdReleaseA" : "EdReleaseB", QStringLiteral("RELEASE") + s,
                           a ? QStringLiteral("Release Year or Era of Side A") : QStringLiteral("Release Year or Era of Side B"));
    QLineEdit *chart = line(a ? "EdChartA" : "EdChartB", QStringLiteral("CHART") + s);
    QLineEdit *info = line(a ? "EdInfoA" : "EdInfoB", QStringLiteral("INFO") + s);
    auto *infoLabel = new QLabel(QStringLiteral("Manual Entry"));
    infoLabel->setObjectName(a ? QStringLiteral("LbInfoA") : QStringLiteral("LbInfoB"));
    (a ? m_infoA : m_infoB) = info;
    (a ? m_infoLabelA : m_infoLabelB) = infoLabel;
    // Only side A's year box reports leaving.
    if (a)
        connect(year, &QLineEdit::editingFinished, this, [this] {
            // editingFinished can fire while the editors are being filled; the signal is only sent
            // when they are not loading.
            if (!m_editors.isLoading())
                Q_EMIT yearALeft();
        });
    l->addWidget(caption(QStringLiteral("Year"), year), 0, 0);
    l->addWidget(year, 0, 1);
    l->addWidget(caption(QStringLiteral("High Chart"), chart), 0, 2);
    l->addWidget(chart, 0, 3);
    l->addWidget(caption(QStringLiteral("Info Line"), info), 1, 0);
    l->addWidget(info, 1, 1, 1, 3);
    // The label under the info box names the fields the info line is built from, or says it is
    // entered by hand; showInfoSettings sets it.
    l->addWidget(infoLabel, 2, 1, 1, 3);
    return g;
}

QWidget *RecordGeneralPage::buildFunctions()
{
    auto *functions = new QGroupBox(QStringLiteral("Functions"));
    functions->setObjectName(QStringLiteral("GbFunctions"));
    auto *fl = new QHBoxLayout(functions);
    auto *ep = new QCheckBox(QStringLiteral("Extended Play"));
    ep->setObjectName(QStringLiteral("CbEP"));
    m_editors.bindCheck(ep, QStringLiteral("EP"));
    auto *sleeve = new QCheckBox(QStringLiteral("Original Sleeve"));
    sleeve->setObjectName(QStringLiteral("CbOSleeve"));
    m_editors.bindCheck(sleeve, QStringLiteral("OSLEEVE"));
    m_tabSave = new QPushButton(QStringLiteral("Save"));
    m_tabSave->setObjectName(QStringLiteral("BtTabSave"));
    m_tabSave->setToolTip(QStringLiteral("Click or press Enter key to Save"));
    // The Save button starts disabled and has to be enabled from outside the page.
    m_tabSave->setEnabled(false);
    m_tabSave->setAutoDefault(false);
    m_editors.watchKeys(m_tabSave);
    connect(m_tabSave, &QPushButton::clicked, this, &RecordGeneralPage::saveClicked);
    // The link starts hidden; setTabStopsLinkShown shows it.
    auto *tabStops = new LinkLabel(QStringLiteral("Tab Stops & Uppercase Settings"));
    tabStops->setObjectName(QStringLiteral("LbTabStops"));
    tabStops->setToolTip(QStringLiteral("Choose the boxes Tab and Enter stop at and the ones typed in capitals"));
    // A LinkLabel derives from QLabel, so it is stored in the QLabel member m_tabStops.
    tabStops->setStyleSheet(QStringLiteral("QLabel { color: #1a4fb5; text-decoration: underline; }"));
    tabStops->setCursor(Qt::PointingHandCursor);
    tabStops->hide();
    connect(tabStops, &LinkLabel::clicked, this, &RecordGeneralPage::tabStopsClicked);
    m_tabStops = tabStops;
    fl->addWidget(ep);
    fl->addWidget(sleeve);
    fl->addStretch(1);
    fl->addWidget(tabStops);
    fl->addSpacing(12);
    fl->addWidget(m_tabSave);
    return functions;
}

void RecordGeneralPage::showDisplayMode(bool manual)
{
    // In auto mode the box is read-only and takes the button colour of the page, so it looks
    // different from a box that can be typed in.
    m_dispArtist->setReadOnly(!manual);
    QPalette p = m_dispArtist->palette();
    p.setColor(QPalette::Base, manual ? QColor(Qt::white) : palette().color(QPalette::Button));
    m_dispArtist->setPalette(p);
    m_dispMode->setText(manual ? QStringLiteral("Manual") : QStringLiteral("Auto"));
}

void RecordGeneralPage::showInfoSettings(const InfoSettings &info)
{
    // Style 1 names one field, style 2 names two fields joined by the chosen separator, and any
    // other style reads "Manual Entry".
    auto text = [](int style, int i1, int i2, int sep) {
        auto name = [](int i) {
            for (const InfoField &f : infoFields())
                if (f.index == i)
                    return f.label;
            // An index that matches no info field gives an empty name.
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
    // The info box can be typed in only for style 0; any other style disables it.
    m_infoA->setEnabled(info.infoAStyle == 0);
    m_infoB->setEnabled(info.infoBStyle == 0);
}

void RecordGeneralPage::setTabStopsLinkShown(bool on)
{
    m_tabStops->setVisible(on);
}

void RecordGeneralPage::setCurrencySymbol(const QString &symbol, bool after)
{
    for (QDoubleSpinBox *spin : {m_cost, m_value}) {
        // The symbol goes into the prefix or the suffix, and the other one is cleared, so it never
        // shows twice.
        spin->setPrefix(after ? QString() : symbol);
        spin->setSuffix(after ? symbol : QString());
    }
}

bool RecordGeneralPage::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the release, so the label itself does not handle it.
    if (watched == m_dispMode && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT displayModeClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
