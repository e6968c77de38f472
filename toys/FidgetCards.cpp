// The fidget toys' cards on the toy hub, in the colours of their scenes.
#include "kit/ArtKit.h"
#include "kit/SceneNames.h"
#include "toys/FidgetScenes.h"

namespace FidgetScenes {

// Compares the scene name with each toy in turn and draws only the matching picture. When it
// returns false, `card` is left as the caller passed it.
bool CardOf(const std::string& scene, Card& card) {
    using namespace SceneNames;
    // Each brace list fills title, picture and colour in the order Card declares them, so
    // reordering its members means changing these lines too.
    if (scene == kBubbleWrap) card = {"Bubble Wrap", ArtKit::WrapBubble(0, 240), 0x5BC0EB};
    else if (scene == kPeaPod) card = {"Pea Pop", ArtKit::Pea(false, 240), 0x7ED957};
    else if (scene == kBubbleWrap3D) card = {"Bubble Strip", ArtKit::WrapBubble(2, 240), 0x9B8CFF};
    else if (scene == kFidgetTray) card = {"Fidget Tray", ArtKit::Board(BoardShape::RoundedSquare, ArtKit::Rainbow(), 260).plate, 0xFF7EB6};
    else if (scene == kKeyChain) card = {"Key Chain", ArtKit::Gadget(GadgetPicture::KeyChain, 260), 0x3FAE84};
    else if (scene == kFidgetBox) card = {"Fidget Box", ArtKit::Gadget(GadgetPicture::FidgetBox, 260), 0x5B8DEF};
    else if (scene == kToyRemote) card = {"Toy Remote", ArtKit::Gadget(GadgetPicture::Remote, 260), 0xFF9E8A};
    else return false;
    return true;
}

}  // namespace FidgetScenes
