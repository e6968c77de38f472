// The exit panel: W shows it; it asks whether to leave the game. Lives across scene loads.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RunScoped.h"

class ApplicationQuit : public ScriptBehaviour {
public:
    Ref<GameObject> exitPanel;
    // The last created instance.
    static inline RunScoped<Ref<ApplicationQuit>> applicationQuitInstance;

    void Awake() override;
    void Update() override;

    void ExitGame();
    void PlayAgainGame();
};
