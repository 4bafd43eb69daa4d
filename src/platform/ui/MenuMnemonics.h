#pragma once

class QMenu;
class QMenuBar;

// Keyboard access to menus whose entries were written without a mnemonic:
// every entry of a menu (and of its submenus) that has none gets one, the
// first letter or digit of its text, word starts first, that no other entry
// of the same menu uses. The entries get them when their menu is about to
// show, so that entries renamed meanwhile (a caption naming the focused
// value) have theirs too. A literal "&&" stays as it is.
namespace MenuMnemonics {

void assign(QMenuBar *bar);
void assign(QMenu *menu);

} // namespace MenuMnemonics
