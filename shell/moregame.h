// The link to more games: the button on its own object opens the store page that the
// KELVARO_STORE_ID build setting names.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

class moregame : public ScriptBehaviour {
public:
    void Start() override;
    void MoreGameLink();
    // The store address for the build's store id.
    static std::string StoreUri();
    // The store address for a store id, by its shape:
    //   an app's package name (com.kelvaro.bubbles) -> market://details?id=<package> (its listing)
    //   a numeric developer id                      -> https://play.google.com/store/apps/dev?id=<id>
    //   anything else is the publisher's name       -> https://play.google.com/store/search?q=pub:<name>&c=apps
    // A name is form-encoded (a space or a '+' reads as a space).
    static std::string StoreUriFor(std::string_view storeId);
};
