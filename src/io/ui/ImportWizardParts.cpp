#include "io/ui/ImportWizardParts.h"

#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/LinkLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ImportFields;

namespace ImportWizardParts {

QLabel *pageHint(QWidget *parent)
{
    auto *hint = new QLabel(parent);
    hint->setObjectName(QStringLiteral("Pn1"));
    QFont font = hint->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    hint->setFont(font);
    hint->setMargin(8);
    hint->setAutoFillBackground(true);
    hint->setBackgroundRole(QPalette::AlternateBase);
    return hint;
}

LinkLabel *link(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new LinkLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("QLabel { color: #1a4fb5; text-decoration: underline; }"
                                    " QLabel:disabled { color: #909090; text-decoration: none; }"));
    return l;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

PageProgress::PageProgress(QLabel *action, QProgressBar *bar)
    : m_action(action), m_bar(bar), m_previous(&Progress::current())
{
    Progress::setCurrent(this);
}

PageProgress::~PageProgress()
{
    Progress::setCurrent(m_previous);
}

void PageProgress::begin(const QString &caption, int maximum)
{
    m_action->setText(caption);
    m_bar->setRange(0, qMax(maximum, 1));
    m_bar->setValue(0);
    QCoreApplication::processEvents();
}

void PageProgress::step()
{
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
    m_bar->setValue(m_bar->maximum());
}

} // namespace ImportWizardParts

ImportFieldsPanel::ImportFieldsPanel(EnterMovesFocus *enterMovesOn, QWidget *parent)
    : QWidget(parent)
{
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    const QList<Field> leftFields{Rpm, ArtistA, ArtistB, TitleA1, TitleB1, TitleA2, TitleB2};
    int rightRow = 0;
    for (const FieldInfo &info : fields()) {
        auto *list = new QComboBox(this);
        list->setObjectName(QLatin1String(info.control));
        list->setMinimumContentsLength(16);
        enterMovesOn->watch(list);
        m_lists[size_t(info.field)] = list;
        connect(list, &QComboBox::currentIndexChanged, this, &ImportFieldsPanel::artistChoicesChanged);
        // Closing a drop-down list moves the focus on.
        connect(list, &QComboBox::activated, this, [this, list] {
            if (list->hasFocus())
                focusNextChild();
        });
        auto *caption = new QLabel(QLatin1String(info.caption), this);
        caption->setBuddy(list);
        if (info.field == Rpm)
            m_rpmCaption = caption;
        if (leftFields.contains(info.field)) {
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
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(info.field == Rpm ? rpmListItems(columns) : columnListItems(columns));
        list->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(m_combined);
        m_combined->setChecked(false);
    }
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
        const QSignalBlocker block(m_lists[ArtistB]);
        m_lists[ArtistB]->setCurrentIndex(0);
    }
    m_lists[ArtistB]->setEnabled(!on);
    {
        const QSignalBlocker block(m_split);
        m_split->setChecked(false);
    }
    m_split->setEnabled(on);
    m_sepBy->setEnabled(false);
    m_sepChar->setEnabled(false);
    Q_EMIT changed();
}
