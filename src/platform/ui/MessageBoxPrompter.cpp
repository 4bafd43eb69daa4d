/*
 * Answers Prompter requests with modal Qt dialogs, parented to the given widget or else the active
 * window. ask maps the kind to an icon and default title, maps the button set to standard buttons,
 * and maps the pressed button back to an Answer. input returns nullopt when cancelled.
 * errorWithDetails shows an error with expandable detail text.
 */
#include "platform/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

Prompter::Answer MessageBoxPrompter::ask(Kind kind, const QString &text, Buttons buttons, const QString &title)
{
    QMessageBox box(m_parent ? m_parent : QApplication::activeWindow());
    switch (kind) {
    case Kind::Error: box.setIcon(QMessageBox::Critical); break;
    case Kind::Warning: box.setIcon(QMessageBox::Warning); break;
    case Kind::Information: box.setIcon(QMessageBox::Information); break;
    case Kind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    // An empty title falls back to the name of the kind.
    QString caption = title;
    if (caption.isEmpty()) {
        switch (kind) {
        case Kind::Error: caption = QStringLiteral("Error"); break;
        case Kind::Warning: caption = QStringLiteral("Warning"); break;
        case Kind::Information: caption = QStringLiteral("Information"); break;
        case Kind::Confirmation: caption = QStringLiteral("Confirm"); break;
        }
    }
    box.setWindowTitle(caption);
    box.setText(text);
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::OkIgnore: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Ignore); break;
    }
    // exec blocks until the box closes and returns the code of the pressed standard button.
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: break;
    }
    // Closing the box with Escape or the title bar counts as its negative button.
    switch (buttons) {
    // For example, a Yes/No box closed with Escape answers No.
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::OkIgnore: return Answer::Ignore;
    }
    // This is reached when buttons matches none of the cases above.
    return Answer::Cancel;
}

std::optional<QString> MessageBoxPrompter::input(const QString &title, const QString &prompt, const QString &defaultValue)
{
    bool ok = false;
    const QString value = QInputDialog::getText(m_parent ? m_parent : QApplication::activeWindow(), title, prompt,
                                                QLineEdit::Normal, defaultValue, &ok);
    // Cancel gives nullopt, while OK on an empty field gives an empty string, so callers can tell
    // the two apart.
    if (!ok)
        return std::nullopt;
    return value;
}

void MessageBoxPrompter::errorWithDetails(const QString &text, const QString &details)
{
    QMessageBox box(m_parent ? m_parent : QApplication::activeWindow());
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(QStringLiteral("Error"));
    box.setText(text);
    // QMessageBox adds its "Show Details..." button for the detailed text.
    box.setDetailedText(details);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
