/*
 * Gives each settings panel of the label previews a table of number rules and ties its value
 * labels to one shared adjustment panel. addValue registers a clickable label under a key; a click
 * runs openAdjustment, which looks up the key's rule, reads the number through the subclass's
 * number() and shows the panel beside the label. When the panel applies a value, setNumber()
 * stores it, the label takes the panel's text and edited() is emitted; when it closes, the
 * highlight is removed and the key cleared. m_adjustKey is the shared state, empty while no
 * adjustment is open.
 */
#include "labels/ui/LabelValuePanel.h"

#include "app/Settings.h"
#include "platform/ui/LinkLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

LabelValueRule labelValueRule(const QString &key)
{
    using K = AdjustmentPanel::Kind;
    // Built once on the first call; the search below stops at the first case-insensitive match.
    static const QList<LabelValueRule> rules = [] {
        auto valueRow = [](const char *key, const char *hint, K kind, double minimum = 0, double maximum = 14.5) {
            LabelValueRule s;
            s.key = QLatin1String(key);
            s.hint = QLatin1String(hint);
            s.kind = kind;
            s.minimum = minimum;
            s.maximum = maximum;
            return s;
        };
        QList<LabelValueRule> s = {
            valueRow("LabelWidth", "Label Width", K::Width),
            valueRow("LabelHeight", "Label Height", K::Height),
            valueRow("Columns", "Labels Across", K::Count, 0, 35),
            valueRow("Rows", "Labels Down", K::Count, 0, 35),
            valueRow("PaperTop", "Top Margin", K::Vertical),
            valueRow("PaperLeft", "Left Margin", K::Horizontal),
            valueRow("BetweenRows", "Between Rows", K::Height),
            valueRow("BetweenCols", "Between Columns", K::Width),
            valueRow("TextTopS", "Text Top Margin", K::Vertical),
            valueRow("TextLeftS", "Text Left Margin", K::Horizontal),
            valueRow("TextTopA", "Text Top Margin", K::Vertical),
            valueRow("TextLeftA", "Text Left Margin", K::Horizontal),
        };
        // Adds Line1Height to Line5Height, all ranging 0.1667 to 0.3, with Smaller and Bigger as
        // action captions instead of the kind's own.
        for (int line = 1; line <= 5; ++line) {
            LabelValueRule height = valueRow("", "Text Line Height", K::Height, 0.1667, 0.3);
            height.key = QStringLiteral("Line%1Height").arg(line);
            height.minusText = QStringLiteral("Smaller");
            height.plusText = QStringLiteral("Bigger");
            s.append(height);
        }
        return s;
    }();
    // Linear search, so "line3height" finds Line3Height; a miss returns a default rule with an
    // empty key, which openAdjustment treats as not adjustable.
    for (const LabelValueRule &s : rules)
        if (s.key.compare(key, Qt::CaseInsensitive) == 0)
            return s;
    return LabelValueRule();
}

LabelValuePanel::LabelValuePanel(QWidget *panelHost, QWidget *parent) : QWidget(parent)
{
    // The property selectors style value labels, the label being adjusted, links and notes;
    // subclasses set these properties on their widgets.
    setStyleSheet(QStringLiteral(
        "QLabel[labelValue=\"true\"] { background: white; border: 1px solid #9a9a9a; padding: 1px 4px; }"
        "QLabel[adjusting=\"true\"] { background: #fff6b0; border: 2px solid #1a5fb4; padding: 0px 3px; }"
        "QLabel[labelLink=\"true\"] { color: #003c8f; text-decoration: underline; }"
        "QLabel[labelNote=\"true\"] { color: #505050; }"
        "QGroupBox { font-weight: bold; } QGroupBox * { font-weight: normal; }"));
    m_panel = new AdjustmentPanel(panelHost ? panelHost : this);
    m_panel->closeOnActivityIn(this);
    connect(m_panel, &AdjustmentPanel::valueApplied, this, [this](double value, const QString &text) {
        // A value is taken only while a key is open; the subclass stores it, and the label shows
        // the panel's own text rather than a reformatted number.
        if (m_adjustKey.isEmpty())
            return;
        setNumber(m_adjustKey, value);
        if (LinkLabel *label = m_valueLabels.value(m_adjustKey))
            label->setText(text);
        Q_EMIT edited();
    });
    connect(m_panel, &AdjustmentPanel::closed, this, [this] {
        // Qt style sheets do not re-read dynamic properties by themselves, so the label is
        // unpolished and polished again to drop the adjusting look.
        if (LinkLabel *label = m_valueLabels.value(m_adjustKey)) {
            label->setProperty("adjusting", false);
            label->style()->unpolish(label);
            label->style()->polish(label);
        }
        m_adjustKey.clear();
    });
}

LinkLabel *LabelValuePanel::addValue(QGridLayout *grid, int row, int column, const QString &key, const QString &caption)
{
    QWidget *page = grid->parentWidget();
    auto *cap = new QLabel(caption, page);
    cap->setObjectName(QStringLiteral("Cap") + key);
    auto *label = new LinkLabel(QString(), page);
    label->setObjectName(QStringLiteral("Lb") + key);
    label->setProperty("labelValue", true);
    label->setToolTip(labelValueRule(key).hint);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(52);
    label->setFocusPolicy(Qt::StrongFocus);
    connect(label, &LinkLabel::clicked, this, [this, key] { openAdjustment(key); });
    grid->addWidget(cap, row, column);
    grid->addWidget(label, row, column + 1, Qt::AlignLeft);
    // Registering the key lets showNumbers fill the label and the panel callbacks find it; a later
    // addValue with the same key replaces the entry.
    m_valueLabels.insert(key, label);
    return label;
}

QWidget *LabelValuePanel::nameAndPaperBox(const QString &title)
{
    auto *box = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(box);
    m_name = new LinkLabel(QString(), box);
    m_name->setObjectName(QStringLiteral("LbSettingName"));
    m_name->setProperty("labelLink", true);
    m_name->setToolTip(QStringLiteral("Click to change"));
    connect(m_name, &LinkLabel::clicked, this, [this] {
        closeAdjustment();
        Q_EMIT settingNameClicked();
    });
    m_paper = new QLabel(box);
    m_paper->setObjectName(QStringLiteral("LbPaperSize"));
    layout->addWidget(m_name);
    layout->addWidget(m_paper);
    return box;
}

void LabelValuePanel::showNameAndPaper(const QString &name, const QString &paper)
{
    // Both widgets stay null until nameAndPaperBox runs, so panels without that box can still call
    // this.
    if (m_name)
        m_name->setText(name);
    if (m_paper)
        m_paper->setText(paper);
}

void LabelValuePanel::showNumbers()
{
    // Each registered label shows the subclass's number, formatted the way the adjustment panel
    // formats values.
    for (auto it = m_valueLabels.cbegin(); it != m_valueLabels.cend(); ++it)
        it.value()->setText(AdjustmentPanel::formatValue(number(it.key())));
}

void LabelValuePanel::openAdjustment(const QString &key)
{
    LinkLabel *label = m_valueLabels.value(key);
    const LabelValueRule rule = labelValueRule(key);
    // Unknown keys, unregistered labels and disabled labels open nothing.
    if (!label || rule.key.isEmpty() || !label->isEnabled())
        return;
    // Closing comes before m_adjustKey is set, so whatever closing does still sees the previous
    // key.
    closeAdjustment();
    m_adjustKey = key;
    m_panel->setup(rule.kind, rule.hint, number(key), rule.minimum, rule.maximum, label->text());
    if (!rule.minusText.isEmpty())
        m_panel->setActionTexts(rule.minusText, rule.plusText);
    m_panel->setColor(settings().prefs.adjPanelQColor());
    // Marks the label for the adjusting style rule; the repolish makes the new property take
    // effect.
    label->setProperty("adjusting", true);
    label->style()->unpolish(label);
    label->style()->polish(label);
    m_panel->showBeside(label);
}

void LabelValuePanel::closeAdjustment()
{
    m_panel->dismiss();
}
