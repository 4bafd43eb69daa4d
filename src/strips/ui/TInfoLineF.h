#pragma once

#include "app/Settings.h"

#include <QDialog>
#include <QSqlDatabase>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;

// "Info Line Configuration": how the A and B side info lines of a record
// are filled: typed by hand, or from one or two other fields of the record.
//
// The Records window's "Configure Info Lines" runs
//   if (TInfoLineF::configure(Database::connection(), this))
//       ... refresh the grid and the strip preview
// which shows the window over settings().info, keeps the new values, asks
// whether existing records are to be updated and rebuilds their info lines.
//
// Controls: per side X (A, B) the radio group "RgInfoX" (buttons
// "RbInfoXManual", "RbInfoXOne", "RbInfoXTwo") and the lists "CbInfoX1",
// "CbInfoX2" and "CbInfoXSep".
class TInfoLineF : public QDialog
{
    Q_OBJECT
public:
    explicit TInfoLineF(QWidget *parent = nullptr);

    void load(const InfoSettings &info);
    InfoSettings values() const;

    // Shows the window; the new values on OK.
    static std::optional<InfoSettings> edit(const InfoSettings &current, QWidget *parent = nullptr);
    // The command: edit settings().info, then the update questions and the
    // rebuild (updateInfoLines). True when records were changed.
    static bool configure(const QSqlDatabase &db, QWidget *parent = nullptr);

protected:

private:
    struct SideControls {
        QButtonGroup *style;
        QComboBox *first;
        QComboBox *second;
        QComboBox *separator;
        QLabel *firstCaption;
        QLabel *secondCaption;
        QLabel *separatorCaption;
    };
    QWidget *buildSide(const QString &side, SideControls &c);
    void updateEnabled(const SideControls &c);

    SideControls m_a{};
    SideControls m_b{};
};
