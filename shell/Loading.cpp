/*
 * Runs a loading overlay from two coroutines started from outside, one cycling the frames and one
 * loading the scene after a delay. Meanwhile Update copies Filing, which others write, to the bar.
 */
#include "shell/Loading.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/UI.h"

void Loading::OnEnable() {
    if (!isMM && DisableCanvas) DisableCanvas->SetActive(false);
}

void Loading::Update() {
    if (!FilImg) return;
    if (auto image = FilImg->GetComponent<Image>()) image->fillAmount = Filing;
}

void Loading::loadReload() { StartCoroutine(FrameLoop()); }

void Loading::BarFil() { StartCoroutine(ChangeScene()); }

void Loading::ShowFrame(int index) {
    if (!Load || index < 0 || index >= static_cast<int>(loadimg.size())) return;
    if (auto image = Load->GetComponent<Image>()) image->sprite = loadimg[static_cast<size_t>(index)];
}

Routine Loading::FrameLoop() {
    if (loadimg.empty()) co_return;  // nothing to animate
    for (;;) {
        // With 3 frames num goes 0, 1, 2; at 3 the other branch shows frame 0 itself and resumes
        // at 1, so frame 0 is not shown twice in a row.
        if (num < static_cast<int>(loadimg.size())) {
            ShowFrame(num);
            co_await WaitForSeconds{kFrameSeconds};
            num += 1;
        } else {
            ShowFrame(0);
            co_await WaitForSeconds{kFrameSeconds};
            num = 1;
        }
    }
}

Routine Loading::ChangeScene() {
    co_await WaitForSeconds{kLoadDelay};
    SceneManager::LoadScene(LoadLevel);
}
