#pragma once

#include "io/DiscogsPaste.h"

#include <QDialog>

#include <array>
#include <functional>

class LinkLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Paste From Discogs": reads the text the user copied from a release page
// of the Discogs website (DiscogsPaste) into seven editable results for
// the record being entered. Closes with Accepted ("Add Information to New
// Record") once something was pasted.
class TDiscogsF : public QDialog
{
    Q_OBJECT
public:
    explicit TDiscogsF(QWidget *parent = nullptr);

    // The clipboard's text (tests replace it).
    std::function<QString()> clipboardText;

    // BtPaste: reads the clipboard and fills the results.
    void pasteCopiedText();
    // The results as they stand (after the user's changes).
    DiscogsPaste::Release release() const;
    QLineEdit *result(int index) const { return m_results[size_t(index)]; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearPastedFields();
    void clearLabelClicked(); // LbClearLabelClick, by the sender's tag

    // DArtist, DSideA, DSideB, DLabel, DCatNum, DYear, DStyle
    std::array<QLineEdit *, 7> m_results{};
    QPlainTextEdit *m_copied = nullptr; // the hidden text box
    QPushButton *m_ok = nullptr;        // BtOK
};
