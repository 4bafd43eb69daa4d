#pragma once

#include "app/Preferences.h"
#include "app/Settings.h"
#include "strips/ui/PicturePicker.h"

#include <QColor>
#include <QDialog>
#include <functional>

class LinkLabel;
class PrefsBinder;
class QDoubleSpinBox;
class QLabel;
class QTabWidget;

// "Preferences": the program options, the defaults of new records, the
// names and defaults of the custom fields and the default strip pictures,
// on four pages.
//
// The window works on a copy of settings().prefs and settings().customFields;
// when it closes (Close, the menu entry, Escape or the title bar) the copy
// goes back into settings() and settingsSignals().preferencesChanged() tells
// the open windows. The settings file is written by the main panel when the
// program closes.
//
// Page names: PcPrefs with PgProgPref, PgDefaults, PgCustom, PgDefGrafx.
class TPrefsF : public QDialog
{
    Q_OBJECT
public:
    using Picker = std::function<PicturePickResult(const PicturePickRequest &)>;
    // The colour dialog: the chosen colour, or an invalid one for Cancel.
    using ColorChooser = std::function<QColor(const QColor &current)>;
    // The tab-stop window round (TTabStopsF::edit unless set).
    using TabStopsEditor = std::function<bool(QWidget *parent)>;

    explicit TPrefsF(QWidget *parent = nullptr);

    // Shows the window modally over parent (the Records window's Tools
    // menu entry uses it through its opener).
    static void showModal(QWidget *parent);

    // The choosers (the background and star pickers, the standard colour
    // dialog and the tab-stop window unless set; empty keeps the current).
    void setPickers(Picker background, Picker star);
    void setColorChooser(ColorChooser chooser);
    void setTabStopsEditor(TabStopsEditor editor);

    // The values as the controls show them now.
    PreferenceValues values() const;
    const CustomFieldNames &customFieldNames() const { return m_names; }

    QTabWidget *pages() const { return m_pages; }

    // The commands of the links.
    void changeBackground(bool strip78);
    void changeStar();
    void assignImage(Preferences::ImageTarget target);
    void changeCustomName(QLabel *label);
    void changeAdjPanelColor();
    void editTabStops();

    // The three preview requests the pickers get.
    PicturePickRequest backgroundRequest(bool strip78) const;
    PicturePickRequest starRequest() const;

    void done(int result) override;

private:
    QWidget *buildProgramPage();
    QWidget *buildDefaultsPage();
    QWidget *buildCustomPage();
    QWidget *buildGraphicsPage();
    LinkLabel *link(const QString &text, const char *name, const QString &hint = QString());
    void showPictures();
    void showAdjPanelColor();
    void showCurrency();
    void save();

    PreferenceValues m_prefs;
    CustomFieldNames m_names;
    PrefsBinder *m_binder;
    QTabWidget *m_pages;

    QList<QLabel *> m_customLabels;
    LinkLabel *m_colorLabel = nullptr;
    QLabel *m_image45 = nullptr;
    QLabel *m_image78 = nullptr;
    QLabel *m_imageStar = nullptr;
    QLabel *m_name45 = nullptr;
    QLabel *m_name78 = nullptr;
    QLabel *m_nameStar = nullptr;
    QDoubleSpinBox *m_cost = nullptr;
    QDoubleSpinBox *m_value = nullptr;

    Picker m_pickBackground;
    Picker m_pickStar;
    ColorChooser m_chooseColor;
    TabStopsEditor m_editTabStops;
};
