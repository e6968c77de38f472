// The ad unit ids of one account (production or test); filled in by the scene setup.
#pragma once

#include <string>
#include <vector>

struct ADUnits {
    std::string ADMOB_APP_ID;                // configuration only: the manager does not read it
    std::vector<std::string> ADMOB_SB1_IDs;  // small banner 1, tried in order
    std::vector<std::string> ADMOB_SB2_IDs;  // small banner 2
    std::vector<std::string> ADMOB_MB_IDs;   // the medium rectangle
    std::string ADMOB_SIAD_ID;               // static interstitial
    std::string ADMOB_IAD_ID;                // interstitial
    std::string ADMOB_IRAD_ID;               // rewarded interstitial
    std::string ADMOB_RAD_ID;                // rewarded
};
