// Varnel::SelectionManagerVarnel: the Varnel mode's level manager (see SelectionManagerBase). The
// mode opens on its own play screen; Play() leads from there to the level selection.
#pragma once

#include "platform/engine/RunScoped.h"
#include "popit2d/SelectionManagerBase.h"
#include "prefs_audio/Varnel/GlobalVars.h"

namespace Varnel {
class SelectionManagerVarnel;

struct SelectionManagerVarnelTraits {
    using Manager = SelectionManagerVarnel;
    using Facade = Varnel::GlobalVars;
    static Ref<SelectionManagerVarnel>& Instance();
    static constexpr bool kResetsTimeScale = false;
    static constexpr bool kLogsAdNote = false;
    static constexpr bool kSwitchesPlayButtons = false;
    static constexpr bool kShowsTotalOnStart = false;
    static constexpr bool kHasPlayScreen = true;
    static constexpr bool kLogsShowAd = true;
};

class SelectionManagerVarnel : public SelectionManagerBase<SelectionManagerVarnelTraits> {
public:
    // The manager the Varnel boards play their confetti on: the first that started and lives.
    static inline RunScoped<Ref<SelectionManagerVarnel>> selectManagerInstance{};

    Ref<GameObject> PlayScreen;  // the mode's opening screen
};

inline Ref<SelectionManagerVarnel>& SelectionManagerVarnelTraits::Instance() {
    return SelectionManagerVarnel::selectManagerInstance.get();
}
}  // namespace Varnel
