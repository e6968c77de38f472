// Scenes: a build list by position and name; loads take effect at the end of the frame.
//
// On a load: the old scene's objects (except those that survive scene loads) are disabled
// (OnDisable) and destroyed (OnDestroy); the new scene's setup function builds its objects; then
// every new behaviour gets Awake, and OnEnable if active, in hierarchy order; Start runs before its
// first Update on the next frame. activeSceneChanged fires after the new scene is entered.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Signal.h"

// A scene's setup: creates the scene's objects and wires the components' scene-set fields.
using SceneBuilder = std::function<void()>;

struct SceneEntry {
    std::string name;
    SceneBuilder build;
};

struct Scene {
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return buildIndex >= 0; }
};

class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    static int GetBuildIndexByName(const std::string& name);  // -1 when not in the list
    // Called as (previous, next) after each scene is entered.
    [[nodiscard]] static Subscription AddActiveSceneChanged(std::function<void(Scene, Scene)> handler);
};
