// Routines and delayed calls: the scheduler behind StartCoroutine and Invoke.
//
// A started routine is an entry holding its top coroutine frame. A routine awaiting a nested one
// points at it (promise.child); the scheduler always looks at the deepest frame that is not waiting
// for a child and resumes it when its wait is over. A routine never resumes twice in one pump, so
// `co_await WaitForSeconds{0}` still waits for the next frame. A routine stopped while it runs (it
// hid its own object) has its frame destroyed only after it suspends.
#include <algorithm>
#include <exception>

#include "platform/engine/EngineInternals.h"
#include "platform/engine/Time.h"

using routine_detail::Promise;
using routine_detail::Wait;

// ---------------------------------------------------------------------------------------------
// Promise and Routine

Routine Promise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }

void Promise::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    EngineLogError("A routine threw and was stopped: " + what);
    failed = true;
}

namespace {

Promise::Suspend Record(Promise& p, Wait::Kind kind, double until = 0.0) {
    p.wait = Wait{};
    p.wait.kind = kind;
    p.wait.until = until;
    p.wait.frame = Time::frameCount();
    return {};
}

}  // namespace

Promise::Suspend Promise::await_transform(WaitForSeconds w) {
    return Record(*this, Wait::Kind::Scaled, Time::time() + w.seconds);
}
Promise::Suspend Promise::await_transform(WaitForSecondsRealtime w) {
    return Record(*this, Wait::Kind::Realtime, Time::unscaledTime() + w.seconds);
}
Promise::Suspend Promise::await_transform(WaitForEndOfFrame) { return Record(*this, Wait::Kind::EndOfFrame); }
Promise::Suspend Promise::await_transform(NextFrame) { return Record(*this, Wait::Kind::NextFrame); }
Promise::Suspend Promise::await_transform(WaitUntil w) {
    auto s = Record(*this, Wait::Kind::Until);
    wait.condition = std::move(w.condition);
    return s;
}
Promise::Suspend Promise::await_transform(WaitWhile w) {
    auto s = Record(*this, Wait::Kind::While);
    wait.condition = std::move(w.condition);
    return s;
}
Promise::ChildAwaiter Promise::await_transform(Routine&& childRoutine) {
    // The Routine temporary keeps owning the child frame until this co_await finishes.
    Routine::Handle h = childRoutine.Release();
    childRoutine = Routine(h);
    Record(*this, Wait::Kind::Child);
    child = h;
    if (h) h.promise().parent = Routine::Handle::from_promise(*this);
    return ChildAwaiter{h};
}

void Routine::Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
}

// ---------------------------------------------------------------------------------------------
// Scheduler

void EngineInternals::FinishRoutine(RoutineEntry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.running) *e.running = false;
    if (e.owner && e.owner->routineCount_ > 0) --e.owner->routineCount_;
    if (e.top) e.top.destroy();
    e.top = {};
}

void EngineInternals::StopRoutine(RoutineEntry& e) {
    if (e.dead) return;
    if (e.executing) {
        e.stopRequested = true;  // destroyed once it suspends
        if (e.running) *e.running = false;
        return;
    }
    FinishRoutine(e);
}

namespace {

bool WaitOver(const Wait& w, bool endOfFrame) {
    const long frame = Time::frameCount();
    switch (w.kind) {
        case Wait::Kind::None:
        case Wait::Kind::Child: return true;
        case Wait::Kind::EndOfFrame: return endOfFrame;
        case Wait::Kind::NextFrame: return !endOfFrame && frame > w.frame;
        case Wait::Kind::Scaled: return !endOfFrame && frame > w.frame && Time::time() >= w.until;
        case Wait::Kind::Realtime: return !endOfFrame && frame > w.frame && Time::unscaledTime() >= w.until;
        case Wait::Kind::Until: return !endOfFrame && (!w.condition || w.condition());
        case Wait::Kind::While: return !endOfFrame && !(w.condition && w.condition());
    }
    return true;
}

}  // namespace

void EngineInternals::PumpOne(RoutineEntry& e, bool endOfFrame) {
    // Bounded: each pass either resumes a fresh child, a parent whose child ended, or returns.
    for (int pass = 0; pass < 256 && !e.dead; ++pass) {
        Routine::Handle h = e.top;
        while (h.promise().wait.kind == Wait::Kind::Child && h.promise().child && !h.promise().child.promise().done)
            h = h.promise().child;
        Promise& p = h.promise();
        if (p.done) {  // only the top frame can be here: a finished child hands back to its parent
            FinishRoutine(e);
            return;
        }
        if (!WaitOver(p.wait, endOfFrame)) return;
        p.wait = Wait{};
        p.child = {};
        e.executing = true;
        h.resume();
        e.executing = false;
        if (e.stopRequested || h.promise().failed) {
            FinishRoutine(e);
            return;
        }
        const Promise& after = h.promise();
        if (!after.done && after.wait.kind != Wait::Kind::Child) return;  // waiting: next pump
    }
}

void EngineInternals::PumpRoutines(bool endOfFrame) {
    State& st = S();
    if (st.routines.empty()) return;
    const std::size_t n = st.routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineEntry> e = st.routines[i];  // the list may grow while we pump
        if (!e->dead) PumpOne(*e, endOfFrame);
    }
    st.routines.erase(std::remove_if(st.routines.begin(), st.routines.end(),
                                     [](const std::shared_ptr<RoutineEntry>& e) { return e->dead; }),
                      st.routines.end());
}

void EngineInternals::StopRoutinesOf(Behaviour* b) {
    State* st = SIfAny();
    if (!st) return;
    for (std::size_t i = 0; i < st->routines.size() && b->routineCount_ > 0; ++i) {
        auto e = st->routines[i];
        if (e->owner == b && !e->dead) StopRoutine(*e);
    }
}

void EngineInternals::DestroyAllRoutines() {
    State& st = S();
    auto all = std::move(st.routines);
    st.routines.clear();
    for (auto& e : all) {
        e->executing = false;
        FinishRoutine(*e);
    }
}

// ---------------------------------------------------------------------------------------------
// ScriptBehaviour: routines

RoutineHandle ScriptBehaviour::StartCoroutine(Routine routine) {
    if (!routine) return {};
    GameObject* go = EngineInternals::OwnerOf(this);
    if (destroyed_ || dying_ || !go || EngineInternals::IsDying(go) || !go->activeInHierarchy()) {
        EngineLogError("Coroutine couldn't be started because the game object '" + name() +
                       "' is inactive or destroyed.");
        return {};  // `routine` goes out of scope and frees the frame
    }
    auto& st = EngineInternals::S();
    auto e = std::make_shared<RoutineEntry>();
    e->owner = this;
    e->top = routine.Release();
    e->running = std::make_shared<bool>(true);
    ++routineCount_;
    st.routines.push_back(e);
    EngineInternals::PumpOne(*e, false);  // runs at once up to its first wait
    return RoutineHandle(e->running);
}

void ScriptBehaviour::StopCoroutine(const RoutineHandle& handle) {
    auto* st = EngineInternals::SIfAny();
    if (!st || !handle.token()) return;
    for (std::size_t i = 0; i < st->routines.size(); ++i) {
        auto e = st->routines[i];
        if (e->running == handle.token() && e->owner == this) EngineInternals::StopRoutine(*e);
    }
}

void ScriptBehaviour::StopAllCoroutines() {
    if (routineCount_ > 0) EngineInternals::StopRoutinesOf(this);
}

ScriptBehaviour::~ScriptBehaviour() {
    // Normally stopped at destroy; this covers a behaviour that was never attached to an object.
    if (routineCount_ > 0) EngineInternals::StopRoutinesOf(this);
}

// ---------------------------------------------------------------------------------------------
// ScriptBehaviour: delayed calls

void ScriptBehaviour::ScheduleInvoke(std::string key, std::function<void()> call, float delay, float repeat) {
    if (destroyed_ || dying_) return;
    if (repeat == 0.0f || (repeat > 0.0f && repeat < 1e-5f)) {
        EngineLogError("InvokeRepeating on '" + name() + "': the repeat rate must be larger than 0.00001 s.");
        return;
    }
    auto& st = EngineInternals::S();
    auto e = std::make_shared<InvokeEntry>();
    e->owner = Ref<ScriptBehaviour>(this);
    e->ownerRaw = this;
    e->key = std::move(key);
    e->call = std::move(call);
    e->due = Time::time() + std::max(0.0f, delay);
    e->repeat = repeat;
    e->seq = ++st.invokeSeq;
    st.invokes.push_back(std::move(e));
}

bool ScriptBehaviour::HasInvoke(const std::string& key) const {
    auto* st = EngineInternals::SIfAny();
    if (!st || destroyed_) return false;
    for (auto& e : st->invokes)
        if (!e->cancelled && e->ownerRaw == this && (key.empty() || e->key == key) && e->owner) return true;
    return false;
}

void ScriptBehaviour::CancelInvokes(const std::string& key) {
    auto* st = EngineInternals::SIfAny();
    if (!st) return;
    for (auto& e : st->invokes)
        if (e->ownerRaw == this && (key.empty() || e->key == key)) e->cancelled = true;
}

void EngineInternals::RunInvokes() {
    State& st = S();
    if (st.invokes.empty()) return;
    const double now = st.time;
    std::vector<std::shared_ptr<InvokeEntry>> due;
    for (auto& e : st.invokes)
        if (!e->cancelled && e->due <= now) due.push_back(e);
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (auto& e : due) {
        if (e->cancelled) continue;
        if (!e->owner) {  // destroyed owners never get their calls
            e->cancelled = true;
            continue;
        }
        if (e->repeat > 0.0f) {
            e->due += e->repeat;
            if (e->due <= now) e->due = now + e->repeat;  // at most one call a frame, no backlog
        } else {
            e->cancelled = true;
        }
        auto call = e->call;
        call();
    }
    st.invokes.erase(std::remove_if(st.invokes.begin(), st.invokes.end(),
                                    [](const std::shared_ptr<InvokeEntry>& e) { return e->cancelled || !e->owner; }),
                     st.invokes.end());
}
