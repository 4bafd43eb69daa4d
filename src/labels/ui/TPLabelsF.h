#pragma once

#include "labels/DetailLines.h"
#include "labels/LabelSettings.h"
#include "labels/LabelWork.h"
#include "platform/BandReport.h"

#include <QDialog>
#include <QSqlDatabase>
#include <functional>

class ArtistSettingsPanel;
class DataGrid;
class GridModel;
class PagePreview;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class SleeveImagePanel;
class SleeveSettingsPanel;

// The Print Labels window: sleeve labels for records chosen in a grid of
// the record table and artist labels for artists chosen in the artist list,
// each kind with a data page (the grid) and a preview page (the sheet as it
// prints, beside the settings panel that adjusts the active label setting
// of the kind on the spot). Prints through the print dialog or the print
// preview window ("Show Preview Before Printing").
//
// It works on the program's database, settings() and programFolders().
// The active setting of each kind is saved when the window closes, when the
// kind is switched and before the Label Settings dialog opens.
class TPLabelsF : public QDialog
{
    Q_OBJECT
public:
    explicit TPLabelsF(QWidget *parent = nullptr);
    ~TPLabelsF() override;

    LabelKind kind() const { return m_kind; }
    bool previewShown() const;
    // "Record Sleeve Labels" / "Artist Labels": saves the setting of the kind
    // being left, clears that kind's selection, shows the data page of the
    // new kind and loads its setting.
    void showKind(LabelKind kind);
    // The data or preview page of the kind shown. Moving to the preview with
    // nothing selected is refused with a message (false).
    bool showPreviewPage();
    void showDataPage();

    int blanks() const { return m_blanks; }
    void setBlanks(int blanks); // rebuilds the labels of the kind shown
    void askForBlanks();        // "Add Blank Labels": TLBlanksF
    void removeBlanks();

    // "Print Sleeve Labels" / "Print Artist Labels".
    void printLabels();
    void setShowPreviewBeforePrinting(bool on);
    // "Print Sleeve Labels to PDF File..." / "Print Artist Labels to PDF
    // File...": the labels as they print, written to a PDF file (false,
    // with a message, when the setting cannot print or the file cannot be
    // written there).
    bool printToPdf(const QString &file);
    void chooseFileAndPrintToPdf();
    // Where printing goes; by default the print dialog or the print preview
    // window. Tests put their own here.
    using PrintHandler = std::function<void(const BandReport &report, bool showPreview)>;
    void setPrintHandler(PrintHandler handler) { m_printHandler = std::move(handler); }

    void openLabelSettings();     // "Select a Label Setting": TLabelSetF
    void openDescriptions();      // "Modify Detail Items Descriptions": TDetDescF
    void openImageAdjustment();   // "Adjust Image"
    void setShowButtons(bool on);

    DataGrid *sleeveGrid() const { return m_sleeveGrid; }
    DataGrid *artistGrid() const { return m_artistGrid; }
    PagePreview *sleevePreview() const { return m_sleevePreview; }
    PagePreview *artistPreview() const { return m_artistPreview; }
    SleeveSettingsPanel *sleevePanel() const { return m_sleevePanel; }
    ArtistSettingsPanel *artistPanel() const { return m_artistPanel; }
    SleeveImagePanel *imagePanel() const { return m_imagePanel; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QTabBar *pageTabs() const { return m_tabs; }
    // The reports of the previews as they print (outline left out when printing).
    BandReport sleeveReport() const;
    BandReport artistReport() const;
    // Why the setting of the kind shown cannot be laid out (shown under the preview).
    QString layoutProblem() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildGrids();
    QWidget *buildSleeveDataPage();
    QWidget *buildArtistDataPage();
    QWidget *buildPreviewPage(QWidget *panel, PagePreview *preview, QLabel *note);
    void buildMenus();
    void loadSetting(LabelKind kind);
    bool saveSetting(LabelKind kind);
    bool buildWorkTable();
    void regenerate();
    void setPage(int index);
    void updateCommands();
    void updateSelectedCount();
    PagePreview *currentPreview() const;
    QString gridLayoutFile(LabelKind kind) const;

    QSqlDatabase m_db;
    LabelKind m_kind = LabelKind::Sleeve;
    int m_blanks = 0;
    bool m_showPreview = true;
    bool m_showButtons = false;
    bool m_opened = false;
    QStringList m_descriptions;
    LabelCurrency m_currency;
    QList<LabelRow> m_sleeveRows;
    QList<LabelRow> m_artistRows;
    PrintHandler m_printHandler;

    GridModel *m_sleeveModel = nullptr;
    GridModel *m_artistModel = nullptr;
    DataGrid *m_sleeveGrid = nullptr;
    DataGrid *m_artistGrid = nullptr;
    QCheckBox *m_useFileNameS = nullptr;
    QCheckBox *m_useFileNameA = nullptr;
    PagePreview *m_sleevePreview = nullptr;
    PagePreview *m_artistPreview = nullptr;
    SleeveSettingsPanel *m_sleevePanel = nullptr;
    ArtistSettingsPanel *m_artistPanel = nullptr;
    SleeveImagePanel *m_imagePanel = nullptr;
    QLabel *m_sleeveNote = nullptr;
    QLabel *m_artistNote = nullptr;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;

    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QList<QToolButton *> m_toolButtons;
    QLineEdit *m_selected = nullptr;
    QLabel *m_pageLabel = nullptr;
    QAction *m_sleeveKind = nullptr;
    QAction *m_artistKind = nullptr;
    QAction *m_labelSettings = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_clearSelections = nullptr;
    QAction *m_printSleeve = nullptr;
    QAction *m_printArtist = nullptr;
    QAction *m_printPdf = nullptr;
    QAction *m_addBlanks = nullptr;
    QAction *m_removeBlanks = nullptr;
    QAction *m_addBlankStrips = nullptr;
    QAction *m_removeBlankStrips = nullptr;
    QAction *m_showPreviewAction = nullptr;
    QAction *m_wholePage = nullptr;
    QAction *m_pageWidth = nullptr;
    QList<QAction *> m_percents;
    QAction *m_buttons = nullptr;
    QAction *m_priorPage = nullptr;
    QAction *m_nextPage = nullptr;
    QMenu *m_printMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QToolButton *m_sleeveButton = nullptr;
    QToolButton *m_artistButton = nullptr;
    QToolButton *m_printButton = nullptr;
    QToolButton *m_viewButton = nullptr;
    QToolButton *m_priorButton = nullptr;
    QToolButton *m_nextButton = nullptr;
};
