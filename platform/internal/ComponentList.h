// ComponentList<T>: the live components of one kind, in creation order, without walking scenes.
//
// A component joins in its constructor (Listed<T>::Join) and leaves when it is freed: the
// membership token it keeps is a shared_ptr whose deleter takes it off the list. The list is an
// engine service; if the engine goes first the token finds the list gone and does nothing, so no
// raw pointer on the list ever outlives its component. Walk a Snapshot() when the walk calls game
// code (handlers may create or destroy components of the same kind).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

template <class T>
class ComponentList {
public:
    using Items = std::map<std::uint64_t, T*>;  // instance id (creation order) -> component

    // Puts `item` on the current engine's list; keep the returned token in the component.
    static std::shared_ptr<void> Join(T* item) {
        if (!Engine::HasCurrent()) return {};
        auto& list = Engine::Current().Service<ComponentList<T>>();
        std::weak_ptr<Items> weak = list.items_;
        const std::uint64_t id = item->GetInstanceID();
        (*list.items_)[id] = item;
        return std::shared_ptr<void>(static_cast<void*>(item), [weak, id](void*) {
            if (auto items = weak.lock()) items->erase(id);
        });
    }

    const Items& items() const { return *items_; }
    std::size_t size() const { return items_->size(); }

    // Live (not destroyed) members as references, in creation order.
    std::vector<Ref<T>> Snapshot() const {
        std::vector<Ref<T>> out;
        out.reserve(items_->size());
        for (auto& [id, item] : *items_) {
            if (item->IsDestroyed()) continue;
            // Empty while the component is still being made or already being freed.
            auto owner = static_cast<Object*>(item)->weak_from_this().lock();
            if (owner) out.emplace_back(std::static_pointer_cast<T>(owner));
        }
        return out;
    }

private:
    std::shared_ptr<Items> items_ = std::make_shared<Items>();
};
