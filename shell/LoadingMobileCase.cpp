/*
 * Fills its own bar from Start and destroys its object when full, with Update copying Filing to
 * the image.
 */
#include "shell/LoadingMobileCase.h"
#include "platform/engine/Time.h"
#include "platform/render/UI.h"

void LoadingMobileCase::Start() {
    if (Load && !loadimg.empty())
        if (auto image = Load->GetComponent<Image>()) image->sprite = loadimg[0];
    StartCoroutine(Fill());
}

void LoadingMobileCase::Update() {
    if (!FilImg) return;
    if (auto image = FilImg->GetComponent<Image>()) image->fillAmount = Filing;
}

Routine LoadingMobileCase::Fill() {
    while (Filing < 1.0f) {
        Filing += Time::deltaTime() * kFillSpeed;
        // Yields after each step, so even the one that reaches 1 waits a frame before Destroy.
        co_await NextFrame{};
    }
    Destroy(gameObject());
}
