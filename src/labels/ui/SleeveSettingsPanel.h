#pragma once

#include "labels/LabelSettings.h"
#include "labels/ui/LabelValuePanel.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

// The settings panel of the sleeve label preview, pages "Settings",
// "Detail Lines" and "Fonts". Every change updates values() and reports
// edited() at once; setValues() reports nothing.
class SleeveSettingsPanel : public LabelValuePanel
{
    Q_OBJECT
public:
    explicit SleeveSettingsPanel(QWidget *panelHost, QWidget *parent = nullptr);

    void setValues(const SleeveLabelSetting &values);
    const SleeveLabelSetting &values() const { return m_values; }
    double number(const QString &key) const override;
    void setNumber(const QString &key, double value) override;

    QTabWidget *pages() const { return m_pages; }

    // The commands of the pages, also for callers other than the mouse.
    void swapItems(int line);           // "Swap Items" of detail line 1 or 2
    void clearDetail(int line);         // "Clear Detail 1" / "Clear Detail 2"
    void setLineColor(int line, quint32 windowsColor);
    void chooseLineColor(int line);     // the colour dialog
    void chooseAllColors();             // "Colors": one colour for all five lines
    void applySizeToAll(int size);      // "Sizes"
    void applyStyleToAll(int style);    // "Styles"
    void applyHeightToAll(double height); // "Line Heights"

    static const QStringList &styleNames(); // "None", "Bold", "Italic", "Bold Italic"
    static const QStringList &lineCaptions(); // "Artist", ..., "Detail Line 2"

Q_SIGNALS:
    void adjustImageRequested();
    void descriptionsRequested();

private:
    QWidget *settingsPage();
    QWidget *detailPage();
    QWidget *fontsPage();
    void showValues();
    void showColor(int line);
    void changed();

    SleeveLabelSetting m_values;
    QTabWidget *m_pages;
    QCheckBox *m_printImage = nullptr;
    QPushButton *m_adjustImage = nullptr;
    std::array<QComboBox *, 4> m_items {}; // Det1A, Det1B, Det2A, Det2B
    QCheckBox *m_printDetail1 = nullptr;
    QCheckBox *m_printDetail2 = nullptr;
    QCheckBox *m_descriptions1 = nullptr;
    QCheckBox *m_descriptions2 = nullptr;
    QComboBox *m_font = nullptr;
    std::array<class LinkLabel *, 5> m_colors {};
    std::array<QSpinBox *, 5> m_sizes {};
    std::array<QComboBox *, 5> m_styles {};
    QSpinBox *m_allSizes = nullptr;
    QComboBox *m_allStyles = nullptr;
    QDoubleSpinBox *m_allHeights = nullptr;
};
