#pragma once

#include "strips/StripSettings.h"

#include <QDialog>

class QFontDialog;
class QPushButton;
class QToolButton;

// The font dialog of a print setting font: family (scalable fonts only),
// style, size, underline and strike-out, a colour, and the buttons OK,
// Apply and Cancel. Apply hands the font over at once and leaves the dialog
// open; OK hands it over and closes; Cancel closes and takes back nothing
// that Apply already handed over.
//
//   StripFontDialog dialog(font, QStringLiteral("Artist - Large Font"), this);
//   connect(&dialog, &StripFontDialog::applied, this, [=](const StripFont &f) { ... });
//   dialog.exec();
class StripFontDialog : public QDialog
{
    Q_OBJECT
public:
    StripFontDialog(const StripFont &font, const QString &title, QWidget *parent = nullptr);

    // The font as the dialog shows it now.
    StripFont stripFont() const;
    void setStripFont(const StripFont &font);
    void setColor(quint32 windowsColor);

    QFontDialog *fontDialog() const { return m_fonts; }

public Q_SLOTS:
    void apply();   // "Apply"
    void accept() override;

Q_SIGNALS:
    void applied(const StripFont &font);

private:
    void chooseColor();
    void showColor();

    QFontDialog *m_fonts;
    QToolButton *m_color;
    quint32 m_colorValue = 0;
    QString m_givenName;   // the setting's font name
    QString m_shownFamily; // the family the system draws it with
};
