// Puts an ads.cfg text into the current engine's house-ad network, failing the test on a bad text.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/ads/HouseAdNetwork.h"

inline void UseHouseAdSettings(const std::string& text) {
    std::string error;
    auto settings = AdsSettings::Parse(text, &error);
    ASSERT_TRUE(settings) << error;
    HouseAdNetwork::Current().SetSettings(*settings);
}
