// Action: C#-style multicast callbacks. Invoke walks a copy, as a C# delegate does, so handlers
// added or removed during the call take effect from the next Invoke.
#include "platform/engine/Signal.h"

#include <algorithm>

void Action::Invoke() {
    const auto copy = entries_;
    bool sawDead = false;
    for (const auto& e : copy) {
        const bool owned = !e.key.empty();
        if (owned && !e.owner) {
            sawDead = true;  // its owner was destroyed
            continue;
        }
        if (e.fn) e.fn();
    }
    if (sawDead)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return !e.key.empty() && !e.owner; }),
                       entries_.end());
}

void Action::RemoveKey(const Object* owner, const std::string& key) {
    // Like C#'s -=: removes the last matching handler only.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->key.empty() && it->key == key && static_cast<const Object*>(it->owner.get()) == owner) {
            entries_.erase(std::next(it).base());
            return;
        }
    }
}
