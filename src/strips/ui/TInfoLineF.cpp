/*
 * Edits how the A and B side info lines are filled: typed by hand, taken from one record field, or
 * taken from two fields joined by a separator. The constructor builds one identical group per side
 * into m_a and m_b and loads settings().info. edit loads the caller's values, runs the dialog and
 * returns the chosen values only on OK. configure runs edit over settings().info, stores the
 * result and returns what updateInfoLines reports. Within a side, the checked radio button decides
 * which lists and captions are enabled.
 */
#include "strips/ui/TInfoLineF.h"

#include "records/InfoFields.h"
#include "platform/ui/EnterMovesFocus.h"
#include "records/InfoLineRebuild.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// values() stores the separator's list index and load() restores it, so reordering these entries
// changes what saved settings mean.
const char *const kSeparators[] = {"Space", "Hyphen (-)", "Comma (,)", "Slash (/)"};

// A stored index that is out of range, such as 7 in a list of 4 or -1, falls back to the first
// entry.
void setIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

} // namespace

TInfoLineF::TInfoLineF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoLineF"));
    setWindowTitle(QStringLiteral("Info Line Configuration"));

    auto *heading = new QLabel(QStringLiteral("Info Lines Auto-Filling "), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    heading->setFont(big);

    auto *explanation = new QPlainTextEdit(this);
    explanation->setObjectName(QStringLiteral("MmExplanation"));
    explanation->setReadOnly(true);
    explanation->setFocusPolicy(Qt::NoFocus);
    explanation->setPlainText(QStringLiteral("Information Lines can be printed on the A and B Side of 45 title strips.\n"
                                             "You may enter this information manually or have the line filled\n"
                                             "automatically by information in one or two other record data fields.\n"
                                             "If the Manual method is not selected the edit areas for\n"
                                             "info lines on the Record Detail screen will be disabled."));
    // The height fits the five text lines plus the frame. With wrapping and both scroll bars off,
    // the minimum width taken from the longest line keeps all of the text visible.
    explanation->setFixedHeight(explanation->fontMetrics().lineSpacing() * 5 + 14);
    explanation->setLineWrapMode(QPlainTextEdit::NoWrap);
    explanation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    explanation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    explanation->setMinimumWidth(explanation->fontMetrics().horizontalAdvance(
                                     QStringLiteral("Information Lines can be printed on the A and B Side of 45 title strips."))
                                 + 24);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtOK"));
    ok->setToolTip(QStringLiteral("Save changes and close"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    cancel->setToolTip(QStringLiteral("Cancel changes and close"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);


    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(explanation);
    // buildSide fills m_a and m_b through the reference. They have to stay members, because the
    // idToggled lambda keeps a pointer to them.
    layout->addWidget(buildSide(QStringLiteral("A"), m_a));
    layout->addWidget(buildSide(QStringLiteral("B"), m_b));
    layout->addWidget(buttons);

    // edit calls load again with its own values, so this first load matters only for a dialog that
    // is built and shown directly.
    load(settings().info);
}

QWidget *TInfoLineF::buildSide(const QString &side, SideControls &c)
{
    auto *frame = new QGroupBox(side + QStringLiteral(" Side Info Line Configuration"), this);
    frame->setObjectName(QStringLiteral("GbInfo") + side);

    auto *options = new QGroupBox(QStringLiteral("Entry/Auto-Fill Options"), frame);
    options->setObjectName(QStringLiteral("RgInfo") + side);
    auto *optionsLayout = new QVBoxLayout(options);
    c.style = new QButtonGroup(frame);
    // The ids 0, 1 and 2 given here become the stored style, and load and updateEnabled compare
    // them with kInfoManual, kInfoOneField and kInfoTwoFields, so this order has to agree with
    // those constants.
    const std::pair<const char *, const char *> styles[] = {{"Manual", "Manual"}, {"One Field", "One"}, {"Two Fields", "Two"}};
    int id = 0;
    for (const auto &[caption, name] : styles) {
        auto *b = new QRadioButton(QLatin1String(caption), options);
        b->setObjectName(QStringLiteral("RbInfo") + side + QLatin1String(name));
        c.style->addButton(b, id++);
        optionsLayout->addWidget(b);
    }
    optionsLayout->addStretch(1);

    auto *fields = new QGroupBox(QStringLiteral("Auto-Fill Fields and Separator"), frame);
    auto *grid = new QGridLayout(fields);
    QStringList fieldLabels;
    for (const InfoField &f : infoFields())
        fieldLabels << f.label;
    // Each side gets its own EnterMovesFocus, parented to the dialog, which watches that side's
    // three lists.
    auto *enter = new EnterMovesFocus(this);
    auto combo = [&](const QString &name, const QStringList &items) {
        auto *box = new QComboBox(fields);
        box->setObjectName(name);
        box->addItems(items);
        box->setMaxVisibleItems(14);
        enter->watch(box);
        // Choosing from the list moves on to the next control.
        connect(box, &QComboBox::activated, this, [this] { focusNextChild(); });
        return box;
    };
    c.first = combo(QStringLiteral("CbInfo") + side + QStringLiteral("1"), fieldLabels);
    c.second = combo(QStringLiteral("CbInfo") + side + QStringLiteral("2"), fieldLabels);
    QStringList separators;
    for (const char *s : kSeparators)
        separators << QLatin1String(s);
    c.separator = combo(QStringLiteral("CbInfo") + side + QStringLiteral("Sep"), separators);
    c.firstCaption = new QLabel(QStringLiteral("First Field"), fields);
    c.secondCaption = new QLabel(QStringLiteral("Second Field"), fields);
    c.separatorCaption = new QLabel(QStringLiteral("Separator - if two fields are selected"), fields);
    grid->addWidget(c.firstCaption, 0, 0);
    grid->addWidget(c.secondCaption, 0, 1);
    grid->addWidget(c.first, 1, 0);
    grid->addWidget(c.second, 1, 1);
    grid->addWidget(c.separatorCaption, 2, 0, 1, 2);
    grid->addWidget(c.separator, 3, 0);

    auto *row = new QHBoxLayout(frame);
    row->addWidget(options);
    row->addWidget(fields, 1);

    SideControls *controls = &c;
    // Only the newly checked button acts, so each change of style updates the side once rather
    // than a second time for the button turned off.
    connect(c.style, &QButtonGroup::idToggled, this, [this, controls](int, bool on) {
        if (on)
            updateEnabled(*controls);
    });
    return frame;
}

void TInfoLineF::updateEnabled(const SideControls &c)
{
    const int style = c.style->checkedId();
    // "one" is true for One Field and Two Fields, "two" only for Two Fields. Manual therefore
    // disables every list, and One Field enables only the first list and its caption.
    const bool one = style >= kInfoOneField;
    const bool two = style == kInfoTwoFields;
    c.first->setEnabled(one);
    c.firstCaption->setEnabled(one);
    c.second->setEnabled(two);
    c.secondCaption->setEnabled(two);
    c.separator->setEnabled(two);
    c.separatorCaption->setEnabled(two);
}

void TInfoLineF::load(const InfoSettings &info)
{
    auto fill = [this](SideControls &c, int style, int first, int second, int sep) {
        QAbstractButton *b = c.style->button(style);
        (b ? b : c.style->button(kInfoManual))->setChecked(true);
        setIndex(c.first, first);
        setIndex(c.second, second);
        setIndex(c.separator, sep);
        // This is called directly because setChecked on a button that is already checked emits no
        // toggle, so the idToggled handler would not run.
        updateEnabled(c);
    };
    fill(m_a, info.infoAStyle, info.infoA1Index, info.infoA2Index, info.infoASep);
    fill(m_b, info.infoBStyle, info.infoB1Index, info.infoB2Index, info.infoBSep);
}

InfoSettings TInfoLineF::values() const
{
    InfoSettings i;
    i.infoAStyle = m_a.style->checkedId();
    i.infoA1Index = m_a.first->currentIndex();
    i.infoA2Index = m_a.second->currentIndex();
    i.infoASep = m_a.separator->currentIndex();
    i.infoBStyle = m_b.style->checkedId();
    i.infoB1Index = m_b.first->currentIndex();
    i.infoB2Index = m_b.second->currentIndex();
    i.infoBSep = m_b.separator->currentIndex();
    return i;
}

std::optional<InfoSettings> TInfoLineF::edit(const InfoSettings &current, QWidget *parent)
{
    TInfoLineF dialog(parent);
    dialog.load(current);
    // Cancel, or closing the window, gives nullopt and leaves the caller's values untouched.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.values();
}

bool TInfoLineF::configure(const QSqlDatabase &db, QWidget *parent)
{
    const std::optional<InfoSettings> chosen = edit(settings().info, parent);
    if (!chosen)
        return false;
    // settings().info is replaced before the rebuild runs. The old values go to updateInfoLines
    // together with the new ones, and its answer is what configure returns.
    const InfoSettings before = settings().info;
    settings().info = *chosen;
    return updateInfoLines(before, *chosen, db);
}
