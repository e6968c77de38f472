// Tweens (first cut: the engine's hooks only).
#include "platform/engine/Tween.h"

#include "platform/engine/EngineInternals.h"

void EngineInternals::StepTweens() {}
void EngineInternals::ClearTweens() {}
