/*
 * Supplies the dinosaur manager's delayed time-scale reset and its card coin labels, and
 * instantiates the shared manager base for its traits.
 */
#include "popit2d/Dino/SelectionManager.h"

#include "platform/engine/Time.h"
#include "popit2d/SelectionManagerBase.inl"

void SelectionManager::ResetPopit() { Invoke(&SelectionManager::SetLevel, kResetDelay); }

void SelectionManager::SetLevel() {
    Time::SetTimeScale(1.0f);
    LogAdNote();
}

void SelectionManager::InitSelectionButtonCoins() {
    // The shorter list sets the end, so a button without a level keeps its text.
    for (std::size_t j = 0; j < SelectionButtons.size() && j < levels.size(); ++j) {
        if (!SelectionButtons[j]) continue;
        if (auto label = SelectionButtons[j]->GetComponentInChildren<Text>(true))
            label->text = std::to_string(LevelCoins(int(j)));
    }
}

template class SelectionManagerBase<SelectionManagerTraits>;
