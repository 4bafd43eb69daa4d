#pragma once

#include <QWidget>

#include <functional>

class GridModel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The navigator under the record detail (NvRecords): "Prior" and "Next"
// through the grid's rows, and "Save" and "Cancel" of the record edit
// (their enabled state follows the save and cancel commands).
class RecordNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit RecordNavigator(QWidget *parent = nullptr);

    QPushButton *priorButton() const { return m_prior; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    void setMoves(bool prior, bool next);

private:
    QPushButton *m_prior;
    QPushButton *m_next;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

// The locate panel (PnLocate): finds the next grid row whose A or B side
// song title starts with the typed text, from the first row ("Locate") or
// from the focused row ("Next").
class RecordLocatePanel : public QWidget
{
    Q_OBJECT
public:
    // currentKey and setCurrentKey are the grid's focused row (RLOC).
    RecordLocatePanel(GridModel &model, std::function<qint64()> currentKey,
                      std::function<bool(qint64)> setCurrentKey, QWidget *parent = nullptr);

    void locate();
    void locateNext();

Q_SIGNALS:
    void markClicked();  // "Mark\Unmark For Title Strip Printing"
    void hideRequested();

private:
    int songColumn() const;
    bool hasText();

    GridModel &m_model;
    std::function<qint64()> m_currentKey;
    std::function<bool(qint64)> m_setCurrentKey;
    QLineEdit *m_text;
    QRadioButton *m_sideA;
    QRadioButton *m_sideB;
    int m_row = -1;
};
