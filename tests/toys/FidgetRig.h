// Small pieces the toy tests build their scenes from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Texture2D.h"

namespace FidgetRig {
inline std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.05f) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>(size_t(8000 * seconds), 0.0f));
}
inline SpriteRef Picture(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}
}  // namespace FidgetRig
