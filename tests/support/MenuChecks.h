#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

#include <string>

// Every shown entry of the menu (and of its submenus) has a mnemonic that
// no other entry of the same menu has, once the menu is about to show.
inline void expectMnemonics(QMenu *menu, const std::string &where)
{
    Q_EMIT menu->aboutToShow();
    QSet<int> used;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QKeySequence m = QKeySequence::mnemonic(a->text());
        EXPECT_FALSE(m.isEmpty()) << where << ": " << a->text().toStdString();
        if (m.isEmpty())
            continue;
        EXPECT_FALSE(used.contains(m[0].toCombined())) << where << ": " << a->text().toStdString() << " repeats";
        used.insert(m[0].toCombined());
        if (a->menu())
            expectMnemonics(a->menu(), where + " > " + a->text().toStdString());
    }
}

// The same for every menu of the bar (whose titles have theirs too).
inline void expectMnemonics(QMenuBar *bar)
{
    ASSERT_NE(bar, nullptr);
    for (QAction *a : bar->actions()) {
        EXPECT_FALSE(QKeySequence::mnemonic(a->text()).isEmpty()) << a->text().toStdString();
        if (a->menu())
            expectMnemonics(a->menu(), a->text().toStdString());
    }
}
