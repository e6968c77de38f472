// The Varnel boards' preference facade: the same facade as ::GlobalVars with its own Instance.
#pragma once

#include "prefs_audio/GlobalVarsFacade.h"

namespace Varnel {
class GlobalVars : public GlobalVarsFacade<Varnel::GlobalVars> {};
}  // namespace Varnel
