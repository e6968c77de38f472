/*
 * Pops sprite bubbles under the touches and refills the sheet when all are used up. Update sends
 * each touch to TestTouch, which starts one pop coroutine per bubble and keeps its handle by
 * index. Two counters run apart: counterclear rises when a pop starts and decides the refill,
 * hitcounter rises when a pop ends and drives the text and home button. The refill coroutine uses
 * the kept handles to end pops that are still animating.
 */
#include "toys/BubbleWraperManager.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "prefs_audio/SoundManager_bexo.h"
#include "toys/TouchPoints.h"

namespace {
// The wrap's sounds are skipped while the previous one still plays.
void PlayUnlessSounding(int clip) {
    Ref<SoundManager_bexo> sounds = SoundManager_bexo::Instance;
    if (!sounds || !sounds->source() || sounds->source()->isPlaying()) return;
    sounds->PlayIndexWiseAudio(clip);
}

void SetCollider(const Ref<SpriteRenderer>& bubble, bool on) {
    if (auto col = bubble->GetComponent<Collider2D>()) col->SetEnabled(on);
}
}  // namespace

void BubbleWraperManager::Update() {
    for (glm::vec2 p : TouchPoints::Current()) TestTouch(p);
    // Clearing the counter before the refill starts keeps the next lift from starting a second
    // one; pops made during the refill count towards the next sheet.
    if (Input::GetMouseButtonUp(0) && counterclear >= static_cast<int>(bubbleSprArr.size())) {
        counterclear = 0;
        StartCoroutine(ButtonPressRealseDownAnimation());
    }
}

void BubbleWraperManager::TestTouch(glm::vec2 screen) {
    auto cam = Camera::main();
    if (!cam) return;
    // The depth is the camera's distance to the plane z = 0: a camera at z = -10 gives 10.
    const glm::vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, -cam->transform()->position().z});
    // A ray with no direction and no length tests just the point under the touch.
    RaycastHit2D hit = Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f}, 0.0f);
    if (!hit) return;
    auto go = hit.collider->gameObject();
    if (!go || go->name() != "Bolla") return;
    auto bubble = go->GetComponent<SpriteRenderer>();
    if (!bubble) return;
    const int index = IndexOf(bubble);
    RoutineHandle handle = StartCoroutine(ButtonPressDownAnimation(bubble));
    // A bubble missing from the list still pops and counts, but no handle is kept for it.
    if (index >= 0) {
        if (popping_.size() < bubbleSprArr.size()) popping_.resize(bubbleSprArr.size());
        popping_[static_cast<size_t>(index)] = handle;
    }
    counterclear += 1;
}

int BubbleWraperManager::IndexOf(const Ref<SpriteRenderer>& bubble) const {
    for (size_t i = 0; i < bubbleSprArr.size(); ++i)
        if (bubbleSprArr[i] == bubble) return static_cast<int>(i);
    return -1;
}

Routine BubbleWraperManager::ButtonPressDownAnimation(Ref<SpriteRenderer> bubble) {
    PlayUnlessSounding(0);
    SetCollider(bubble, false);
    for (const SpriteRef& frame : bubblePopAnimatedSprites) {
        co_await WaitForSeconds{kFrameSeconds};
        // The bubble may have been destroyed during the wait; its pop then ends uncounted.
        if (!bubble) co_return;
        bubble->sprite = frame;
    }
    CountPop();
}

void BubbleWraperManager::CountPop() {
    hitcounter += 1;
    // Equality makes this fire once, on the 72nd pop, not on each later one.
    if (hitcounter == kPopsForHome && home) home->SetActive(true);
    if (hitcounterText) hitcounterText->text = std::to_string(hitcounter);
}

Routine BubbleWraperManager::ButtonPressRealseDownAnimation() {
    if (bubblePopAnimatedHealtySprites.empty())
        Debug::LogError("BubbleWraperManager: no intact bubble pictures to refill with; the bubbles come back live as they look");
    for (size_t i = 0; i < bubbleSprArr.size(); ++i) {
        // One wait per entry, empty ones included: 50 bubbles take at least 1 s.
        co_await WaitForSeconds{kFrameSeconds};
        const Ref<SpriteRenderer>& bubble = bubbleSprArr[i];
        if (!bubble) continue;
        // A pop still animating here would leave a live bubble that looks popped: it ends now,
        // counted, and the bubble shows intact.
        if (i < popping_.size() && popping_[i].IsRunning()) {
            // The stopped coroutine never reaches its own CountPop, so the call below counts that
            // pop exactly once.
            StopCoroutine(popping_[i]);
            CountPop();
        }
        PlayUnlessSounding(1);
        SetCollider(bubble, true);
        if (!bubblePopAnimatedHealtySprites.empty())
            bubble->sprite = bubblePopAnimatedHealtySprites[static_cast<size_t>(
                Random::Range(0, static_cast<int>(bubblePopAnimatedHealtySprites.size())))];
    }
}
