// ParticleDrawer: confetti, star bursts, pea bursts and sparkles, worked out on the drawing side
// from the effect's play time alone (each particle's path is a closed formula of its age, seeded
// by the effect and its play count), so drawing never changes the game's state.
#pragma once

#include <vector>

#include <SDL.h>

#include "platform/desktop/Painter.h"
#include "platform/desktop/WorldView.h"
#include "platform/render/Renderers.h"

class ParticleDrawer {
public:
    // Draws the effect as it is `now` (unscaled seconds, the clock of ParticleSystem::playStartTime).
    void Draw(const ParticleSystem& ps, const WorldView& view, double now, Painter& painter);
    // The same with the effect's origin given in the view's units (an effect on a canvas).
    void Draw(const ParticleSystem& ps, const WorldView& view, glm::vec3 origin, double now, Painter& painter);
    // How long one burst's particles live, seconds.
    static float Lifetime(const ParticleSystem& ps);

private:
    std::vector<SDL_Vertex> verts_;
};
