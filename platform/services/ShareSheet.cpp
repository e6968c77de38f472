/*
 * Turns each share into a reply that waits in a queue until a hook in the engine's Input phase
 * delivers it. Share checks the file, records the request and lets the backend replace the default
 * reply; Deliver then runs the callbacks in the order of the shares. The queue, the records, the
 * backend and the notice live together in one service of the current engine, so without an engine
 * there is nothing to deliver from.
 */
#include "platform/services/ShareSheet.h"

#include <filesystem>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/services/Debug.h"

namespace {

struct Pending {
    ShareReply reply;
    ShareSheet::ResultCallback callback;
};

// Registers the delivery hook; whatever the engine hands back for it (a subscription, where the
// hook lasts only as long as that does) is kept by the sheet.
template <class E>
auto AddInputHook(E& engine, std::function<void()> hook) {
    // Chosen at compile time by what AddFrameHook returns. The void form leaves nothing to keep,
    // so true is returned to give InputHook a type that can be a member.
    if constexpr (std::is_void_v<decltype(engine.AddFrameHook(FramePhase::Input, hook))>) {
        engine.AddFrameHook(FramePhase::Input, std::move(hook));
        return true;
    } else {
        return engine.AddFrameHook(FramePhase::Input, std::move(hook));
    }
}
using InputHook = decltype(AddInputHook(std::declval<Engine&>(), {}));

struct ShareState {
    ShareState() {
        if (!Engine::HasCurrent()) return;
        hook = AddInputHook(Engine::Current(), [this] { Deliver(); });
    }
    void Deliver() {
        // Callbacks may share again; those land in the next frame.
        auto due = std::exchange(pending, {});
        // Walks the detached list, so a callback that calls Share cannot invalidate the loop: with
        // A and B due, a share C made by A's callback goes into pending and waits for the next
        // delivery.
        for (auto& p : due)
            if (p.callback) p.callback(p.reply.result, p.reply.selectedApp);
    }
    std::shared_ptr<ShareBackend> backend;
    std::vector<ShareRequest> recorded;
    std::vector<Pending> pending;
    std::string notice;
    double noticeUntil = 0.0;
    InputHook hook{};  // last: the hook goes before the state it delivers
};

ShareState* State() {
    if (!Engine::HasCurrent()) return nullptr;
    return &Engine::Current().Service<ShareState>();
}

}  // namespace

const char* ShareSheet::ResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Unknown: return "Unknown";
        case ShareResult::Shared: return "Shared";
        case ShareResult::NotShared: return "NotShared";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

void ShareSheet::Share(ShareRequest request, ResultCallback onResult) {
    ShareState* s = State();
    if (!s) {
        Debug::LogError("Share sheet: no engine is running; nothing was shared");
        return;
    }
    std::error_code ec;
    // With the error_code overload a failed lookup gives false instead of throwing, so a folder or
    // an unreadable path is refused like a missing file. An empty path means no attachment and
    // passes.
    if (!request.filePath.empty() && !std::filesystem::is_regular_file(request.filePath, ec)) {
        Debug::LogError("Share sheet: the file " + request.filePath + " does not exist; nothing was shared");
        s->pending.push_back({{ShareResult::NotShared, {}}, std::move(onResult)});
        return;
    }
    Debug::Log("Share sheet: \"" + request.subject + "\" with " +
               (request.filePath.empty() ? std::string("no file")
                                         : std::filesystem::path(request.filePath).filename().string()) +
               " and the link " + request.link);
    // Recorded before the backend runs, so a share that the backend answers with NotShared is
    // still listed.
    s->recorded.push_back(request);
    ShareReply reply{ShareResult::Shared, "recorded"};
    // Keep the backend alive through the call even if it replaces itself.
    if (auto backend = s->backend) reply = backend->Share(request);
    s->pending.push_back({std::move(reply), std::move(onResult)});
}

std::vector<ShareRequest> ShareSheet::Recorded() {
    ShareState* s = State();
    return s ? s->recorded : std::vector<ShareRequest>{};
}

void ShareSheet::SetBackend(std::shared_ptr<ShareBackend> backend) {
    if (ShareState* s = State()) s->backend = std::move(backend);
}

void ShareSheet::ShowNotice(std::string text, float seconds) {
    ShareState* s = State();
    if (!s) return;
    s->notice = std::move(text);
    // The deadline uses unscaled time, so time scaling does not stretch it: shown at 10.0 for 1.5
    // seconds, the notice is gone from 11.5 on. A newer notice replaces both text and deadline.
    s->noticeUntil = Time::unscaledTime() + static_cast<double>(seconds);
}

std::string ShareSheet::notice() {
    ShareState* s = State();
    if (!s || Time::unscaledTime() >= s->noticeUntil) return {};
    return s->notice;
}
