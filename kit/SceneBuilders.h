// SceneBuilders: the pieces every scene setup needs, built one way: the scene's sound service,
// the full-screen backdrops (on a canvas or in the world), confetti, dialogs that open with the
// shared dialog animation (kit/DialogLayout.h) with
// the completion dialog's layout, and the back button of the top row. A scene file keeps only
// its own content.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "kit/ArtKit.h"
#include "kit/DialogLayout.h"
#include "kit/SceneUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderers.h"

namespace SceneBuilders {

// The scene's sound service of type `Sounds` (a component with `clips`) on an object named `name`
// with its audio source.
template <class Sounds, class Clips>
Ref<Sounds> MakeSoundService(const std::string& name, Clips clips) {
    auto go = GameObject::Create(name);
    go->AddComponent<AudioSource>();
    auto sounds = go->AddComponent<Sounds>();
    sounds->clips = std::move(clips);
    return sounds;
}
// The same for a service that also has interface clips (`uiClips`).
template <class Sounds, class Clips>
Ref<Sounds> MakeSoundService(const std::string& name, Clips clips, Clips uiClips) {
    auto sounds = MakeSoundService<Sounds>(name, std::move(clips));
    sounds->uiClips = std::move(uiClips);
    return sounds;
}

// A screen of interface: the camera over `cameraColour` and a canvas "Canvas" with the kit's
// `background` stretched behind everything; returns the canvas's root.
Ref<Transform> MakeScreen(glm::vec4 cameraColour, KitBackground background);

// A world backdrop for the 2D camera: `sprite` drawn past the edges of every portrait screen, at
// depth `z` (behind the scene at 4 and more) and sorting order `order`.
Ref<SpriteRenderer> MakeWorldBackdrop(const std::string& name, const SpriteRef& sprite, float z = 5.0f,
                                      int order = -10, const Ref<Transform>& parent = {});

struct ConfettiDef {
    std::string name = "Confetti";
    Ref<Transform> parent;          // a UI object: the confetti is drawn with its canvas
    glm::vec3 position{0.0f};       // local: world units, or canvas units under a UI parent
    int burstCount = 90;
    float scale = 0.2f;             // size of a piece, world units
    float duration = 2.6f;
    bool loop = false;
    bool playOnAwake = true;        // plays whenever its object is shown
    bool active = false;            // shown at once
};
Ref<ParticleSystem> MakeConfetti(const ConfettiDef& def);

// A dialog for the shared dialog animation: a full-screen dim backdrop `name` (faded out, hidden)
// and its panel `panelName` in the accent's colour, the backdrop's first child, resting closed.
struct Dialog {
    Ref<GameObject> root;
    Ref<Transform> panel;
};
Dialog MakeDialog(const Ref<Transform>& canvas, const std::string& name, const std::string& panelName,
                  glm::vec4 accent, glm::vec2 size);

// The completion dialog of a board or a mini-game: a title, a row of three pictures (the middle
// one raised and larger when `raiseMiddle`), a line, a big "next" button, and replay and home
// buttons side by side. Object names start with `prefix`: <p>CompleteDialog, <p>CompletePanel,
// <p>CompleteTitle, <p>CompletePicture0..2, <p>CompleteLine, <p>NextBoardButton,
// <p>ReplayButton, <p>DialogHomeButton.
struct CompletionDialogDef {
    std::string prefix;
    glm::vec4 accent{1.0f};
    glm::vec2 size{900, 1000};
    std::string title;
    float titleSize = 86.0f;
    std::vector<SpriteRef> pictures;  // up to three
    bool raiseMiddle = false;
    std::string line;                 // empty: none
    std::string nextLabel = "Next";
    glm::vec4 nextColour{1.0f};
    float nextY = -100.0f;            // the next button's height on the panel; replay and home sit 220 below
};
// The dialog and its three buttons, for the scene to bind.
struct CompletionDialog : Dialog {
    Ref<Button> next, replay, home;
};
CompletionDialog MakeCompletionDialog(const Ref<Transform>& canvas, const CompletionDialogDef& def);

// The round back button at the left of the top row, under the banner band.
Ref<Button> MakeBackButton(const Ref<Transform>& parent, const std::string& name, std::function<void()> onClick,
                           float size = 140.0f);

}  // namespace SceneBuilders
