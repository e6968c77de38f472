// AdsSettings: how the local house-ad network behaves, read from "ads.cfg" in the data folder.
//
//   # every unit fills after 0.5 s unless told otherwise
//   fill = true                     # default for every unit: fill | fail (true | false)
//   latency = 0.5                   # seconds of real time before a load completes
//   failopen = false                # shows fail to open
//   interstitial.fill = fail        # per kind: interstitial, rewarded, rewarded_interstitial,
//   rewarded.latency = 2            #   app_open, banner
//   rewarded.duration = 5           # countdown of a full-screen ad (seconds)
//   interstitial.closeafter = 3     # seconds before the close button appears
//   unit.ca-app-pub-1/2.fill = fail # per unit id (the id runs up to the last dot)
//   adapters = Kelvaro.HouseAdNetwork.MobileAds:ready, AcmeAdapter:notready
//   init.latency = 0.2
//   consent.required = true         # the consent service says a form is required
//   consent.form = true             # a consent form is available
//   consent.error = Bad app id      # the consent information update fails with this message
//   remote.dependencies = Available # or UnavailableOther, UnavailableMissing, ...
//
// Rules resolve unit, then kind, then default. A file that cannot be read fully is refused as a
// whole with one error line naming the line, and the defaults apply.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdTypes.h"

struct AdUnitBehaviour {
    bool fill = true;
    double latency = 0.5;
    bool failOpen = false;
};

class AdsSettings {
   public:
    static constexpr const char* kFileName = "ads.cfg";

    // Parses settings text; on a bad line returns nothing and describes it in *error.
    static std::optional<AdsSettings> Parse(std::string_view text, std::string* error);
    // Reads <folder>/ads.cfg: absent means defaults; malformed logs an error line, defaults.
    static AdsSettings Load(const std::string& folder);

    AdUnitBehaviour For(AdKind kind, const std::string& unitId) const;
    // Countdown of a full-screen ad, and the seconds before it may be closed.
    double Duration(AdKind kind) const;
    double CloseAfter(AdKind kind) const;

    std::map<std::string, AdapterStatus> adapters{
        {"Kelvaro.HouseAdNetwork.MobileAds", {AdapterState::Ready, "House ads", 0}}};
    double initLatency = 0.2;
    bool consentRequired = false;
    bool consentFormAvailable = true;
    std::string consentError;  // empty: updates succeed
    std::string remoteDependencies = "Available";

   private:
    struct Rule {
        std::optional<bool> fill;
        std::optional<double> latency;
        std::optional<bool> failOpen;
        std::optional<double> duration;
        std::optional<double> closeAfter;
    };
    bool Apply(Rule& rule, std::string_view field, std::string_view value, bool unitRule, std::string* error);
    Rule defaults_;
    std::map<AdKind, Rule> kinds_;
    std::map<std::string, Rule> units_;
};
