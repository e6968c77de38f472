#include "shell/moregame.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/UI.h"
#include "platform/services/Application.h"
#include "shell/ShellSettings.h"

void moregame::Start() {
    if (auto button = GetComponent<Button>()) {
        Ref<moregame> self(this);
        button->onClick.AddListener([self] {
            if (self) self->MoreGameLink();
        });
    }
}

std::string moregame::StoreUri() { return std::string("market://details?id=") + ShellSettings::MoreGamesStoreId(); }

void moregame::MoreGameLink() { Application::OpenURL(StoreUri()); }
