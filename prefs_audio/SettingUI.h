// The dinosaur mode's settings toggles (see SettingUIBase.h).
#pragma once

#include "prefs_audio/GlobalVars.h"
#include "prefs_audio/SettingUIBase.h"

class SettingUI : public SettingUIBase<GlobalVars, true> {};
