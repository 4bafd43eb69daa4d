#pragma once

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

#include "reports/DuplicateCheck.h"

class QLineEdit;
class QPushButton;
class QTreeView;
class DuplicateMatchModel;

// "Duplicate Record Check": before a new record is entered, the records
// whose A-side title starts with what the collector types, refreshed at
// every keystroke. The window closes with one of three results:
// go to the chosen record (its RLOC is left in the session's go-to-record
// flags, as the other windows of the Records window do), add a new record
// with the search text as its A-side title, or cancel.
class TDupeCkF : public QDialog
{
    Q_OBJECT
public:
    enum class Outcome { Cancel, GoToRecord, AddRecord };

    // upperCase: the Records window's A-side title box forces capitals, so
    // the search box does too.
    TDupeCkF(const QSqlDatabase &db, bool upperCase, QWidget *parent = nullptr);

    Outcome outcome() const { return m_outcome; }
    // The search text as typed (for a new record's A-side title).
    QString searchText() const;
    // The chosen record, for GoToRecord.
    qint64 chosenRloc() const { return m_chosenRloc; }
    // The A-side title of the chosen record.
    QString chosenTitle() const { return m_chosenTitle; }

    QLineEdit *searchBox() const { return m_search; }
    QTreeView *matchList() const { return m_list; }
    // The rows shown: title, artist, label, catalogue number.
    int matchCount() const { return int(m_matches.size()); }
    QString matchText(int row, int column) const;

private:
    void refresh();
    void startSearch();
    void goToRecord();
    void addRecord();
    void updateButtons();
    void fitColumns();

    QSqlDatabase m_db;
    QLineEdit *m_search = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_goButton = nullptr;
    QTreeView *m_list = nullptr;
    DuplicateMatchModel *m_model = nullptr;
    QList<DuplicateCheck::Match> m_matches;
    Outcome m_outcome = Outcome::Cancel;
    qint64 m_chosenRloc = 0;
    QString m_chosenTitle;
};
