#include "shell/LoadingScreen.h"
#include "platform/engine/Time.h"

#include <utility>

LoadingScreen& LoadingScreen::ShowLoadingScreen(float speed) {
    // A second show while one runs restarts the bar, so completion still runs once per show.
    if (run_.IsRunning()) StopCoroutine(run_);
    ++shows_;
    if (LoadingObject) LoadingObject->SetActive(true);
    run_ = StartCoroutine(FillProgressbar(speed));
    return *this;
}

LoadingScreen& LoadingScreen::OnUpdate(std::function<void(float)> callback) {
    OnUpdateProgressbar = std::move(callback);
    return *this;
}

LoadingScreen& LoadingScreen::OnComplete(std::function<void()> callback) {
    OnCompleteCallback = std::move(callback);
    return *this;
}

Routine LoadingScreen::FillProgressbar(float speed) {
    const unsigned show = shows_;
    fill = 0.0f;
    if (progressbar) progressbar->fillAmount = 0.0f;
    while (fill < 1.0f) {
        fill += Time::deltaTime() * speed;
        if (progressbar) progressbar->fillAmount = fill;
        if (OnUpdateProgressbar) OnUpdateProgressbar(fill);
        co_await NextFrame{};
    }
    // Cleared before the call: a completion that shows the screen again sets the new run's
    // callbacks, and those must outlive this run.
    std::function<void()> complete = std::exchange(OnCompleteCallback, nullptr);
    OnUpdateProgressbar = nullptr;
    Ref<LoadingScreen> self(this);
    if (complete) complete();
    // A show started from the callback owns the screen now; the callback may also have destroyed it.
    if (!self || shows_ != show) co_return;
    // Last: hiding the screen may be what ends this routine.
    if (LoadingObject) LoadingObject->SetActive(false);
}
