/*
 * Hides the current object and shows the next: with three, current goes 0, 1, 2, 0. An empty list
 * changes nothing.
 */
#include "shell/MultiShapButton.h"

void MultiShapButton::SwitchButton() {
    const int count = static_cast<int>(Buttons.size());
    if (count == 0) return;
    if (current >= 0 && current < count && Buttons[static_cast<size_t>(current)])
        Buttons[static_cast<size_t>(current)]->SetActive(false);
    current += 1;
    if (current >= count) current = 0;
    if (Buttons[static_cast<size_t>(current)]) Buttons[static_cast<size_t>(current)]->SetActive(true);
}
