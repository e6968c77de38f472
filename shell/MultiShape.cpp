/*
 * Hides the whole set before showing one, so an index out of range leaves nothing shown.
 */
#include "shell/MultiShape.h"

void MultiShape::ShowShape(int index) {
    HideAll();
    if (index >= 0 && index < static_cast<int>(shapes.size()) && shapes[static_cast<size_t>(index)])
        shapes[static_cast<size_t>(index)]->SetActive(true);
}

void MultiShape::HideAll() {
    for (auto& s : shapes)
        if (s) s->SetActive(false);
}
