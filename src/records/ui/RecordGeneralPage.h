#pragma once

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class RecordEditors;
struct InfoSettings;

// The "General" page of the record detail (PgBasic): the title strip entry
// of both sides, the record details, speed, number and location, the side
// details and the functions row with its "Save" button. Its editors are
// bound to the record table through RecordEditors; the commands that need
// the record rules are reported by signals.
class RecordGeneralPage : public QWidget
{
    Q_OBJECT
public:
    explicit RecordGeneralPage(RecordEditors &editors, QWidget *parent = nullptr);

    QComboBox *artistA() const { return m_artA; }
    QComboBox *artistB() const { return m_artB; }
    QLineEdit *displayArtist() const { return m_dispArtist; }
    QComboBox *labelBox() const { return m_label; }
    QComboBox *styleBox() const { return m_style; }
    QComboBox *conditionBox() const { return m_condition; }
    QComboBox *locationBox() const { return m_location; }
    QDoubleSpinBox *costBox() const { return m_cost; }
    QDoubleSpinBox *valueBox() const { return m_value; }
    QPushButton *saveButton() const { return m_tabSave; }
    QLabel *displayModeLabel() const { return m_dispMode; }

    // The title strip artist box is typed into only in manual mode.
    void showDisplayMode(bool manual);
    // The info line labels and boxes for the info line configuration.
    void showInfoSettings(const InfoSettings &info);
    // The currency symbol of the cost and value boxes, before or after.
    void setCurrencySymbol(const QString &symbol, bool after);
    // The link to the tab stops and upper case settings (in Preferences).
    void setTabStopsLinkShown(bool on);

Q_SIGNALS:
    void artistBoxLeft();        // an artist box was left or a name chosen
    void speedClicked();         // EdRPM
    void recordNumberClicked();  // EdRecNum
    void yearALeft();            // the A side year box was left
    void saveClicked();          // BtTabSave
    void displayModeClicked();   // LbAutoDispMode
    void tabStopsClicked();      // LbTabStops

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSide(bool a);
    QWidget *buildDetails();
    QWidget *buildLocation();
    QWidget *buildSideDetails(bool a);
    QWidget *buildFunctions();
    QLineEdit *line(const char *name, const QString &column, const QString &hint = QString());
    QComboBox *lookup(const char *name, const QString &column, int list);

    RecordEditors &m_editors;
    QComboBox *m_artA = nullptr;
    QComboBox *m_artB = nullptr;
    QLineEdit *m_dispArtist = nullptr;
    QLabel *m_dispMode = nullptr;
    QComboBox *m_label = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_condition = nullptr;
    QComboBox *m_location = nullptr;
    QDoubleSpinBox *m_cost = nullptr;
    QDoubleSpinBox *m_value = nullptr;
    QSpinBox *m_qty = nullptr;
    QPushButton *m_rpm = nullptr;
    QPushButton *m_recNum = nullptr;
    QPushButton *m_tabSave = nullptr;
    QLabel *m_tabStops = nullptr;
    QLabel *m_infoLabelA = nullptr;
    QLabel *m_infoLabelB = nullptr;
    QLineEdit *m_infoA = nullptr;
    QLineEdit *m_infoB = nullptr;
};
