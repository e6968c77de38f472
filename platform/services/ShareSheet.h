// ShareSheet: the platform's share sheet. The game hands it one file, a subject, a text, a title
// and a link; the player picks an app; the sheet reports a result and the app's identifier.
//
// This build has no phone share sheet, so the service is its own stand-in: every share is logged
// ("Share sheet: ...") and recorded for tests and scripts, then handed to the backend, if one is
// set. The desktop runtime's backend puts the text and link on the clipboard and shows a short
// notice; without a backend the share counts as done by "recorded". The result callback runs in
// the Input phase of the next frame (never inside Share), so a scripted run replays exactly.
//
// One sheet per engine (an engine service); main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class ShareResult { Unknown, Shared, NotShared };

struct ShareRequest {
    std::string filePath;  // a picture to attach; must exist when Share is called
    std::string subject;
    std::string text;
    std::string title;  // the sheet's own heading
    std::string link;
};

struct ShareReply {
    ShareResult result = ShareResult::Unknown;
    std::string selectedApp;  // the identifier of the app the player chose, empty if none
};

class ShareBackend {
public:
    virtual ~ShareBackend() = default;
    virtual ShareReply Share(const ShareRequest& request) = 0;
};

class ShareSheet {
public:
    using ResultCallback = std::function<void(ShareResult, const std::string& selectedApp)>;

    // Opens the sheet. A request whose file does not exist is refused with an error line and
    // reports NotShared.
    static void Share(ShareRequest request, ResultCallback onResult = {});
    static const char* ResultName(ShareResult result);

    // The requests shared so far in this engine (refused ones are not recorded).
    static std::vector<ShareRequest> Recorded();

    // nullptr: no backend (record only).
    static void SetBackend(std::shared_ptr<ShareBackend> backend);

    // A short notice of the stand-in ("Link copied"), up for `seconds` of real time.
    static void ShowNotice(std::string text, float seconds);
    // The notice's text while it is up, else empty.
    static std::string notice();
};
