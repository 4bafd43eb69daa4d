#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;
class QRadioButton;

// "Artist File Name Creation": explains how file names are made from the
// title strip names, lets the collector keep or remove a leading THE, and
// then creates the file name of every artist (ArtistNameTools::
// CreateArtistFileNames). Closes itself when done. At start-up, when the
// artists still lack file names, it is shown without its Cancel button.
class TNewFileNameF : public QDialog
{
    Q_OBJECT
public:
    explicit TNewFileNameF(QWidget *parent = nullptr);

    void setCancelVisible(bool visible);
    // Runs the creation as the Start button does.
    void start();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void updateStart();

    QRadioButton *m_keepThe = nullptr;
    QRadioButton *m_removeThe = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
    QProgressBar *m_progress = nullptr;
    bool m_cancelAllowed = true;
    bool m_running = false;
};
