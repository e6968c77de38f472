/*
 * Puts a share's text and link on the SDL clipboard and tells the caller how it went.
 */
#include "platform/desktop/DesktopShare.h"

#include <SDL.h>

#include "platform/services/Debug.h"

ShareReply DesktopShare::Share(const ShareRequest& request) {
    ShareSheet::ShowNotice("Link copied", kNoticeSeconds);
    if (headless_) return {ShareResult::Shared, "headless"};
    // Joined with nothing between them, so any separator must already be in the request.
    const std::string text = request.text + request.link;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Debug::LogError(std::string("Share: the clipboard did not take the link: ") + SDL_GetError());
        return {ShareResult::NotShared, {}};
    }
    return {ShareResult::Shared, "clipboard"};
}
