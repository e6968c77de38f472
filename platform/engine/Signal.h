// Action: a list of callbacks without arguments, the game's C#-style event.
//
// Add returns nothing; Remove takes the same owner-and-key pair, so a component can add and remove
// its own method (`ev.Add(this, &Board::HomeBtnReset)` / `ev.Remove(this, &Board::HomeBtnReset)`).
// Callbacks whose owner is destroyed are skipped and dropped. Invoke walks a copy, so handlers
// may add or remove while it runs.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

// A connection that ends itself when it goes away (move-only).
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Subscription(Subscription&& o) noexcept : disconnect_(std::exchange(o.disconnect_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) { Reset(); disconnect_ = std::exchange(o.disconnect_, {}); }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() { if (disconnect_) std::exchange(disconnect_, {})(); }

private:
    std::function<void()> disconnect_;
};

class Action {
public:
    template <class T>
    void Add(T* owner, void (T::*method)()) {
        entries_.push_back({Ref<Object>(static_cast<Object*>(owner)), Key(method),
                            [owner, method] { (owner->*method)(); }});
    }
    template <class T>
    void Remove(T* owner, void (T::*method)()) {
        RemoveKey(static_cast<Object*>(owner), Key(method));
    }
    // A free callback with no owner (removed only by Clear).
    void Add(std::function<void()> fn) { entries_.push_back({{}, {}, std::move(fn)}); }
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Invoke();

private:
    struct Entry {
        Ref<Object> owner;
        std::string key;
        std::function<void()> fn;
    };
    template <class M>
    static std::string Key(M m) { return std::string(reinterpret_cast<const char*>(&m), sizeof(m)); }
    void RemoveKey(const Object* owner, const std::string& key);
    std::vector<Entry> entries_;
};
