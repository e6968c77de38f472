// MemoryTileView: the card a player sees for one memory tile. The tile itself turns in 3D about
// its own axis; the view follows it on the flat screen: it narrows as the tile turns edge-on and
// shows the picture side or the back, whichever faces the camera.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Renderers.h"

class MemoryTiles;

class MemoryTileView : public ScriptBehaviour {
public:
    Ref<MemoryTiles> tile;
    Ref<SpriteRenderer> face;  // the tile's picture surface (the deal sets its picture)
    Ref<SpriteRenderer> back;
    float size = 1.0f;         // world width of the card

    void LateUpdate() override;
};
