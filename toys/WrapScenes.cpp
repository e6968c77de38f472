// The popping toys' scenes: the flat bubble wrap (sprites, a sheet of 60 bubbles named "Bolla"),
// the pea pods (two pods of five peas) and the 3D bubble wrap (a strip of 44 mesh bubbles).
#include <string>

#include "kit/ArtKit.h"
#include "kit/SceneUi.h"
#include "kit/SoundKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"
#include "prefs_audio/SoundManager_bexo.h"
#include "prefs_audio/SoundManagerpeas.h"
#include "toys/BubbleWraperManager.h"
#include "toys/BubleWrap.h"
#include "toys/Pea.h"
#include "toys/PeaPopManager.h"
#include "toys/ToyMeshes.h"
#include "toys/ToySceneKit.h"
#include "toys/FidgetScenes.h"

namespace FidgetScenes {
namespace {
// The position is local to the parent. The flat wrap passes an empty parent and therefore adds its
// own centre to each position, while the pea pods pass the pod and give offsets from its middle.
Ref<SpriteRenderer> Sprite(const std::string& name, const Ref<Transform>& parent, const SpriteRef& sprite,
                           glm::vec3 pos, int order) {
    auto go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    auto r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}
}  // namespace

// Builds 10 rows of 6 bubbles in front of one film sprite. The manager sits on the film's object
// and receives the pop frames, the three intact looks, each bubble's renderer and the counter
// text.
void BuildBubbleWrap() {
    constexpr int kCols = 6, kRows = 10, kBubblePx = 90;
    constexpr float kPitchX = 0.8f, kPitchY = 0.74f;
    ToySceneKit::MakeCamera(ArtKit::Hex(0xE8F4FF));
    ToySceneKit::MakeBackdrop(KitBackground::Sky, {}, 6.0f);

    auto sounds = GameObject::Create("WrapSounds");
    sounds->AddComponent<AudioSource>();
    auto service = sounds->AddComponent<SoundManager_bexo>();
    service->clips = {{"pop", SoundKit::Get("bubblewrap")}, {"refill", SoundKit::Get("bubblewrapRefill")}};

    // The sheet: clear film under rows of bubbles, every other row set half a bubble over.
    const glm::vec3 centre{0.0f, -0.75f, 0.0f};
    // The film lies 0.1 behind the bubbles and has sorting order 0 against their 1, so it is drawn
    // beneath them.
    auto sheet = Sprite("WrapSheet", {}, ArtKit::WrapSheet(544, 790), centre + glm::vec3(0, 0, 0.1f), 0);
    auto manager = sheet->gameObject()->AddComponent<BubbleWraperManager>();
    manager->bubblePopAnimatedSprites = ArtKit::WrapPopFrames(kBubblePx);
    for (int v = 0; v < 3; ++v) manager->bubblePopAnimatedHealtySprites.push_back(ArtKit::WrapBubble(v, kBubblePx));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // A quarter pitch either way puts neighbouring rows half a pitch apart and keeps the
            // sheet centred: even rows start at (0 - 2.5 - 0.25) * 0.8 = -2.2 and odd rows end at
            // (5 - 2.5 + 0.25) * 0.8 = 2.2.
            const float shift = (r % 2) ? 0.25f : -0.25f;
            const glm::vec3 p{(static_cast<float>(c) - (kCols - 1) * 0.5f + shift) * kPitchX,
                              ((kRows - 1) * 0.5f - static_cast<float>(r)) * kPitchY, 0.0f};
            auto bubble = Sprite("Bolla", {}, ArtKit::WrapBubble((r * 7 + c * 3) % 3, kBubblePx), centre + p, 1);
            // A circle 0.72 across fits within the 0.74 row pitch and the 0.8 column pitch, so
            // touch areas do not overlap. Keep it under half the smaller pitch when changing the
            // grid.
            bubble->gameObject()->AddComponent<CircleCollider2D>()->radius = 0.36f;
            manager->bubbleSprArr.push_back(bubble);
        }

    manager->home = ToySceneKit::MakeInterface("Bubble Wrap", ArtKit::Hex(0x4F8FE0), false);
    // The counter goes under the same parent as the object MakeInterface returned, so that call
    // has to come first.
    auto root = manager->home->transform()->parent();
    using namespace SceneUi;
    MakeImage(root, "CounterBack", ArtKit::Panel(ArtKit::Hex(0xFFFFFF, 0.85f), 40), {400, kTopRowY}, {190, 100}, false);
    manager->hitcounterText = MakeText(root, "Counter", "0", {400, kTopRowY + 4}, {180, 90}, 60, ArtKit::Hex(0x3C6FC0));
}

// Builds two pods of five peas and hands the manager their sprites, a burst factory and, for each
// pod, its resting place and the two places off to the sides.
void BuildPeaPod() {
    constexpr int kPeas = 5, kPeaPx = 74;
    ToySceneKit::MakeCamera(ArtKit::Hex(0xEFFBE6));
    ToySceneKit::MakeBackdrop(KitBackground::Mint, {}, 6.0f);

    auto sounds = GameObject::Create("PeaSounds");
    sounds->AddComponent<AudioSource>();
    sounds->AddComponent<SoundManagerpeas>()->clips = {{"pop", SoundKit::Get("peapop")}};

    auto go = GameObject::Create("PeaPopManager");
    auto manager = go->AddComponent<PeaPopManager>();
    for (int i = 0; i < kPeas; ++i) {
        manager->PeaSpriteArr.push_back(ArtKit::Pea(true, kPeaPx));
        manager->PeaPresSpriteArr.push_back(ArtKit::Pea(false, kPeaPx));
    }
    // Captures nothing, so the manager can go on calling it after this function has returned. Each
    // call makes a new burst under the given parent and returns it to the caller.
    manager->PeaBurst = [](Ref<Transform> parent) {
        auto burst = GameObject::Create("PeaBurst", parent);
        auto ps = burst->AddComponent<ParticleSystem>();
        ps->style = ParticleSystem::Style::Peas;
        ps->burstCount = 8;
        ps->duration = 0.9f;
        ps->scale = 0.13f;
        ps->Play();
        return burst;
    };
    // Pod 1 leaves to the left and comes back from the right; pod 2 the other way round.
    const float ys[2] = {1.45f, -1.9f};
    const float out[2] = {-7.0f, 7.0f};
    for (int p = 0; p < 2; ++p) {
        const std::string name = "Pod" + std::to_string(p + 1);
        auto pod = GameObject::Create(name);
        const glm::vec3 mid{0.0f, ys[p], 0.0f};
        pod->transform()->SetPosition(mid);
        pod->transform()->SetLocalScale(glm::vec3(1.08f));
        // Pea spacing is 1.12 pea widths, turned from pixels into units. It is local to the pod,
        // whose 1.08 scale widens it further; the five peas sit at -2, -1, 0, 1 and 2 pitches.
        const float pitch = static_cast<float>(kPeaPx) * 1.12f / ArtKit::kPixelsPerUnit;
        for (int i = 0; i < kPeas; ++i) {
            auto r = Sprite(name + "Pea" + std::to_string(i), pod->transform(), manager->PeaPresSpriteArr[0],
                            {(static_cast<float>(i) - (kPeas - 1) * 0.5f) * pitch, 0.02f, -0.01f}, 2);
            r->gameObject()->SetTag("Pea");
            r->gameObject()->AddComponent<CircleCollider2D>()->radius = 0.34f;
            // This is the pod's index, 0 or 1, shared by its five peas, not the pea's place in the
            // pod. It matches the order in which peaData is filled.
            r->gameObject()->AddComponent<Pea>()->peaIndex = p;
        }
        // The pod itself is the last child, which the emptied test leaves out.
        Sprite(name + "Shell", pod->transform(), ArtKit::PeaPod(kPeas, kPeaPx), {0, 0, 0}, 1);
        manager->peaData.push_back({pod, p + 1, {out[p], ys[p], 0.0f}, {-out[p], ys[p], 0.0f}, mid});
    }
    manager->home = ToySceneKit::MakeInterface("Pea Pop", ArtKit::Hex(0x4FA83C), false);
}

// Builds a tilted strip of 11 rows of 4 mesh bubbles. Film and bubbles are placed in the strip's
// local space, so its tilt and its 0.76 scale apply to all of them together.
void BuildBubbleWrap3D() {
    constexpr int kCols = 4, kRows = 11;
    constexpr float kPitchX = 0.74f, kPitchY = 0.64f;
    auto cam = ToySceneKit::MakeCamera(ArtKit::Hex(0xE9F1FF), 48.0f);
    ToySceneKit::MakeBackdrop(KitBackground::Sky, cam, 8.0f);

    auto strip = GameObject::Create("WrapStrip");
    strip->transform()->SetPosition({0.0f, -0.35f, 0.0f});
    strip->transform()->SetLocalEulerAngles({16.0f, -12.0f, 4.0f});
    strip->transform()->SetLocalScale(glm::vec3(0.76f));
    SlabMeshDef film;
    // Gives 3.51 by 7.44. The outermost bubble edges reach 1.75 * 0.74 + 0.3 = 1.595 sideways and
    // 5 * 0.64 + 0.3 = 3.5 up, which leaves a rim of film on every side.
    film.size = {kCols * kPitchX + 0.55f, kRows * kPitchY + 0.4f};
    film.thickness = 0.04f;
    film.cornerRadius = 0.08f;
    film.bevel = 0.015f;
    ToySceneKit::MakePart("WrapFilm", strip->transform(), MakeSlabMesh(film), ArtKit::Hex(0xDCEBFA), {0, 0, 0.02f});

    // Holds the bubbles alone, with the film as its sibling, so the controller that is given this
    // object finds no film among its children.
    auto sheet = GameObject::Create("BubleActivit", strip->transform());
    BubbleMeshDef def;
    def.radius = 0.3f;
    def.height = 0.2f;
    def.skirt = 0.03f;
    def.rings = 4;  // small on the screen: fewer triangles draw the same dome
    def.segments = 12;
    const MeshRef bubbleMesh = MakeBubbleMesh(def);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const float shift = (r % 2) ? 0.25f : -0.25f;
            const glm::vec3 p{(static_cast<float>(c) - (kCols - 1) * 0.5f + shift) * kPitchX,
                              ((kRows - 1) * 0.5f - static_cast<float>(r)) * kPitchY, 0.0f};
            // The name's number runs on from row to row, from 0 to 43: row 2, column 1 is Buble9.
            // All the bubbles share one mesh.
            auto bubble = ToySceneKit::MakePart("Buble" + std::to_string(r * kCols + c), sheet->transform(), bubbleMesh,
                                                ArtKit::Hex(0xCFE6FF), p + glm::vec3(0, 0, -0.01f), 1);
            // The box is a little smaller than the 0.74 by 0.64 cell, so neighbours stay apart by
            // 0.12 across and 0.02 between rows. Moved 0.1 towards -z, it spans -0.22 to 0.02,
            // enough for the dome's 0.2 height.
            ToySceneKit::MakeTouchable(bubble->gameObject(), "obj", {0.62f, 0.62f, 0.24f}, {0, 0, -0.1f});
        }

    auto controller = GameObject::Create("BubleWrap");
    auto wrap = controller->AddComponent<BubleWrap>();
    wrap->BubleActivit = sheet;
    wrap->BubleSound = ToySceneKit::MakeSound("BubleSound", "bubblewrap");
    ToySceneKit::MakeInterface("Bubble Strip", ArtKit::Hex(0x7A6CE0), true);
}

}  // namespace FidgetScenes
