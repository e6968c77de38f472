/*
 * Shows and hides the component's own object, testing the network only at the moment of a press;
 * nothing here watches the connection.
 */
#include "popit2d/Antistress/NetworkNotice.h"

#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Application.h"
#include "popit2d/Antistress/Popit2DManager.h"

namespace Antistress {
namespace {
bool Offline() { return Application::internetReachability() == NetworkReachability::NotReachable; }
}  // namespace

void NetworkNotice::BoardPressed(const Ref<GameObject>& boardButton) {
    if (!boardButton || !Offline()) return;
    auto unlock = boardButton->GetComponent<GameWork::Scripts::RewardBaseUnlock>();
    // A button without a RewardBaseUnlock counts as not locked and shows nothing.
    if (unlock && unlock->isLocked) gameObject()->SetActive(true);
}

void NetworkNotice::Retry() {
    if (Offline()) return;
    gameObject()->SetActive(false);
    // With no manager set, Retry only hides the notice.
    if (manager) manager->InternetKliay();
}

void NetworkNotice::Later() { gameObject()->SetActive(false); }

}  // namespace Antistress
