// The reusable loading screen of the themed level selections: a progress bar that fills at
// `speed` per second, with an update callback after every step and a completion callback once
// the bar is full. Chainable:
//   loading.ShowLoadingScreen(0.5f).OnUpdate(...).OnComplete(...);
// Callbacks are one-shot: cleared after each completed run, before the completion runs, so a
// completion may chain the next show with callbacks of its own. The first step runs inside
// ShowLoadingScreen, before the caller sets its callbacks.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/render/UI.h"

class LoadingScreen : public ScriptBehaviour {
public:
    Ref<GameObject> LoadingObject;  // the visible root
    Ref<Image> progressbar;         // a fill image
    std::function<void()> OnCompleteCallback;
    std::function<void(float)> OnUpdateProgressbar;
    float fill = 0.0f;

    LoadingScreen& ShowLoadingScreen(float speed);
    LoadingScreen& OnUpdate(std::function<void(float)> callback);
    LoadingScreen& OnComplete(std::function<void()> callback);

private:
    Routine FillProgressbar(float speed);
    RoutineHandle run_;
    unsigned shows_ = 0;  // shows so far: a run whose show is no longer the last leaves the screen alone
};
