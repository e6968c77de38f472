// The seven toy scenes reached from the toy hub: the flat bubble wrap, the pea pods, the 3D bubble
// wrap, the fidget tray, the key chain, the fidget box and the toy remote.
#pragma once

namespace ToyScenes {
inline constexpr const char* kBubbleWrap = "BubbleWrap";
inline constexpr const char* kPeaPod = "PeaPod";
inline constexpr const char* kBubbleWrap3D = "BubbleWrap3D";
inline constexpr const char* kFidgetTray = "FidgetTray";
inline constexpr const char* kKeyChain = "KeyChain";
inline constexpr const char* kFidgetBox = "FidgetBox";
inline constexpr const char* kToyRemote = "ToyRemote";

void BuildBubbleWrap();
void BuildPeaPod();
void BuildBubbleWrap3D();
void BuildFidgetTray();
void BuildKeyChain();
void BuildFidgetBox();
void BuildToyRemote();
}  // namespace ToyScenes
