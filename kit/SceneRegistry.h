// SceneRegistry: the one table of the game's scenes. A row names a scene (a constant of
// kit/SceneNames.h), the code that builds it, its kind and, for a mode, its main-menu button. The
// engine's build list (positions in row order), the main menu's mode buttons and the pop-it
// scene's random mini-game draw are all read from it, so a new mode or mini-game is one row.
//
//   const SceneRegistry& scenes = KelvaroScenes();     // app/BuildList.cpp
//   scenes.Install(engine);                            // the scenes of this engine read it
//   engine.SetBuildList(scenes.BuildList());
//   for (const SceneRow* mode : SceneRegistry::Current().OfKind(SceneKind::Mode)) ...
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ArtKit.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Texture2D.h"

class Engine;

enum class SceneKind { StartUp, Menu, Mode, Hub, Toy, MiniGame, Tool };

// The word `--list-scenes` prints: start-up, menu, mode, hub, toy, mini-game, tool.
const char* SceneKindWord(SceneKind kind);

// A mode's big button on the main menu.
struct MenuButtonArt {
    std::string label;        // the button's text
    std::uint32_t colour = 0;  // 0xRRGGBB of the button
    // The picture at the start of the button, `px` square; empty: a glossy bubble in a lighter
    // shade of the button.
    std::function<SpriteRef(int px)> icon;
};

struct SceneRow {
    const char* name = "";
    SceneBuilder build;
    SceneKind kind = SceneKind::Tool;
    MenuButtonArt menu;  // modes only
    // The art kit calls its build makes that are worth making ahead (empty: none).
    std::function<ArtRequests()> ahead;
};

class SceneRegistry {
public:
    SceneRegistry() = default;
    // Rows in build order: row i is build position i.
    explicit SceneRegistry(std::vector<SceneRow> rows) : rows_(std::move(rows)) {}

    const std::vector<SceneRow>& rows() const { return rows_; }
    std::vector<SceneEntry> BuildList() const;
    // The rows of one kind, in build order.
    std::vector<const SceneRow*> OfKind(SceneKind kind) const;
    std::vector<std::string> NamesOfKind(SceneKind kind) const;
    // Build position of the scene, -1 when it has no row.
    int PositionOf(std::string_view name) const;
    // One line a scene: "POSITION NAME KIND".
    void Print(std::ostream& out) const;
    // What is wrong with the table (an empty or repeated name, a row without a builder, a mode
    // without a label), one line each; empty when the table is sound.
    std::vector<std::string> Problems() const;

    // Makes this the table that scenes of `engine` read through Current().
    void Install(Engine& engine) const;
    // Starts making the scene's `ahead` pictures beside the frames of the installed engine, for
    // its build to take. Nothing when the row has none, its work is already under way, or work
    // cannot run beside the frames (it would only move the painting into this frame). Work not
    // taken by the scene that opens next is let go (its pictures never reach the cache).
    void StartAhead(std::string_view name) const;
    // The table installed in the current engine; an empty one when none was.
    static const SceneRegistry& Current();

private:
    std::vector<SceneRow> rows_;
};
