/*
 * Builds the text forms of the ad value types: errors and response details as one line, enum
 * values as fixed names.
 */
#include "platform/ads/AdTypes.h"

// A default-constructed AdError prints code 0 with an empty message and domain, because the house
// domain is a default argument of the other constructor.
std::string AdError::ToString() const {
    return "Code: " + std::to_string(code_) + ", Message: " + message_ + ", Domain: " + domain_;
}

std::string ResponseInfo::ToString() const {
    return "{ \"Response ID\": \"" + responseId_ + "\", \"Mediation Adapter Class Name\": \"" + adapter_ +
           "\", \"Ad Unit\": \"" + unitId_ + "\" }";
}

const char* AdPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
        case AdPosition::Custom:
            return "Custom";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

// ParseKind in the settings reader accepts these same spellings, so change both together.
const char* AdKindName(AdKind k) {
    switch (k) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdKind::AppOpen:
            return "app_open";
        case AdKind::Banner:
            return "banner";
    }
    return "?";
}
