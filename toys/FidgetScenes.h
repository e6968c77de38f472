// The seven toy scenes reached from the toy hub: the flat bubble wrap, the pea pods, the 3D bubble
// wrap, the fidget tray, the key chain, the fidget box and the toy remote (their names are in
// kit/SceneNames.h).
#pragma once

namespace FidgetScenes {
void BuildBubbleWrap();
void BuildPeaPod();
void BuildBubbleWrap3D();
void BuildFidgetTray();
void BuildKeyChain();
void BuildFidgetBox();
void BuildToyRemote();
}  // namespace FidgetScenes
