#pragma once

#include <functional>

class QComboBox;

// A closed drop-down list changes its value with the arrow keys without
// being "chosen" (QComboBox::activated fires for those keys too): moving on
// to the next control belongs to a choice made in the open list (a click or
// Enter there), never to an arrow key on the closed box. Calls moveOn for
// such a choice; Enter on the closed box is EnterMovesFocus's part.
namespace ComboChoice {

void onChosen(QComboBox *combo, std::function<void()> moveOn);

} // namespace ComboChoice
