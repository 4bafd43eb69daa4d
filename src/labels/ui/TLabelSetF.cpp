/*
 * Lists the label settings stored in labelSettingsFile() and shows the chosen one's values
 * read-only, with a one-page preview of empty label frames. It also offers new, rename and delete
 * on that setting. Every path that changes the chosen setting goes through choose(), which records
 * m_chosen, keeps the list selection in step with list signals blocked, and calls showChosen() to
 * refresh the values, the preview and the command states. fillList() rebuilds the list after each
 * change to the file and then selects a name through choose(). The two name-asking callbacks
 * default to the dialogs; an empty name from them means cancel.
 */
#include "labels/ui/TLabelSetF.h"

#include "app/Settings.h"
#include "labels/LabelSheet.h"
#include "labels/ui/TNewLabSetF.h"
#include "labels/ui/TRenameSetF.h"
#include "platform/Prompter.h"
#include "platform/ui/PagePreview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A page of empty label frames in a layout; a layout that cannot be laid
// out shows its reason on an empty page instead.
BandReport framesReport(const QString &name, const LabelLayout &layout)
{
    // A layout with a problem still gets a preview: one band 2 in tall in a single column with
    // half-inch side margins, holding the problem text wrapped in dark red. For example, paper 8.5
    // in wide gives a 7.5 in column.
    if (const QString problem = labelLayoutProblem(name, layout); !problem.isEmpty()) {
        BandPageSetup page;
        page.paperSize = layout.paperInches();
        page.columnLefts = {0.5};
        page.columnWidth = page.paperSize.width() - 1.0;
        page.topMargin = 0.5;
        page.bandHeight = 2.0;
        page.bandsPerColumn = 1;
        const QRectF box(0, 0, page.columnWidth, page.bandHeight);
        QFont font(defaultLabelFontFamily());
        font.setPointSize(28);
        return BandReport(page, 1, [box, problem, font](int, QList<BandElement> &out) {
            out << BandElement::wrappedText(box, problem, font, Qt::AlignLeft, QColor(160, 0, 0));
        });
    }
    // Otherwise the sheet is limited to one page, and each of the bandsPerPage() bands draws a
    // grey frame the size of one label, so the preview shows every label position on a sheet.
    BandPageSetup page = labelPageSetup(layout);
    page.maxPages = 1;
    const QRectF frame(0, 0, layout.LabelWidth, layout.LabelHeight);
    return BandReport(page, page.bandsPerPage(), [frame](int, QList<BandElement> &out) {
        out << BandElement::rectangle(frame, QColor(90, 90, 90));
    });
}

QString lengthText(double v)
{
    // The C locale always uses a decimal point, and the 'f' format pads to three places; for
    // example, 2.5 shows as "2.500" whatever the system locale.
    return QLocale::c().toString(v, 'f', 3);
}

} // namespace

TLabelSetF::TLabelSetF(const QString &activeSetting, LabelKind kind, QWidget *parent)
    : QDialog(parent), m_active(activeSetting), m_kind(kind)
{
    setObjectName(QStringLiteral("LabelSetF"));
    setWindowTitle(QStringLiteral("Label Settings"));
    // The default askers return an empty string on Cancel, which newSetting() and renameSetting()
    // treat as no change.
    m_askNewName = [this](const QString &current) {
        TNewLabSetF dialog(current, this);
        return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
    };
    m_askRename = [this](const QString &current) {
        TRenameSetF dialog(current, this);
        return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
    };

    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    QAction *add = file->addAction(QStringLiteral("New Setting"), this, &TLabelSetF::newSetting);
    add->setObjectName(QStringLiteral("MnNewSetting"));
    m_rename = file->addAction(QStringLiteral("Rename"), this, &TLabelSetF::renameSetting);
    m_rename->setObjectName(QStringLiteral("MnRenameSetting"));
    m_delete = file->addAction(QStringLiteral("Delete"), this, &TLabelSetF::deleteSetting);
    m_delete->setObjectName(QStringLiteral("MnDeleteSetting"));
    file->addSeparator();
    QAction *close = file->addAction(QStringLiteral("Close"), this, &QDialog::reject);
    close->setObjectName(QStringLiteral("MnClose"));

    auto *current = new QLabel(QStringLiteral("Current Setting: ") + activeSetting, this);
    current->setObjectName(QStringLiteral("LbCurrentSetting"));
    auto *type = new QLabel(QStringLiteral("Current Type: ") + labelKindName(kind), this);
    type->setObjectName(QStringLiteral("LbCurrentType"));

    auto *listBox = new QGroupBox(QStringLiteral("Setting Name"), this);
    m_list = new QListWidget(listBox);
    m_list->setObjectName(QStringLiteral("LbxSettings"));
    (new QVBoxLayout(listBox))->addWidget(m_list);
    // Empty text is ignored, so losing the current item does not blank m_chosen.
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString &name) {
        if (!name.isEmpty())
            choose(name);
    });

    auto *valuesBox = new QGroupBox(QStringLiteral("Current Label Settings"), this);
    auto *values = new QVBoxLayout(valuesBox);
    // Each item is a key and a caption. Items fill `columns` columns left to right, and each takes
    // a caption cell and a value cell; for example, with two columns item 3 lands on row 1, grid
    // columns 2 and 3. The key, after "Lb", becomes the value label's object name, and the key
    // itself indexes m_values, which showChosen() fills.
    auto group = [this, valuesBox, values](const QString &title, const QList<std::pair<QString, QString>> &items,
                                           int columns) {
        auto *box = new QGroupBox(title, valuesBox);
        auto *grid = new QGridLayout(box);
        grid->setVerticalSpacing(2);
        for (int i = 0; i < items.size(); ++i) {
            auto *value = new QLabel(box);
            value->setObjectName(QStringLiteral("Lb") + items[i].first);
            value->setMinimumWidth(60);
            grid->addWidget(new QLabel(items[i].second, box), i / columns, (i % columns) * 2);
            grid->addWidget(value, i / columns, (i % columns) * 2 + 1);
            m_values.insert(items[i].first, value);
        }
        values->addWidget(box);
        return box;
    };
    group(QStringLiteral("Paper Size"), {{QStringLiteral("PaperSize"), QString()}}, 1);
    group(QStringLiteral("Label Details"),
          {{QStringLiteral("LabelWidth"), QStringLiteral("Width")}, {QStringLiteral("Columns"), QStringLiteral("Columns")},
           {QStringLiteral("LabelHeight"), QStringLiteral("Height")}, {QStringLiteral("Rows"), QStringLiteral("Rows")}},
          2);
    group(QStringLiteral("Margins and Spacing"),
          {{QStringLiteral("PaperTop"), QStringLiteral("Top Margin")}, {QStringLiteral("PaperLeft"), QStringLiteral("Left Margin")},
           {QStringLiteral("BetweenRows"), QStringLiteral("Between Rows")},
           {QStringLiteral("BetweenCols"), QStringLiteral("Between Columns")}},
          2);
    group(QStringLiteral("Label Text"),
          {{QStringLiteral("TextTop"), QStringLiteral("Top Margin")}, {QStringLiteral("BetweenLines"), QStringLiteral("Between Lines")},
           {QStringLiteral("TextLeft"), QStringLiteral("Left Margin")}},
          2);
    m_detailBox = group(QStringLiteral("Extra Lines (Sleeve Labels)"),
                        {{QStringLiteral("Detail1"), QStringLiteral("Detail Line 1")},
                         {QStringLiteral("Detail2"), QStringLiteral("Detail Line 2")}},
                        1);
    // The detail lines only matter for sleeve labels, so the box is greyed for other kinds but is
    // still filled.
    m_detailBox->setEnabled(kind == LabelKind::Sleeve);
    auto *note = new QLabel(QStringLiteral("Values can not be changed on this screen."), valuesBox);
    note->setObjectName(QStringLiteral("LbNote"));
    values->addWidget(note);
    values->addStretch();

    auto *sheetBox = new QGroupBox(QStringLiteral("Selected Label Layout"), this);
    m_sheet = new PagePreview(sheetBox);
    m_sheet->setObjectName(QStringLiteral("PvLayout"));
    m_sheet->setMinimumSize(260, 330);
    (new QVBoxLayout(sheetBox))->addWidget(m_sheet);

    m_use = new QPushButton(QStringLiteral("Use selected setting for %1 labels").arg(labelKindName(kind)), this);
    m_use->setObjectName(QStringLiteral("BtUse"));
    connect(m_use, &QPushButton::clicked, this, &QDialog::accept);
    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("BtClose"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(current);
    top->addSpacing(20);
    top->addWidget(type);
    top->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(listBox);
    middle->addWidget(valuesBox);
    middle->addWidget(sheetBox, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_use);
    bottom->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(900, 480);
    // Selects the active setting, or the first one when the active setting is not in the file.
    fillList(activeSetting);
}

void TLabelSetF::fillList(const QString &select)
{
    // Blocking the list keeps clear() and addItems() from sending currentTextChanged and calling
    // choose() with names that are only passing through.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(labelSettingNames(labelSettingsFile()));
    // MatchFixedString compares the whole text without regard to case, in line with the
    // case-insensitive name comparisons elsewhere in this file.
    const auto found = m_list->findItems(select, Qt::MatchFixedString);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.first());
    else if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // With an empty list there is no current item, so the requested name is still chosen and
    // shown.
    choose(m_list->currentItem() ? m_list->currentItem()->text() : select);
}

void TLabelSetF::choose(const QString &name)
{
    m_chosen = name;
    // The name may come from outside the list. If it is there in any case, its row is selected
    // with signals blocked, so currentTextChanged does not call choose() again.
    const auto found = m_list->findItems(name, Qt::MatchFixedString);
    if (!found.isEmpty() && m_list->currentItem() != found.first()) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentItem(found.first());
    }
    showChosen();
}

void TLabelSetF::showChosen()
{
    // The summary is read from the file on every call, so the shown values follow copies, renames
    // and deletes at once.
    const LabelSettingSummary s = loadLabelSettingSummary(labelSettingsFile(), m_chosen);
    const LabelLayout &l = s.layout;
    const QHash<QString, QString> texts = {
        {QStringLiteral("PaperSize"), l.PaperSize},
        {QStringLiteral("LabelWidth"), lengthText(l.LabelWidth)},
        {QStringLiteral("LabelHeight"), lengthText(l.LabelHeight)},
        {QStringLiteral("Columns"), QString::number(l.Columns)},
        {QStringLiteral("Rows"), QString::number(l.Rows)},
        {QStringLiteral("PaperTop"), lengthText(l.PaperTop)},
        {QStringLiteral("PaperLeft"), lengthText(l.PaperLeft)},
        {QStringLiteral("BetweenRows"), lengthText(l.BetweenRows)},
        {QStringLiteral("BetweenCols"), lengthText(l.BetweenCols)},
        {QStringLiteral("TextTop"), s.TextTop},
        {QStringLiteral("TextLeft"), s.TextLeft},
        {QStringLiteral("BetweenLines"), s.BetweenLines},
        {QStringLiteral("Detail1"), s.Detail1},
        {QStringLiteral("Detail2"), s.Detail2},
    };
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (QLabel *label = m_values.value(it.key()))
            label->setText(it.value());
    m_sheet->setReport(framesReport(m_chosen, l));
    m_sheet->fitWholePage();

    const Settings &config = settings();
    // A setting in use by either kind cannot be deleted, even when this dialog serves the other
    // kind; renaming it stays allowed.
    const bool active = m_chosen.compare(config.sleeveLabelName, Qt::CaseInsensitive) == 0
                        || m_chosen.compare(config.artistLabelName, Qt::CaseInsensitive) == 0;
    m_rename->setText(QStringLiteral("Rename ") + m_chosen);
    m_delete->setText(QStringLiteral("Delete ") + m_chosen);
    m_rename->setEnabled(!m_chosen.isEmpty());
    m_delete->setEnabled(!m_chosen.isEmpty() && !active);
    // Choosing the setting already active for this kind would change nothing, so the button needs
    // a different name; this test is case-sensitive.
    m_use->setEnabled(!m_chosen.isEmpty() && m_chosen != m_active);
}

void TLabelSetF::newSetting()
{
    const QString name = m_askNewName ? m_askNewName(m_chosen) : QString();
    if (name.isEmpty())
        return;
    QString error;
    // The new setting copies the chosen one, as the new-setting dialog tells the user. On failure
    // the list is left as it was.
    if (!copyLabelSetting(labelSettingsFile(), m_chosen, name, &error)) {
        Prompter::current().error(error);
        return;
    }
    // The list is rebuilt to include the new setting, which is then selected by its trimmed name.
    fillList(name.trimmed());
}

void TLabelSetF::renameSetting()
{
    const QString old = m_chosen;
    const QString name = m_askRename ? m_askRename(old) : QString();
    if (name.isEmpty())
        return;
    QString error;
    if (!renameLabelSetting(labelSettingsFile(), old, name, &error)) {
        // An unchanged name is reported as information rather than as an error, and it leaves
        // everything as it was.
        if (error == QLatin1String("Name not changed."))
            Prompter::current().information(error);
        else
            Prompter::current().error(error);
        return;
    }
    // A setting may be the active one of either kind.
    Settings &config = settings();
    // Each kind's active name is updated on a case-insensitive match, so renaming from one kind's
    // dialog keeps the other kind's active setting pointing at the renamed entry.
    for (QString *active : {&config.sleeveLabelName, &config.artistLabelName})
        if (active->compare(old, Qt::CaseInsensitive) == 0)
            *active = name.trimmed();
    // m_active is kept in step too, so the Use button test and the heading refer to the new name.
    if (m_active.compare(old, Qt::CaseInsensitive) == 0) {
        m_active = name.trimmed();
        if (auto *current = findChild<QLabel *>(QStringLiteral("LbCurrentSetting")))
            current->setText(QStringLiteral("Current Setting: ") + m_active);
    }
    fillList(name.trimmed());
}

void TLabelSetF::deleteSetting()
{
    // The enabled state carries the active-setting rule, so a call that does not come from the
    // menu still cannot delete an active setting.
    if (!m_delete->isEnabled())
        return;
    if (!Prompter::current().yesNo(QStringLiteral("Delete Setting ") + m_chosen + QStringLiteral("?")))
        return;
    QString error;
    if (!deleteLabelSetting(labelSettingsFile(), m_chosen, &error)) {
        Prompter::current().error(error);
        return;
    }
    // After a delete the list goes back to the active setting, or to the first setting if the
    // active one is not found.
    fillList(m_active);
}
