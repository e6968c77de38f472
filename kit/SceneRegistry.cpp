#include "kit/SceneRegistry.h"

#include <ostream>
#include <set>

#include "kit/ArtKit.h"
#include "platform/engine/Engine.h"

namespace {
// The engine service that holds the installed table.
struct InstalledScenes {
    SceneRegistry registry;
    // A closed scene's objects are freed at the end of the frame that closed it; its pictures
    // are let go just after, so the art kit keeps only what the scenes alive still show.
    bool watching = false;
    bool closed = false;
    Subscription sceneChanged, afterFrame;
};
}  // namespace

const char* SceneKindWord(SceneKind kind) {
    switch (kind) {
        case SceneKind::StartUp: return "start-up";
        case SceneKind::Menu: return "menu";
        case SceneKind::Mode: return "mode";
        case SceneKind::Hub: return "hub";
        case SceneKind::Toy: return "toy";
        case SceneKind::MiniGame: return "mini-game";
        case SceneKind::Tool: return "tool";
    }
    return "tool";
}

std::vector<SceneEntry> SceneRegistry::BuildList() const {
    std::vector<SceneEntry> list;
    list.reserve(rows_.size());
    for (const auto& row : rows_) list.push_back({row.name, row.build});
    return list;
}

std::vector<const SceneRow*> SceneRegistry::OfKind(SceneKind kind) const {
    std::vector<const SceneRow*> out;
    for (const auto& row : rows_)
        if (row.kind == kind) out.push_back(&row);
    return out;
}

std::vector<std::string> SceneRegistry::NamesOfKind(SceneKind kind) const {
    std::vector<std::string> out;
    for (const SceneRow* row : OfKind(kind)) out.emplace_back(row->name);
    return out;
}

int SceneRegistry::PositionOf(std::string_view name) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (name == rows_[i].name) return static_cast<int>(i);
    return -1;
}

void SceneRegistry::Print(std::ostream& out) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        out << i << ' ' << rows_[i].name << ' ' << SceneKindWord(rows_[i].kind) << '\n';
}

std::vector<std::string> SceneRegistry::Problems() const {
    std::vector<std::string> problems;
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const SceneRow& row = rows_[i];
        const std::string at = "row " + std::to_string(i) + " (\"" + row.name + "\")";
        if (std::string_view(row.name).empty()) problems.push_back(at + ": a scene needs a name");
        else if (!seen.insert(row.name).second) problems.push_back(at + ": the name is already taken by an earlier row");
        if (!row.build) problems.push_back(at + ": no builder");
        if (row.kind == SceneKind::Mode && row.menu.label.empty())
            problems.push_back(at + ": a mode needs a menu label");
    }
    return problems;
}

void SceneRegistry::Install(Engine& engine) const {
    auto& installed = engine.Service<InstalledScenes>();
    installed.registry = *this;
    if (installed.watching) return;
    installed.watching = true;
    installed.sceneChanged = SceneManager::AddActiveSceneChanged(
        [](Scene, Scene) { Engine::Current().Service<InstalledScenes>().closed = true; });
    installed.afterFrame = engine.AddFrameHook(FramePhase::AfterFrame, [] {
        auto& state = Engine::Current().Service<InstalledScenes>();
        if (!state.closed) return;
        state.closed = false;
        ArtKit::LetGoUnheld();
    });
}

const SceneRegistry& SceneRegistry::Current() {
    static const SceneRegistry none;
    if (!Engine::HasCurrent()) return none;
    return Engine::Current().Service<InstalledScenes>().registry;
}
