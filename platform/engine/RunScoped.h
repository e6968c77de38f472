// RunScoped<T>: a class-wide value that lasts for one run of the game (one engine). Each new
// engine starts every such value from its declared default, so a test or a scripted run that
// makes a fresh engine never sees what an earlier one left behind, and nobody resets by hand.
//
//   class UIManager_Bexo : public ScriptBehaviour {
//       static inline RunScoped<bool> IsFromMiniGamecomplete{false};
//   };
//   UIManager_Bexo::IsFromMiniGamecomplete = true;
//   if (UIManager_Bexo::IsFromMiniGamecomplete) ...
//   SoundManager::Instance->PlayAudio("pop1", false);   // a RunScoped<Ref<SoundManager>>
//   SoundManager::Instance.get().Reset();               // the reference itself
//
// The values live in the current engine (an engine service); with no engine running they live in
// one process-wide copy. Read and write them on the main thread only.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/engine/Engine.h"

namespace run_scoped_detail {
// The current engine's values, keyed by the address of their declaration.
struct Store {
    std::unordered_map<const void*, std::shared_ptr<void>> values;
};
}  // namespace run_scoped_detail

template <class T>
class RunScoped {
public:
    // The arguments make each run's fresh value: RunScoped<int> n{0}; RunScoped<Ref<X>> r;
    // (The plain default constructor is spelled out: GCC 12 does not take the variadic one for a
    // default-initialised static member.)
    RunScoped() : make_([] { return std::make_shared<T>(); }) {}
    template <class... Args>
    explicit RunScoped(Args... args) : make_([args...] { return std::make_shared<T>(args...); }) {}
    RunScoped(const RunScoped&) = delete;
    RunScoped& operator=(const RunScoped&) = delete;

    // This run's value (made from the default on its first use in the run).
    T& get() {
        if (!Engine::HasCurrent()) {
            if (!outside_) outside_ = make_();
            return *outside_;
        }
        Engine& engine = Engine::Current();
        if (cachedRun_ != engine.runId()) {
            auto& slot = engine.Service<run_scoped_detail::Store>().values[this];
            if (!slot) slot = make_();
            cached_ = static_cast<T*>(slot.get());
            cachedRun_ = engine.runId();
        }
        return *cached_;
    }
    const T& get() const { return const_cast<RunScoped*>(this)->get(); }

    operator T&() { return get(); }
    operator const T&() const { return get(); }
    // Member access reaches through a held reference: `Instance->Play()` calls the target of a
    // RunScoped<Ref<X>>, `name->size()` the string of a RunScoped<std::string>.
    decltype(auto) operator->() {
        if constexpr (requires(T& t) { t.operator->(); })
            return get();
        else
            return &get();
    }
    decltype(auto) operator->() const {
        if constexpr (requires(const T& t) { t.operator->(); })
            return get();
        else
            return &get();
    }
    // A held callback is called as the field itself: `notifyReward();`.
    template <class... Args>
        requires std::is_invocable_v<T&, Args...>
    decltype(auto) operator()(Args&&... args) {
        return get()(std::forward<Args>(args)...);
    }
    template <class U>
        requires requires(const T& t, const U& u) { t == u; }
    bool operator==(const U& other) const {
        return get() == other;
    }
    explicit operator bool() const
        requires std::is_constructible_v<bool, const T&>
    {
        return static_cast<bool>(get());
    }
    RunScoped& operator=(T value) {
        get() = std::move(value);
        return *this;
    }

private:
    std::function<std::shared_ptr<T>()> make_;
    std::shared_ptr<T> outside_;        // no engine running
    unsigned long long cachedRun_ = 0;  // engine run ids start at 1
    T* cached_ = nullptr;
};
