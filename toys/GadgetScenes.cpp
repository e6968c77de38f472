// The push-button gadgets' scenes, made of meshes built in code: the two-sided fidget tray, the
// key chain, the fidget box and the toy remote. Each gadget is tilted a little towards the light
// so its keys and bubbles read as raised.
#include <string>
#include <vector>

#include "kit/ArtKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenAnimation.h"
#include "platform/render/Renderers.h"
#include "toys/FidgetTray.h"
#include "toys/KeyChainButtonPress.h"
#include "toys/NewFidgetNut.h"
#include "toys/RemoteActivity.h"
#include "toys/ToyMeshes.h"
#include "toys/ToySceneKit.h"
#include "toys/FidgetScenes.h"

namespace FidgetScenes {
namespace {
using ToySceneKit::MakePart;
using ToySceneKit::MakeTouchable;

// Every size is a full extent, not a half: callers that centre a slab on z = 0 take minus half its
// thickness as the front face, so the 1.2 thick box body has its face at -0.6.
MeshRef Slab(glm::vec2 size, float thickness, float radius, float bevel) {
    SlabMeshDef d;
    d.size = size;
    d.thickness = thickness;
    d.cornerRadius = radius;
    d.bevel = bevel;
    return MakeSlabMesh(d);
}

// The skirt grows with the radius, 12% of it, so a 0.3 bubble gets 0.036 and small and large domes
// keep the same proportions.
MeshRef Bubble(float radius, float height) {
    BubbleMeshDef d;
    d.radius = radius;
    d.height = height;
    d.skirt = radius * 0.12f;
    return MakeBubbleMesh(d);
}

// The gadget's scene around it: a perspective camera, the backdrop, and the gadget's root at
// `pos`, turned by `euler`.
Ref<GameObject> Stage(const std::string& name, glm::vec4 sky, KitBackground backdrop, glm::vec3 pos, glm::vec3 euler) {
    // The camera has to exist first, because the backdrop is built against it. Everything a
    // builder later parents to the returned root shares its tilt, so part positions can be written
    // as if the gadget faced the camera squarely.
    auto cam = ToySceneKit::MakeCamera(sky, 45.0f);
    ToySceneKit::MakeBackdrop(backdrop, cam, 8.0f);
    auto go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

// Push keys on a carrier `carrier` at `at` under `parent`. The carrier's local axis of travel
// points out of the gadget's face, so a key travels along it as the gadget's code moves it; each
// key turns back to face the camera.
void Keys(const Ref<Transform>& parent, const std::string& carrierName, glm::vec3 at, KeyTravel travel,
          const std::vector<glm::vec2>& spots, const MeshRef& cap, glm::vec3 capSize,
          const std::vector<glm::vec4>& colours) {
    auto carrier = GameObject::Create(carrierName, parent);
    carrier->transform()->SetLocalPosition(at);
    const bool upright = travel.axis == 1;  // turned -90° about x: its y comes out, its z goes up
    // This turn sends local y to -z, which is towards the camera, and local z to y. On the key
    // chain's plate at z 0.05, a key at local (x, h, y) therefore sits at (x, y, 0.05 - h) on the
    // gadget, and a larger h stands further out.
    if (upright) carrier->transform()->SetLocalEulerAngles({-90.0f, 0, 0});
    for (size_t i = 0; i < spots.size(); ++i) {
        // The resting travel goes into the same coordinate that the gadget's code moves, and the
        // spot fills the other two. Swapping them would make a press slide the key across the face
        // instead of in and out.
        const glm::vec3 p = upright ? glm::vec3(spots[i].x, travel.rest, spots[i].y)
                                    : glm::vec3(spots[i].x, spots[i].y, travel.rest);
        // Colours repeat when there are fewer of them than keys, so the list must not be empty.
        // Six keys with three colours give keys 0 and 3 the same one.
        auto key = MakePart("Key" + std::to_string(i), carrier->transform(), cap, colours[i % colours.size()], p, 2);
        // Cancels the carrier's -90° so the cap faces the camera again. It also lets capSize stay
        // as width, height and thickness in the key's own axes for both kinds of carrier.
        if (upright) key->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        MakeTouchable(key->gameObject(), "obj", capSize);
    }
}
}  // namespace

void BuildFidgetTray() {
    constexpr int kCols = 4, kRows = 6;
    constexpr float kPitch = 0.72f, kHalfThickness = 0.15f;
    // The tilt belongs to the stand and the tray is its child, so the tray's own rotation starts
    // at zero and can change without losing the lean towards the light.
    auto stand = Stage("TrayStand", ArtKit::Hex(0xFFF0F6), KitBackground::Peach, {0.0f, -0.35f, 0.0f}, {18.0f, 0.0f, 0.0f});
    auto tray = GameObject::Create("MainTray", stand->transform());
    // The base is the grid plus a 0.45 border in total: 4 × 0.72 + 0.45 = 3.33 wide and 6 × 0.72 +
    // 0.45 = 4.77 high.
    MakePart("TrayBase", tray->transform(), Slab({kCols * kPitch + 0.45f, kRows * kPitch + 0.45f}, kHalfThickness * 2,
                                                 0.55f, 0.1f),
             ArtKit::Hex(0xF4E9FF), {0, 0, 0});
    const MeshRef bubble = Bubble(0.3f, 0.22f);
    auto side = [&](const std::string& name, float z, float turn, const std::vector<glm::vec4>& colours) {
        auto go = GameObject::Create(name, tray->transform());
        // Pushes each side 0.01 clear of the base, to -0.16 and 0.16, so the bubbles' bases do not
        // share a plane with the slab's faces.
        go->transform()->SetLocalPosition({0, 0, z + (z < 0 ? -0.01f : 0.01f)});
        // Bubbles bulge along local -z. The back is turned 180° about y so that its -z points away
        // from the tray on the far side, and one layout serves both sides.
        go->transform()->SetLocalEulerAngles({0, turn, 0});
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                // Centres the grid on the side's origin with row 0 at the top: columns run from
                // -1.5 × 0.72 = -1.08 to 1.08, rows from 2.5 × 0.72 = 1.8 down to -1.8.
                const glm::vec3 p{(static_cast<float>(c) - (kCols - 1) * 0.5f) * kPitch,
                                  ((kRows - 1) * 0.5f - static_cast<float>(r)) * kPitch, 0.0f};
                auto b = MakePart(name + "Bubble" + std::to_string(r * kCols + c), go->transform(), bubble,
                                  colours[static_cast<size_t>(r) % colours.size()], p, 1);
                // The touch box is slightly wider than the 0.6 bubble but narrower than the 0.72
                // pitch, so neighbours never overlap. Its centre is moved out along -z to cover
                // the dome, from -0.23 to 0.03.
                MakeTouchable(b->gameObject(), "buble", {0.64f, 0.64f, 0.26f}, {0, 0, -0.1f});
            }
        return go;
    };
    auto component = tray->AddComponent<FidgetTray>();
    component->MainTray = tray;
    component->Front = side("Front", -kHalfThickness, 0.0f, ArtKit::Rainbow());
    component->Back = side("Back", kHalfThickness, 180.0f, ArtKit::Palettes()[2]);
    // Both sides are fully built before the back is hidden, so the tray opens with only its front
    // side active.
    component->Back->SetActive(false);
    component->sound = ToySceneKit::MakeSound("TraySound", "pop2");
    ToySceneKit::MakeInterface("Fidget Tray", ArtKit::Hex(0xE0608F), true);
}

void BuildKeyChain() {
    auto chain = Stage("KeyChain", ArtKit::Hex(0xEAFBF4), KitBackground::Mint, {0.0f, -0.6f, 0.0f}, {-14.0f, 12.0f, 3.0f});
    auto t = chain->transform();
    // The ring it hangs from, then the body with its four keys.
    auto ring = MakePart("Ring", t, MakeRingMesh(0.5f, 0.09f), ArtKit::Hex(0xC2C9D6), {0, 2.3f, 0.0f}, 1);
    ring->transform()->SetLocalEulerAngles({0, 28.0f, 0});  // hangs a little turned, as a real ring does
    MakePart("Body", t, Slab({2.7f, 3.2f}, 0.4f, 0.75f, 0.12f), ArtKit::Hex(0x8FE3C2), {0, 0, 0});
    // The tab reaches from 1.3 to 2.2 in height and the body ends at 1.6, so the two overlap by
    // 0.3 and look like one piece. Being thinner, it stays within the body's depth.
    MakePart("Tab", t, Slab({0.8f, 0.9f}, 0.26f, 0.3f, 0.08f), ArtKit::Hex(0x8FE3C2), {0, 1.75f, 0.04f});
    // The keys are placed with the same kKeyTravel that KeyChainButtonPress passes to PressKey.
    // Changing one without the other would make a key jump on its first press.
    Keys(t, "KeyPlate", {0, 0, 0.05f}, KeyChainButtonPress::kKeyTravel,
         {{-0.58f, 0.62f}, {0.58f, 0.62f}, {-0.58f, -0.62f}, {0.58f, -0.62f}}, Slab({0.95f, 0.95f}, 0.5f, 0.3f, 0.14f),
         {0.95f, 0.95f, 0.5f},
         {ArtKit::Hex(0xFF8FB8), ArtKit::Hex(0xFFD45C), ArtKit::Hex(0x6EC6FF), ArtKit::Hex(0xB28CFF)});
    auto component = chain->AddComponent<KeyChainButtonPress>();
    component->btsound = ToySceneKit::MakeSound("KeySound", "key");
    ToySceneKit::MakeInterface("Key Chain", ArtKit::Hex(0x3FAE84), true);
}

void BuildFidgetBox() {
    auto box = Stage("FidgetBox", ArtKit::Hex(0xEEF0FF), KitBackground::Lavender, {0.0f, -0.4f, 0.0f}, {-18.0f, 20.0f, 0.0f});
    auto t = box->transform();
    MakePart("Body", t, Slab({3.2f, 3.2f}, 1.2f, 0.6f, 0.25f), ArtKit::Hex(0x7FD6E8), {0, 0, 0});
    // The body is 1.2 thick and centred, and outwards is -z, so this is the plane of its front.
    // Parts on the front subtract from it to stand out.
    const float face = -0.6f;
    auto component = box->AddComponent<NewFidgetNut>();

    // Top left: the rocker in its well.
    MakePart("RockerWell", t, Slab({1.2f, 0.75f}, 0.08f, 0.2f, 0.03f), ArtKit::Hex(0x3E5C8A), {-0.75f, 0.75f, face - 0.12f});
    // Raised enough that its ends clear the well at either angle.
    auto rocker = MakePart("Rocker", t, Slab({0.9f, 0.5f}, 0.28f, 0.18f, 0.08f), ArtKit::Hex(0xFF7A8A),
                           {-0.75f, 0.75f, face - 0.46f}, 2);
    // Starts at one end of the ±20° swing declared in NewFidgetNut. The lower end reaches back
    // 0.45 × sin 20° + 0.14 × cos 20° ≈ 0.286 from the centre at -1.06, to about -0.774, just in
    // front of the well's face at -0.76.
    rocker->transform()->SetLocalEulerAngles({0, 20.0f, 0});
    MakeTouchable(rocker->gameObject(), "OnOff", {0.9f, 0.5f, 0.3f});
    component->onoff = rocker->gameObject();

    // Top right: the spring button, which bounces in and out.
    MakePart("SpringRing", t, Slab({0.95f, 0.95f}, 0.1f, 0.475f, 0.03f), ArtKit::Hex(0x3E5C8A), {0.75f, 0.75f, face - 0.06f});
    // A corner radius of half the side turns the square slab into a round button; the ring behind
    // it is made the same way.
    auto spring = MakePart("SpringButton", t, Slab({0.75f, 0.75f}, 0.4f, 0.375f, 0.14f), ArtKit::Hex(0xFFD45C),
                           {0.75f, 0.75f, face - 0.34f}, 2);
    MakeTouchable(spring->gameObject(), "pong", {0.75f, 0.75f, 0.4f});
    auto bounce = spring->gameObject()->AddComponent<TweenAnimation>();
    bounce->animationType = TweenAnimation::AnimationType::LocalMove;
    // The end value is an offset from where the button stands, so the bounce moves it 0.22 into
    // the box wherever it was placed.
    bounce->isRelative = true;
    bounce->endValueV3 = {0, 0, 0.22f};
    bounce->duration = 0.09f;
    // Two yoyo loops are one trip in and one back, 0.18 s together, so the button ends where it
    // began. An odd count would leave it pushed in.
    bounce->loops = 2;
    bounce->loopType = LoopType::Yoyo;
    bounce->easeType = Ease::OutQuad;
    // The tween waits for UperButtonFun to restart it; otherwise the button would bounce as soon
    // as the scene opens.
    bounce->autoPlay = false;
    component->uperbt = spring->gameObject();

    // Bottom left: the rubber bubble.
    auto bubble = MakePart("RubberBubble", t, Bubble(0.48f, 0.32f), ArtKit::Hex(0xB28CFF), {-0.75f, -0.75f, face - 0.01f}, 2);
    // The box spans the full 0.96 diameter and runs from the dome's top at -0.32 to 0.02 behind
    // its base.
    MakeTouchable(bubble->gameObject(), "buble", {0.96f, 0.96f, 0.34f}, {0, 0, -0.15f});
    component->bubleobj = bubble->gameObject();

    // Bottom right: four push keys.
    Keys(t, "KeyRow", {0.75f, -0.75f, 6.3f}, NewFidgetNut::kSwitch.key, {{-0.3f, 0.3f}, {0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}},
         Slab({0.5f, 0.5f}, 0.55f, 0.12f, 0.1f), {0.5f, 0.5f, 0.55f},
         {ArtKit::Hex(0xFF8FB8), ArtKit::Hex(0x6EC6FF), ArtKit::Hex(0x7ED957), ArtKit::Hex(0xFFB347)});

    component->btsound = ToySceneKit::MakeSound("KeySound", "key");
    component->onoffsound = ToySceneKit::MakeSound("SwitchSound", "clack");
    component->upersound = ToySceneKit::MakeSound("SpringSound", "boing");
    component->RuberPhusSound = ToySceneKit::MakeSound("RubberSound", "squish");
    ToySceneKit::MakeInterface("Fidget Box", ArtKit::Hex(0x5B8DEF), true);
}

void BuildToyRemote() {
    auto remote = Stage("Remote", ArtKit::Hex(0xFFF4E6), KitBackground::Lemon, {0.0f, -0.45f, 0.0f}, {-22.0f, -12.0f, -4.0f});
    auto t = remote->transform();
    MakePart("Body", t, Slab({2.4f, 5.6f}, 0.5f, 0.95f, 0.18f), ArtKit::Hex(0xFF9E8A), {0, 0, 0});
    // Half of the 0.5 thick body, towards the camera; the dome, rocker and bubble are set out from
    // here.
    const float face = -0.25f;
    auto component = remote->AddComponent<RemoteActivity>();

    auto dome = MakePart("Dome", t, Bubble(0.62f, 0.46f), ArtKit::Hex(0xFF4F6D), {0, 1.85f, face - 0.01f}, 2);
    MakeTouchable(dome->gameObject(), "pong", {1.24f, 1.24f, 0.48f}, {0, 0, -0.22f});
    component->pong = dome->gameObject();

    MakePart("RockerWell", t, Slab({1.5f, 0.8f}, 0.08f, 0.25f, 0.03f), ArtKit::Hex(0x6B3E5C), {0, 0.55f, face - 0.05f});
    auto rocker = MakePart("Rocker", t, Slab({1.3f, 0.62f}, 0.26f, 0.22f, 0.08f), ArtKit::Hex(0xFFE08A),
                           {0, 0.55f, face - 0.3f}, 2);
    // This rocker tips about x, so its upper and lower ends move. At 10° the deeper end reaches
    // about -0.55 + 0.31 × sin 10° + 0.13 × cos 10° ≈ -0.368, still in front of the well's face at
    // -0.34.
    rocker->transform()->SetLocalEulerAngles({10.0f, 0, 0});
    MakeTouchable(rocker->gameObject(), "OnOff", {1.3f, 0.62f, 0.28f});
    component->onoff = rocker->gameObject();

    auto bubble = MakePart("RubberBubble", t, Bubble(0.4f, 0.28f), ArtKit::Hex(0x7ED957), {0, -0.45f, face - 0.01f}, 2);
    MakeTouchable(bubble->gameObject(), "buble", {0.8f, 0.8f, 0.3f}, {0, 0, -0.13f});
    component->bubleobj = bubble->gameObject();

    // The spots go row by row, three to a row, and there are three colours, so each column of the
    // pad has a single colour.
    Keys(t, "KeyPad", {0, -1.75f, 0.69f}, RemoteActivity::kSwitch.key,
         {{-0.62f, 0.32f}, {0.0f, 0.32f}, {0.62f, 0.32f}, {-0.62f, -0.32f}, {0.0f, -0.32f}, {0.62f, -0.32f}},
         Slab({0.5f, 0.42f}, 0.3f, 0.14f, 0.09f), {0.5f, 0.42f, 0.3f},
         {ArtKit::Hex(0x6EC6FF), ArtKit::Hex(0xFFFFFF), ArtKit::Hex(0xB28CFF)});

    component->btsound = ToySceneKit::MakeSound("KeySound", "click");
    component->onoffsound = ToySceneKit::MakeSound("SwitchSound", "switch");
    component->RuberPhusSound = ToySceneKit::MakeSound("RubberSound", "squish");
    ToySceneKit::MakeInterface("Toy Remote", ArtKit::Hex(0xE0704F), true);
}

}  // namespace FidgetScenes
