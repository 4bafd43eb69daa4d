#pragma once

#include "labels/LabelSettings.h"
#include "labels/ui/LabelValuePanel.h"

class LinkLabel;

// The settings panel of the artist label preview: setting name and paper,
// "Label Details", "Margins and Spacing", "Label Text" and the font
// ("Font (Click Description to Change)"), whose description is drawn in the
// font's colour and opens the font dialog. Every change updates values()
// and reports edited().
class ArtistSettingsPanel : public LabelValuePanel
{
    Q_OBJECT
public:
    explicit ArtistSettingsPanel(QWidget *panelHost, QWidget *parent = nullptr);

    void setValues(const ArtistLabelSetting &values);
    const ArtistLabelSetting &values() const { return m_values; }
    double number(const QString &key) const override;
    void setNumber(const QString &key, double value) override;

    // The font dialog (scalable fonts, with Apply); applyFont() is what
    // Apply and OK do.
    void editFont();
    void applyFont(const QString &family, int size, bool bold, bool italic, quint32 windowsColor);

private:
    void showValues();

    ArtistLabelSetting m_values;
    LinkLabel *m_font = nullptr;
};
