/*
 * Turns a configured store id into a store address and opens it when the button is clicked. Start
 * hooks the click to MoreGameLink, which asks StoreUri for the address; that reads the id from
 * ShellSettings afresh on each call and lets StoreUriFor pick the form by the id's shape.
 */
#include "shell/moregame.h"

#include <cctype>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/UI.h"
#include "platform/services/Application.h"
#include "shell/ShellSettings.h"

namespace {

bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Android's rule for a package name: two or more dot-separated parts, each a letter followed by
// letters, digits and underscores.
bool IsPackageName(std::string_view id) {
    int parts = 0;
    std::size_t start = 0;
    // Start may equal the size: after a trailing dot, as in "a.b.", the last part is empty and the
    // id is refused, as is an empty id.
    while (start <= id.size()) {
        std::size_t dot = id.find('.', start);
        std::string_view part = id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || !IsAlpha(part.front())) return false;
        for (char c : part)
            if (!IsAlnum(c) && c != '_') return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts >= 2;
}

bool IsDeveloperId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string FormEncoded(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Unsigned, so that bytes of 0x80 and up give a table index of 0 to 15 below: '&' (0x26)
        // becomes %26.
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += ch;
        } else if (ch == ' ' || ch == '+') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

void moregame::Start() {
    // With no Button on the object, nothing is hooked up.
    if (auto button = GetComponent<Button>()) {
        Ref<moregame> self(this);
        button->onClick.AddListener([self] {
            if (self) self->MoreGameLink();
        });
    }
}

std::string moregame::StoreUriFor(std::string_view storeId) {
    // A publisher name shaped like "acme.games" also matches here and never reaches the search.
    if (IsPackageName(storeId)) return "market://details?id=" + std::string(storeId);
    if (IsDeveloperId(storeId)) return "https://play.google.com/store/apps/dev?id=" + std::string(storeId);
    return "https://play.google.com/store/search?q=pub:" + FormEncoded(storeId) + "&c=apps";
}

std::string moregame::StoreUri() { return StoreUriFor(ShellSettings::MoreGamesStoreId()); }

void moregame::MoreGameLink() { Application::OpenURL(StoreUri()); }
