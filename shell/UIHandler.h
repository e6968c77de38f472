// Home and replay buttons of the older modes: both put up a loading canvas and change scene 3 s
// later (home: "Selection"; replay: the active scene again).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "kit/ObjectTemplate.h"

class UIHandler : public ScriptBehaviour {
public:
    ObjectTemplate can;  // the loading canvas copied in when a button is pressed

    void HomeButton();
    void ReloadButton();

private:
    Routine MoveHome();
    Routine MoveReplay();
};
