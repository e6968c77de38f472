#pragma once
#include "platform/desktop/OverlayDrawer.h"

// The house ad, banners and the consent dialog drawn in the game's own style.
OverlayArt KitOverlayArt();
