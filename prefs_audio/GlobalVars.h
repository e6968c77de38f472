// The dinosaur boards' preference facade (see GlobalVarsFacade.h).
#pragma once

#include "prefs_audio/GlobalVarsFacade.h"

class GlobalVars : public GlobalVarsFacade<GlobalVars> {};
