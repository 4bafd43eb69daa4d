#pragma once

#include "records/RecordFind.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Find": the records whose display artist or song title contains a text.
//
// The Records window shows it modally; when it closes with Accepted,
// chosen() is the record to go to: the window locates it by chosen()->rloc
// (the row's own key; record numbers need not be unique), focuses and
// selects it.
class TRecFindF : public QDialog
{
    Q_OBJECT
public:
    explicit TRecFindF(QSqlDatabase db = Database::connection(), QWidget *parent = nullptr);

    // The field chosen under "Selected Field" (-1: none) and the text.
    int fieldIndex() const;
    void setFieldIndex(int index);
    void setFindText(const QString &text);

    const QList<RecordFind::Found> &results() const { return m_results; }
    std::optional<RecordFind::Found> chosen() const { return m_chosen; }

    void startSearch();
    void goToRecord();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RecordFind m_find;
    QList<RecordFind::Found> m_results;
    std::optional<RecordFind::Found> m_chosen;

    QLineEdit *m_text = nullptr;
    QButtonGroup *m_fields = nullptr;
    QLabel *m_heading = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_goTo = nullptr;
};
