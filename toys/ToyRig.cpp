/*
 * Builds the objects of the 3D toy scenes: a tilted perspective camera, a backdrop sized to its
 * view, trays with pressable bubbles, and a case with push buttons. MakeTray sorts the bubbles
 * into rows, builds and colours the body by those rows, then adds one renderer and collider per
 * bubble through MakeBubble. Camera and backdrop share the distance, height and field of view
 * constants, so a change to one of these moves both. Bubble and button lists come out in the order
 * of the positions passed in.
 */
#include "toys/ToyRig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "kit/ArtKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace ToyRig {
namespace {

// The camera sits this far in front of the toys and this high, looking at the middle of the screen.
constexpr float kDistance = 13.0f;
constexpr float kHeight = 2.6f;
constexpr float kFieldOfView = 40.0f;

// The row of each bubble (0 at the top): bubbles whose centres share a height share a row.
std::vector<int> RowsOf(const std::vector<glm::vec2>& bubbles) {
    // Heights are sorted from the top down and near-equal ones merged, so float noise does not
    // split a row. Bubbles at y 1, 0 and 1 get rows 0, 1 and 0.
    std::vector<float> ys;
    for (auto b : bubbles) ys.push_back(b.y);
    std::sort(ys.begin(), ys.end(), std::greater<float>());
    ys.erase(std::unique(ys.begin(), ys.end(), [](float a, float b) { return std::fabs(a - b) < 1e-3f; }), ys.end());
    std::vector<int> rows;
    for (auto b : bubbles) {
        int row = 0;
        for (std::size_t r = 0; r < ys.size(); ++r)
            if (std::fabs(ys[r] - b.y) < 1e-3f) row = static_cast<int>(r);
        rows.push_back(row);
    }
    return rows;
}

Ref<SkinnedMeshRenderer> MakeBubble(const std::string& name, const Ref<Transform>& parent, const TrayMeshDef& def,
                                    const MeshRef& mesh, int index, bool back, const std::string& tag,
                                    const MaterialRef& mat) {
    auto go = GameObject::Create(name, parent);
    go->SetTag(tag);
    go->transform()->SetLocalPosition(BubbleSeat(def, index, back));
    // The mesh bulges towards -z; half a turn about y makes a back bubble bulge out of the +z
    // face. The collider is in local space, so it turns along.
    if (back) go->transform()->SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    auto r = go->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = mesh;
    r->materials = {mat};
    r->SetBlendShapeWeight(0, 0.0f);
    auto box = go->AddComponent<BoxCollider>();
    // The box reaches 0.03 past the dome's top and 0.03 behind its foot: a dome 0.2 high gets a
    // box from z -0.23 to 0.03.
    box->center = {0.0f, 0.0f, -def.domeHeight * 0.5f};
    box->size = {def.domeRadius * 2.0f, def.domeRadius * 2.0f, def.domeHeight + 0.06f};
    return r;
}

}  // namespace

Ref<Camera> MakeCamera(glm::vec4 background) {
    auto go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0.0f, kHeight, -kDistance});
    // The pitch is the angle whose tangent is height over distance, 2.6 / 13 or about 11.3 degrees
    // down, so the line of sight passes through the origin.
    go->transform()->SetRotation(glm::angleAxis(std::atan2(kHeight, kDistance), glm::vec3(1, 0, 0)));
    auto cam = go->AddComponent<Camera>();
    cam->orthographic = false;
    cam->fieldOfView = kFieldOfView;
    cam->backgroundColor = background;
    return cam;
}

Ref<SpriteRenderer> MakeBackdrop(const MaterialRef& tint) {
    auto go = GameObject::Create("BGPlane");
    // Far behind the toys, upright to the camera's view, and larger than the screen at that distance.
    const float far = 12.0f;
    go->transform()->SetPosition({0.0f, -1.5f, far});
    go->transform()->SetRotation(glm::angleAxis(std::atan2(kHeight, kDistance), glm::vec3(1, 0, 0)));
    auto sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = ArtKit::ToyBackdrop();
    // At 25 units the view is about 18.2 tall; the factor 1.3 makes the sprite about 23.7, and
    // 9:16 with another 1.2 makes it about 16 wide. The spare also covers the sprite's centre
    // lying above the line of sight, which is at y -2.4 there.
    const float tall = 2.0f * (kDistance + far) * std::tan(glm::radians(kFieldOfView * 0.5f)) * 1.3f;
    sr->drawSize = {tall * 9.0f / 16.0f * 1.2f, tall};
    sr->sortingOrder = -10;
    if (tint) sr->materials = {tint};
    return sr;
}

Tray MakeTray(const TraySpec& spec, Ref<Transform> parent) {
    Tray t;
    t.root = GameObject::Create(spec.name, parent);
    auto turn = GameObject::Create(spec.name + "Rotatable", t.root->transform());
    t.rotatable = turn->transform();
    const MaterialRef first = spec.rows.empty() ? ArtKit::ToyColours()[0] : spec.rows[0];
    const bool rainbow = spec.rows.size() > 1;
    const std::vector<int> rows = RowsOf(spec.mesh.bubbles);

    auto bodyGo = GameObject::Create(spec.name + "Body", t.rotatable);
    t.body = bodyGo->AddComponent<MeshRenderer>();
    std::vector<float> rowY(rows.empty() ? 0 : static_cast<std::size_t>(*std::max_element(rows.begin(), rows.end()) + 1), 0.0f);
    for (std::size_t b = 0; b < rows.size(); ++b) rowY[static_cast<std::size_t>(rows[b])] = spec.mesh.bubbles[b].y;
    TrayMeshDef bodyDef = spec.mesh;
    if (rainbow && rowY.size() > 1) {
        // The bands meet halfway between rows: the grid gets a line there (a whole number of
        // cells to a row), so every cell lies in one band and a band's edge is one even line.
        const float pitch = rowY[0] - rowY[1];
        // A pitch of 0.5 with cells of 0.12 rounds to 4 cells of 0.125. Only the top two rows are
        // measured, so the later bands meet on grid lines when the rows are evenly spaced. The
        // change stays in bodyDef; the bubbles are built from the unchanged spec.mesh.
        bodyDef.cell = pitch / std::max(1.0f, std::round(pitch / spec.mesh.cell));
        bodyDef.gridLineY = (rowY[0] + rowY[1]) * 0.5f;
    }
    t.body->mesh = MakeTrayBody(bodyDef);
    if (rainbow) {
        // A rainbow toy: the body takes the colour of the nearest bubble row, band by band.
        auto& mesh = *t.body->mesh;
        mesh.colors.resize(mesh.vertices.size());
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            // An exact tie stays with the upper row. Without bubbles rowY is empty and is not
            // read, and the whole body takes the first colour.
            std::size_t best = 0;
            for (std::size_t r = 1; r < rowY.size(); ++r)
                if (std::fabs(rowY[r] - mesh.vertices[v].y) < std::fabs(rowY[best] - mesh.vertices[v].y)) best = r;
            // Fewer colours than rows repeat from the top: with 3 colours, row 3 takes colour 0
            // again. The bubbles below use the same modulo, so each matches its band.
            mesh.colors[v] = spec.rows[best % spec.rows.size()]->color;
        }
        t.body->materials = {ArtKit::Silicone({1, 1, 1, 1})};
    } else {
        t.body->materials = {first};
    }

    // One mesh serves the bubbles of both sides; the press weight is set on each renderer, so they
    // still move separately.
    const MeshRef bubble = MakeBubbleMesh(spec.mesh);
    t.front = GameObject::Create(spec.name + "Front", t.rotatable);
    if (spec.twoSided) t.back = GameObject::Create(spec.name + "Back", t.rotatable);
    for (std::size_t i = 0; i < spec.mesh.bubbles.size(); ++i) {
        const MaterialRef mat = rainbow ? spec.rows[static_cast<std::size_t>(rows[i]) % spec.rows.size()] : first;
        const int index = static_cast<int>(i);
        // frontBubbles[i] and backBubbles[i] share the x and y of spec.mesh.bubbles[i], on
        // opposite faces.
        t.frontBubbles.push_back(MakeBubble(spec.name + "Bubble" + std::to_string(i), t.front->transform(), spec.mesh,
                                            bubble, index, false, spec.tag, mat));
        if (spec.twoSided)
            t.backBubbles.push_back(MakeBubble(spec.name + "BackBubble" + std::to_string(i), t.back->transform(),
                                               spec.mesh, bubble, index, true, spec.tag, mat));
    }
    return t;
}

ButtonCase MakeButtonCase(const std::string& name, glm::vec2 size, const std::vector<glm::vec2>& buttons,
                          float buttonRadius, const MaterialRef& caseColour,
                          const std::vector<MaterialRef>& buttonColours) {
    ButtonCase c;
    c.root = GameObject::Create(name);
    TrayMeshDef def;
    def.shape = ToyShape::PhoneCase;
    def.size = size;
    def.thickness = 0.3f;
    // MakeTrayBody cuts wells of 0.92 times domeRadius, so the division must use that same factor.
    // A button of radius 0.3 gets a well of about 0.337.
    def.domeRadius = buttonRadius / 0.92f + 0.04f;  // the wells leave a thin gap round each button
    def.bubbles = buttons;
    def.blindWells = true;
    auto bodyGo = GameObject::Create(name + "Body", c.root->transform());
    c.body = bodyGo->AddComponent<MeshRenderer>();
    c.body->mesh = MakeTrayBody(def);
    c.body->materials = {caseColour};
    // The button stands 0.18 out of the face and reaches 0.135 into the well. The blind well is
    // 0.18 deep, 0.6 of the thickness, so the button ends 0.045 short of its floor.
    const MeshRef mesh = MakeButtonMesh(buttonRadius, 0.18f, def.thickness * 0.45f);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto go = GameObject::Create(name + "Button" + std::to_string(i), c.root->transform());
        go->SetTag("button");
        go->transform()->SetLocalPosition({buttons[i].x, buttons[i].y, -def.thickness * 0.5f});
        auto r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->materials = {buttonColours.empty() ? caseColour : buttonColours[i % buttonColours.size()]};
        auto box = go->AddComponent<BoxCollider>();
        // The box runs from z -0.18, level with the button's top, to 0.02 behind the face.
        box->center = {0.0f, 0.0f, -0.08f};
        box->size = {buttonRadius * 2.0f, buttonRadius * 2.0f, 0.2f};
        c.buttons.push_back(go);
    }
    return c;
}

}  // namespace ToyRig
