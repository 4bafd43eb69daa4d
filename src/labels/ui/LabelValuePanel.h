#pragma once

#include "platform/ui/AdjustmentPanel.h"

#include <QHash>
#include <QWidget>

class LinkLabel;
class QGridLayout;
class QLabel;

// What a number of a label setting is for the adjustment panel: the panel's
// heading (the value label's hint), its kind and range, and other captions
// for the two actions where the kind's do not fit (line heights).
struct LabelValueRule
{
    QString key;  // "LabelWidth", "TextTopS", "Line3Height"
    QString hint; // "Label Width"
    AdjustmentPanel::Kind kind = AdjustmentPanel::Kind::Width;
    double minimum = 0;
    double maximum = 14.5;
    QString minusText, plusText;
};

// The rule of a key (case-insensitive); an unknown key gives an empty key.
LabelValueRule labelValueRule(const QString &key);

// The common part of the settings panels of the label previews: value
// labels ("Lb" + key) that open the adjustment panel beside them, the
// setting name ("LbSettingName", a click asks for the Label Settings dialog)
// and the paper size. A subclass says how a key reads and writes its value.
class LabelValuePanel : public QWidget
{
    Q_OBJECT
public:
    // The adjustment panel is placed on panelHost so it may reach past this panel.
    explicit LabelValuePanel(QWidget *panelHost, QWidget *parent = nullptr);

    AdjustmentPanel *adjustmentPanel() const { return m_panel; }
    LinkLabel *valueLabel(const QString &key) const { return m_valueLabels.value(key); }
    QString adjustingKey() const { return m_adjustKey; }
    void openAdjustment(const QString &key);
    void closeAdjustment();

    virtual double number(const QString &key) const = 0;
    virtual void setNumber(const QString &key, double value) = 0;

Q_SIGNALS:
    void edited();
    void settingNameClicked();

protected:
    LinkLabel *addValue(QGridLayout *grid, int row, int column, const QString &key, const QString &caption);
    // The setting name link and paper size line, in their group box.
    QWidget *nameAndPaperBox(const QString &title);
    void showNameAndPaper(const QString &name, const QString &paper);
    void showNumbers();
    bool m_filling = false;

private:
    AdjustmentPanel *m_panel;
    QString m_adjustKey;
    QHash<QString, LinkLabel *> m_valueLabels;
    LinkLabel *m_name = nullptr;
    QLabel *m_paper = nullptr;
};
