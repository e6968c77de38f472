// RunScoped<T>: a class-wide value that lasts for one run of the game (one engine). Each new
// engine starts every such value from its declared default, so a test or a scripted run that
// makes a fresh engine never sees what an earlier one left behind, and nobody resets by hand.
//
//   class UIManager_Bexo : public ScriptBehaviour {
//       static inline RunScoped<bool> IsFromMiniGamecomplete{false};
//   };
//   UIManager_Bexo::IsFromMiniGamecomplete = true;
//   if (UIManager_Bexo::IsFromMiniGamecomplete) ...
//
// The values live in the current engine (an engine service); with no engine running they live in
// one process-wide copy. Read and write them on the main thread only.
#pragma once

#include <functional>
#include <memory>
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
    T* operator->() { return &get(); }
    const T* operator->() const { return &get(); }
    explicit operator bool() const
        requires std::is_constructible_v<bool, const T&>
    {
        return static_cast<bool>(get());
    }
    template <class U>
    RunScoped& operator=(U&& value) {
        get() = std::forward<U>(value);
        return *this;
    }

private:
    std::function<std::shared_ptr<T>()> make_;
    std::shared_ptr<T> outside_;        // no engine running
    unsigned long long cachedRun_ = 0;  // engine run ids start at 1
    T* cached_ = nullptr;
};
