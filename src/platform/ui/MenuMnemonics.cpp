/*
 * Adds '&' mnemonics to menu entries that have none. Within one menu, the letters taken by
 * existing mnemonics are collected first. Each bare entry then gets the first unused letter or
 * digit of its text, trying word starts before other positions. Menus redo this every time they
 * are about to show, while menu bar entries are set once when assign is called on the bar.
 */
#include "platform/ui/MenuMnemonics.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

QChar mnemonicOf(const QString &text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    // The key is uppercased so that 'f' and 'F' count as the same letter.
    return key.isEmpty() ? QChar() : QChar(key[0].key() & 0xffff).toUpper();
}

// The text with a mnemonic before the first free letter (word starts
// first); the text itself when every letter is taken.
QString withMnemonic(const QString &text, QSet<QChar> &used)
{
    QList<int> candidates;
    // Pass 0 collects word starts and pass 1 the remaining positions. For "Save as", the order is
    // S, a (of "as"), then a, v, e, s.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // A character right after an '&' is skipped.
            if (!c.isLetterOrNumber() || (i > 0 && text.at(i - 1) == QLatin1Char('&')))
                continue;
            const bool wordStart = i == 0 || !text.at(i - 1).isLetterOrNumber();
            if ((pass == 0) == wordStart)
                candidates << i;
        }
    for (int i : candidates) {
        const QChar c = text.at(i).toUpper();
        if (used.contains(c))
            continue;
        // The letter is marked used so later entries of the same menu pick another.
        used.insert(c);
        return text.left(i) + QLatin1Char('&') + text.mid(i);
    }
    return text;
}

void assignOnce(QMenu *menu)
{
    // The used set is rebuilt on each showing and covers only this one menu's entries.
    QSet<QChar> used;
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions) {
        const QChar m = mnemonicOf(a->text());
        if (!m.isNull())
            used.insert(m);
    }
    for (QAction *a : actions) {
        if (a->isSeparator() || a->text().isEmpty() || !mnemonicOf(a->text()).isNull())
            continue;
        const QString text = withMnemonic(a->text(), used);
        if (text != a->text())
            a->setText(text);
    }
}

} // namespace

namespace MenuMnemonics {

void assign(QMenu *menu)
{
    if (!menu)
        return;
    // The property stops a second connection when assign runs again on the same menu.
    if (!menu->property("mnemonicsWatched").toBool()) {
        menu->setProperty("mnemonicsWatched", true);
        // Connected after the menu's own handlers, which may rename entries.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { assignOnce(menu); });
    }
    // Each submenu gets its own handler and letter set.
    for (QAction *a : menu->actions())
        if (a->menu())
            assign(a->menu());
}

void assign(QMenuBar *bar)
{
    if (!bar)
        return;
    QSet<QChar> used;
    for (QAction *a : bar->actions()) {
        const QChar m = mnemonicOf(a->text());
        if (!m.isNull())
            used.insert(m);
    }
    for (QAction *a : bar->actions()) {
        if (!a->isSeparator() && !a->text().isEmpty() && mnemonicOf(a->text()).isNull())
            a->setText(withMnemonic(a->text(), used));
        if (a->menu())
            assign(a->menu());
    }
}

} // namespace MenuMnemonics
