/*
 * Asks only whether the platform reports a network, then hides the notice before calling the
 * manager, if one is set.
 */
#include "popit2d/NetaaaGaya.h"

#include "platform/services/Application.h"
#include "popit2d/Popit2DManagerAntistress.h"

void NetaaaGaya::CheckConnectivity() {
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    gameObject()->SetActive(false);
    if (p2dm) p2dm->InternetKliay();
}
