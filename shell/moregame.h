// The link to more games: the button on its own object opens the publisher's store page.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class moregame : public ScriptBehaviour {
public:
    void Start() override;
    void MoreGameLink();
    static std::string StoreUri();
};
