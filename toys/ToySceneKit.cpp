/*
 * Assembles the common parts of a toy scene from the shared scene, interface, art and sound kits.
 * The camera comes first, because MakeBackdrop reads its position and field of view to size the
 * picture. MakePart creates the visible object and MakeTouchable then gives it the tag and
 * collider by which a ray can find it.
 */
#include "toys/ToySceneKit.h"

#include <cmath>

#include "kit/SceneBuilders.h"
#include "kit/SceneUi.h"
#include "kit/SoundKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/UI.h"
#include "shell/LoadingOverlay.h"
#include "shell/UIHandler.h"

namespace ToySceneKit {

Ref<Camera> MakeCamera(glm::vec4 background, float fieldOfView) {
    auto cam = SceneUi::MakeCamera(background);
    if (fieldOfView > 0.0f) {
        cam->orthographic = false;
        cam->fieldOfView = fieldOfView;
    }
    return cam;
}

void MakeBackdrop(KitBackground style, const Ref<Camera>& camera, float depth, glm::vec4 tint) {
    auto r = SceneBuilders::MakeWorldBackdrop("Backdrop", ArtKit::Background(style), depth);
    r->color = tint;
    // A flat or absent camera leaves the sprite at the size MakeWorldBackdrop gave it.
    if (camera && !camera->orthographic) {
        // Exactly the 9:16 view at that depth: the window letterboxes wider screens, and every
        // pixel past the edge would still cost the software renderer.
        const float distance = depth - camera->transform()->position().z;
        // With the camera at z -10, depth 6 and a 40 degree field, the distance is 16 and the view
        // about 11.6 tall and 6.6 wide. This holds for a camera looking straight along z.
        const float height = 2.0f * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        r->drawSize = {height * 9.0f / 16.0f, height};
    }
}

Ref<GameObject> MakeInterface(const std::string& title, glm::vec4 titleOutline, bool homeShown) {
    using namespace SceneUi;
    auto canvas = SceneUi::MakeCanvas("Canvas");
    auto root = canvas->transform();
    auto text = MakeText(root, "Title", title, {0, kTopRowY}, {600, 120}, 76, {1, 1, 1, 1});
    text->outlineColor = titleOutline;
    // Home is the toy hub, behind the loading card.
    auto handler = canvas->gameObject()->AddComponent<UIHandler>();
    handler->can = LoadingOverlay::Template();
    // The handler is tested at the click, not here, since it may be gone by then.
    auto goHome = [handler] {
        if (handler) handler->HomeButton();
    };
    auto home = MakeButton(root, "HomeButton", ArtKit::RoundButton(KitIcon::Home, ArtKit::Hex(0x9B7BFF), 160),
                           {-430, kTopRowY}, {150, 150}, goHome);
    home->gameObject()->SetActive(homeShown);
    return home->gameObject();
}

Ref<GameObject> MakeSound(const std::string& name, const std::string& clip) {
    auto go = GameObject::Create(name);
    auto source = go->AddComponent<AudioSource>();
    source->clip = SoundKit::Get(clip);
    return go;
}

Ref<SkinnedMeshRenderer> MakePart(const std::string& name, const Ref<Transform>& parent, const MeshRef& mesh,
                                  glm::vec4 colour, glm::vec3 localPos, int sortingOrder) {
    auto go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPos);
    auto r = go->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = mesh;
    // Each part gets a material of its own, so recolouring one leaves others on the same mesh
    // alone.
    r->materials.push_back(std::make_shared<Material>(Material{name, colour, nullptr}));
    r->sortingOrder = sortingOrder;
    return r;
}

void MakeTouchable(const Ref<GameObject>& part, const std::string& tag, glm::vec3 size, glm::vec3 centre) {
    part->SetTag(tag);
    // Each call adds another box, so call this once per part.
    auto box = part->AddComponent<BoxCollider>();
    box->size = size;
    box->center = centre;
}

}  // namespace ToySceneKit
