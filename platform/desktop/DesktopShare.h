// DesktopShare: the desktop's stand-in for a phone's share sheet. A computer has no app to share
// with, so the text and the link go on the clipboard (in a window; a headless run leaves the
// clipboard alone) and a short "Link copied" notice says so. The share sheet itself logs and
// records every share.
#pragma once

#include "platform/services/ShareSheet.h"

class DesktopShare : public ShareBackend {
public:
    explicit DesktopShare(bool headless) : headless_(headless) {}
    ShareReply Share(const ShareRequest& request) override;

    static constexpr float kNoticeSeconds = 1.6f;

private:
    bool headless_;
};
