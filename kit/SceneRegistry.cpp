#include "kit/SceneRegistry.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

#include "kit/ArtKit.h"
#include "platform/engine/Engine.h"
#include "platform/services/BesideWork.h"

namespace {
// The engine service that holds the installed table.
struct InstalledScenes {
    SceneRegistry registry;
    // A closed scene's objects are freed at the end of the frame that closed it; its pictures
    // are let go just after, so the art kit keeps only what the scenes alive still show.
    bool watching = false;
    bool closed = false;
    Subscription sceneChanged, afterFrame;
    // Pictures being made ahead for a scene, by its name, until its build takes them.
    std::map<std::string, ArtAhead, std::less<>> ahead;
    // Work no scene took, let finish beside the frames and then dropped.
    std::vector<ArtAhead> dropped;
};

// Before a scene with pictures to make ahead builds: the work a screen started for it, or the
// same work made now, beside one another. Taken at once either way, so the scene builds with the
// same pictures however they were made.
void TakeAhead(const std::string& name, const std::function<ArtRequests()>& ahead) {
    if (Engine::HasCurrent()) {
        auto& pending = Engine::Current().Service<InstalledScenes>().ahead;
        if (auto it = pending.find(name); it != pending.end()) {
            ArtAhead work = std::move(it->second);
            pending.erase(it);
            work.Take();
            return;
        }
    }
    // Two workers beside the main thread: nearly as quick as four, with half the pictures being
    // painted at once (each holds its canvases until it is done). What the scene shows first
    // paints when first drawn: opened without a screen before it, it may show another first.
    ArtKit::MakeAhead(ahead(), 2, false).Take();
}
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
    for (const auto& row : rows_) {
        if (!row.ahead || !row.build) {
            list.push_back({row.name, row.build});
            continue;
        }
        list.push_back({row.name, [name = std::string(row.name), ahead = row.ahead, build = row.build] {
                            TakeAhead(name, ahead);
                            build();
                        }});
    }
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
    installed.sceneChanged = SceneManager::AddActiveSceneChanged([](Scene, Scene) {
        auto& state = Engine::Current().Service<InstalledScenes>();
        state.closed = true;
        // The scene that opened took its own work as it built: what is left was for others.
        for (auto& [name, work] : state.ahead) state.dropped.push_back(std::move(work));
        state.ahead.clear();
    });
    installed.afterFrame = engine.AddFrameHook(FramePhase::AfterFrame, [] {
        auto& state = Engine::Current().Service<InstalledScenes>();
        std::erase_if(state.dropped, [](const ArtAhead& work) { return work.Ready(); });
        if (!state.closed) return;
        state.closed = false;
        ArtKit::LetGoUnheld();
    });
}

void SceneRegistry::StartAhead(std::string_view name) const {
    if (!BesideWork::HasThreads() || !Engine::HasCurrent()) return;
    const int at = PositionOf(name);
    if (at < 0 || !rows_[std::size_t(at)].ahead) return;
    auto& pending = Engine::Current().Service<InstalledScenes>().ahead;
    if (pending.find(name) != pending.end()) return;
    // One worker: the screen stands for a second or more, and painting one picture at a time
    // keeps the memory it takes low (several workers paint several at once).
    pending.emplace(std::string(name), ArtKit::MakeAhead(rows_[std::size_t(at)].ahead(), 1));
}

const SceneRegistry& SceneRegistry::Current() {
    static const SceneRegistry none;
    if (!Engine::HasCurrent()) return none;
    return Engine::Current().Service<InstalledScenes>().registry;
}
