#pragma once

#include "strips/StripLayout.h"
#include "strips/StripSettings.h"

#include <QHash>
#include <QWidget>

class AdjustmentPanel;
class LinkLabel;
class QButtonGroup;
class QCheckBox;
class QStackedWidget;
class QComboBox;
class QLabel;
class QPushButton;

// The page control of the Title Strips window that shows and edits every
// value of the print setting: "Paper", "1 Line Titles", "Artist",
// "Info Lines", "2 Line Titles", "Superscript", "Subscript", "Graphics".
// Its tabs stand in two rows, so all eight are in sight in a narrow column.
//
// Lengths and counts are value labels ("Lb" + key, e.g. LbSA1TopLarge); a
// click opens the adjustment panel beside the label. Fonts are labels drawn
// in their font (LbFont + prefix, e.g. LbFontSFL) that open the font dialog;
// alignments are labels (LbSongJustify, ...) that open a menu. Check boxes
// are "Cb" + key.
//
//   auto *pages = new StripSettingsPages(window);
//   pages->setValues(settings, pictures);
//   connect(pages, &StripSettingsPages::edited, ...);   // values() holds the change
//
// Every edit updates values() and reports edited(); setValues() reports
// nothing. With a 78 setting every side B value and its caption is disabled.
class StripSettingsPages : public QWidget
{
    Q_OBJECT
public:
    // The adjustment panel is placed on panelHost, so it may reach past the
    // page control.
    explicit StripSettingsPages(QWidget *panelHost, QWidget *parent = nullptr);

    // The pages, as a tab control has them.
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget *widget(int index) const;
    QString tabText(int index) const;

    void setValues(const StripSettings &s, const StripPictures &pictures);
    const StripSettings &values() const { return m_values; }
    // Takes over what laying out the strips changed (a paper narrower than
    // 6 in. forces "Single Column", whose box is then disabled).
    void syncLayout(const StripSettings &laidOut);

    AdjustmentPanel *adjustmentPanel() const { return m_panel; }
    LinkLabel *valueLabel(const QString &key) const { return m_valueLabels.value(key); }
    QString adjustingKey() const { return m_adjustKey; }

    // What a click does, also for callers other than the mouse.
    void openAdjustment(const QString &key);
    void closeAdjustment();                       // the panel closes, the value stays
    void editFont(StripSettings::FontId id);      // runs the font dialog
    void applyFont(StripSettings::FontId id, const StripFont &font); // Apply / OK
    void setJustify(const QString &key, int justify); // "SongJustify", ...: 0 centre, 1 left, 2 right
    void setPaperSize(int index);                 // 0 Letter, 1 A4, 2 Custom
    void setToStripWidth(bool artist);            // "Set to Strip Width"
    void setBackground(const QString &fileName);  // "Strip Image"

    static QString fontCaption(StripSettings::FontId id);     // "Large Single Line"
    static QString fontDialogTitle(StripSettings::FontId id); // "One Line Title - Large Font"
    static QString fontHint(StripSettings::FontId id, const StripFont &font); // "Arial - 12"
    static QString justifyText(int justify);                  // "Center", "Left", "Right"

Q_SIGNALS:
    void currentChanged(int index);
    void edited();
    void changeBackgroundRequested();

private:
    QWidget *newPage(const QString &title);
    LinkLabel *addValue(class QGridLayout *grid, int row, const char *key, int column = 0);
    LinkLabel *addFont(class QGridLayout *grid, int row, StripSettings::FontId id, int column = 0);
    LinkLabel *addJustify(class QGridLayout *grid, int row, const char *key, const QString &caption, int column = 0);
    QCheckBox *addCheck(const char *key, const QString &text, const QString &hint = QString());
    QLabel *note(const QString &text);
    void markAdjusting(bool on);
    void showFont(StripSettings::FontId id);
    void showPicture();
    void updateEnabling();
    void chooseJustify(const QString &key);

    StripSettings m_values;
    StripPictures m_pictures;
    bool m_filling = false;
    QString m_adjustKey;

    AdjustmentPanel *m_panel;
    QStackedWidget *m_stack;
    QButtonGroup *m_tabs;
    class QGridLayout *m_tabGrid;
    QHash<QString, LinkLabel *> m_valueLabels;
    QHash<QString, LinkLabel *> m_justifyLabels;
    QHash<QString, QCheckBox *> m_checks;
    LinkLabel *m_fontLabels[StripSettings::FontCount] = {};
    QList<QWidget *> m_bSide;
    QList<QWidget *> m_paperSizeWidgets;
    QList<QWidget *> m_betweenColumns;
    QComboBox *m_paperSize = nullptr;
    QLabel *m_borderNote = nullptr;
    QLabel *m_imageName = nullptr;
    QLabel *m_image = nullptr;
};
