// OwnColorSelection: a toy's own set of colours; each theme change picks one of them for the
// toy's TwoSidedBlendShapes, trying up to ten times for one other than the last.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Renderers.h"

class OwnColorSelection : public ScriptBehaviour {
public:
    static constexpr int kDraws = 10;

    std::vector<MaterialRef> shapMats;
    int matIndex = 0;
    int prevMatIndex = -1;

    void SetRandomMaterial();
};
