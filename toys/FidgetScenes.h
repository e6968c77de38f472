// The seven toy scenes reached from the toy hub: the flat bubble wrap, the pea pods, the 3D bubble
// wrap, the fidget tray, the key chain, the fidget box and the toy remote (their names are in
// kit/SceneNames.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/Texture2D.h"

namespace FidgetScenes {
void BuildBubbleWrap();
void BuildPeaPod();
void BuildBubbleWrap3D();
void BuildFidgetTray();
void BuildKeyChain();
void BuildFidgetBox();
void BuildToyRemote();

// A fidget toy as the toy hub shows it: its title, its picture and the card's colour.
struct Card {
    std::string title;
    SpriteRef picture;
    std::uint32_t colour = 0;
};
// The card of a fidget toy's scene; false for a scene that is none of them.
bool CardOf(const std::string& scene, Card& card);
}  // namespace FidgetScenes
