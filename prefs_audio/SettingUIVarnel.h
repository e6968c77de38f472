// The Varnel mode's settings toggles (see SettingUIBase.h): no master-volume flip.
#pragma once

#include "prefs_audio/SettingUIBase.h"
#include "prefs_audio/Varnel/GlobalVars.h"

class SettingUIVarnel : public SettingUIBase<Varnel::GlobalVars, false> {};
