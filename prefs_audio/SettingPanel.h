// The pop-out settings panel in one call: a settings button and, beside it, a panel with the
// game's sound and haptics switches (the main menu's two, see SoundSetting and HapticSetting),
// opened and closed by the animator states "Open" and "Close" and closed by a touch outside the
// interface.
//
//   auto canvas = SceneUi::MakeCanvas("Canvas");
//   SettingPanel::Build(canvas->transform());  // button in the top right corner
#pragma once

#include <glm/glm.hpp>

#include "kit/ArtKit.h"
#include "prefs_audio/Setting.h"

namespace SettingPanel {
// `buttonPos` is the settings button's place in canvas units (origin at the centre); the panel
// opens just below it.
Ref<Setting> Build(const Ref<Transform>& canvas, glm::vec2 buttonPos = {420.0f, 830.0f});
// The pictures Build asks for, to make ahead.
ArtRequests AheadArt();
}  // namespace SettingPanel
