/*
 * Turns the settings text into default, per-kind and per-unit rules and answers how an ad should
 * behave. Load reads the file and passes it to Parse, which routes each line by its key and lets
 * Apply fill one field of the matching Rule. A field left unset means that level has no say, which
 * lets For layer the levels. Duration and CloseAfter consult only the kind's rule, then built-in
 * seconds.
 */
#include "platform/ads/AdsSettings.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Debug.h"

namespace {

// Dropping '\r' lets files with Windows line endings parse alike, since Parse splits at '\n' only.
// The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// One word list serves fills, consent flags and adapter states. Matching is case-sensitive, and an
// unknown word gives nullopt, not false, so the caller can refuse the line.
std::optional<bool> ParseBool(std::string_view v) {
    if (v == "true" || v == "yes" || v == "1" || v == "on" || v == "fill" || v == "ready") return true;
    if (v == "false" || v == "no" || v == "0" || v == "off" || v == "fail" || v == "notready") return false;
    return std::nullopt;
}

// Seconds: a finite number from 0 to an hour (anything longer is a typo, not a latency).
std::optional<double> ParseSeconds(std::string_view v) {
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    // The end check refuses trailing text: "2s" parses as 2 but stops at the 's'. isfinite is
    // needed because from_chars accepts "nan", which would pass both range comparisons.
    if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(d) || d < 0 || d > 3600)
        return std::nullopt;
    return d;
}

std::optional<AdKind> ParseKind(std::string_view k) {
    if (k == "interstitial") return AdKind::Interstitial;
    if (k == "rewarded") return AdKind::Rewarded;
    if (k == "rewarded_interstitial") return AdKind::RewardedInterstitial;
    if (k == "app_open") return AdKind::AppOpen;
    if (k == "banner") return AdKind::Banner;
    return std::nullopt;
}

}  // namespace

// Sets one field of the rule, or fills *error, which must not be null, and returns false. With
// unitRule true, duration and closeafter are unknown settings, because their getters look only at
// rules per kind.
bool AdsSettings::Apply(Rule& rule, std::string_view field, std::string_view value, bool unitRule,
                        std::string* error) {
    auto bad = [&](const char* what) {
        *error = std::string(what) + " '" + std::string(value) + "' for " + std::string(field);
        return false;
    };
    if (field == "fill" || field == "failopen") {
        auto b = ParseBool(value);
        if (!b) return bad("not a yes/no value");
        (field == "fill" ? rule.fill : rule.failOpen) = *b;
        return true;
    }
    if (field == "latency" || (!unitRule && (field == "duration" || field == "closeafter"))) {
        auto s = ParseSeconds(value);
        if (!s) return bad("not a number of seconds (0 to 3600)");
        (field == "latency" ? rule.latency : field == "duration" ? rule.duration : rule.closeAfter) = *s;
        return true;
    }
    *error = "unknown setting '" + std::string(field) + "'";
    return false;
}

std::optional<AdsSettings> AdsSettings::Parse(std::string_view text, std::string* error) {
    AdsSettings s;
    std::string err;
    int lineNo = 0;
    bool adaptersSet = false;
    while (!text.empty()) {
        auto nl = text.find('\n');
        // Without a further newline nl is npos, and substr then takes all the remaining text as
        // the last line.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        // A '#' starts a comment anywhere in the line, so no value can contain one, not even the
        // consent.error message.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        // The first '=' splits the line; later ones stay in the value.
        auto eq = line.find('=');
        if (eq == std::string_view::npos) return fail("expected key = value");
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        if (key.empty()) return fail("empty key");

        if (key == "adapters") {
            // The first adapters line replaces the built-in entry and further ones add to the
            // list. An empty value therefore leaves no adapters.
            if (!adaptersSet) s.adapters.clear();
            adaptersSet = true;
            std::string_view rest = value;
            while (!rest.empty()) {
                auto comma = rest.find(',');
                std::string_view item = Trim(rest.substr(0, comma));
                rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
                if (item.empty()) continue;
                // Splitting at the last colon lets an adapter name contain colons itself.
                auto colon = item.rfind(':');
                if (colon == std::string_view::npos)
                    return fail("adapter '" + std::string(item) + "' needs :ready or :notready");
                auto ready = ParseBool(Trim(item.substr(colon + 1)));
                std::string name(Trim(item.substr(0, colon)));
                if (!ready || name.empty()) return fail("bad adapter '" + std::string(item) + "'");
                s.adapters[name] = {*ready ? AdapterState::Ready : AdapterState::NotReady,
                                    *ready ? "Ready" : "Not ready", 0};
            }
            continue;
        }
        if (key == "init.latency") {
            auto v = ParseSeconds(value);
            if (!v) return fail("not a number of seconds for init.latency");
            s.initLatency = *v;
            continue;
        }
        if (key == "consent.required" || key == "consent.form") {
            auto b = ParseBool(value);
            if (!b) return fail("not a yes/no value for " + std::string(key));
            (key == "consent.required" ? s.consentRequired : s.consentFormAvailable) = *b;
            continue;
        }
        if (key == "consent.error") {
            s.consentError = std::string(value);
            continue;
        }
        if (key == "remote.dependencies") {
            if (value.empty()) return fail("empty remote.dependencies");
            s.remoteDependencies = std::string(value);
            continue;
        }
        // The fixed dotted keys and this prefix must be tested before the kind lookup below, which
        // would refuse "init" or "unit" as an unknown kind.
        if (key.starts_with("unit.")) {
            std::string_view rest = key.substr(5);
            // For "unit.a.b.latency" the rest is "a.b.latency", giving id "a.b" and setting
            // "latency". A dot at 0 means the id is empty.
            auto dot = rest.rfind('.');
            if (dot == std::string_view::npos || dot == 0) return fail("expected unit.<id>.<setting>");
            if (!s.Apply(s.units_[std::string(rest.substr(0, dot))], rest.substr(dot + 1), value, true, &err))
                return fail(err);
            continue;
        }
        auto dot = key.find('.');
        if (dot == std::string_view::npos) {
            // Passing true here makes a bare "duration = 5" an error: a countdown has to name its
            // kind.
            if (!s.Apply(s.defaults_, key, value, true, &err)) return fail(err);
            continue;
        }
        auto kind = ParseKind(key.substr(0, dot));
        if (!kind) return fail("unknown ad kind '" + std::string(key.substr(0, dot)) + "'");
        if (!s.Apply(s.kinds_[*kind], key.substr(dot + 1), value, false, &err)) return fail(err);
    }
    return s;
}

AdsSettings AdsSettings::Load(const std::string& folder) {
    std::string path = folder + "/" + kFileName;
    std::error_code ec;
    // Tested before opening so that a folder of this name gets its own log line. The error_code
    // overload does not throw, and an absent path simply gives false.
    if (std::filesystem::is_directory(path, ec)) {
        Debug::LogError("House ads: " + path + " is a folder, not a settings file; using the default settings");
        return AdsSettings{};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return AdsSettings{};
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (auto s = Parse(ss.str(), &error)) return *s;
    Debug::LogError("House ads: " + path + " " + Debug::Printable(error) + "; using the default settings");
    return AdsSettings{};
}

// Later merges overwrite only the fields they set. With "latency = 0.5", "rewarded.latency = 2"
// and "unit.X.fill = fail", a rewarded unit X gets fill false, latency 2 and failOpen false.
AdUnitBehaviour AdsSettings::For(AdKind kind, const std::string& unitId) const {
    AdUnitBehaviour b;
    auto merge = [&](const Rule& r) {
        if (r.fill) b.fill = *r.fill;
        if (r.latency) b.latency = *r.latency;
        if (r.failOpen) b.failOpen = *r.failOpen;
    };
    merge(defaults_);
    if (auto it = kinds_.find(kind); it != kinds_.end()) merge(it->second);
    if (auto it = units_.find(unitId); it != units_.end()) merge(it->second);
    return b;
}

// Kinds outside the switch's cases, app-open and banner, have no countdown unless their rule sets
// one.
double AdsSettings::Duration(AdKind kind) const {
    if (auto it = kinds_.find(kind); it != kinds_.end() && it->second.duration) return *it->second.duration;
    switch (kind) {
        case AdKind::Rewarded:
        case AdKind::RewardedInterstitial:
            return 5.0;
        case AdKind::Interstitial:
            return 3.0;
        default:
            return 0.0;
    }
}

// An explicit closeafter is returned as it is, even beyond the countdown. Otherwise
// "interstitial.duration = 8" also moves the interstitial's close time to 8.
double AdsSettings::CloseAfter(AdKind kind) const {
    if (auto it = kinds_.find(kind); it != kinds_.end() && it->second.closeAfter)
        return *it->second.closeAfter;
    // Interstitials may be closed once their countdown is over; rewarded ads at any time (an
    // early close simply earns nothing); app-open ads at once.
    return kind == AdKind::Interstitial ? Duration(kind) : 0.0;
}
