// SocialShare: the share button's work. At the end of the frame the game's icon is written as a
// PNG ("shared img.png", overwritten each time) to the temporary cache folder and handed to the
// share sheet with a subject, a short text and this app's own store link; the sheet's answer is
// only logged.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/render/Texture2D.h"

class SocialShare : public ScriptBehaviour {
public:
    static constexpr const char* kFileName = "shared img.png";
    static constexpr const char* kSubject = "Kelvaro";
    static constexpr const char* kText = "Hey I've found this game addictive, do give it try and enjoy \n";

    SpriteRef Icon;         // the picture to share (scene-set)
    std::string storeHost;  // host of the store link: the build's setting unless the scene says otherwise

    SocialShare();

    void ShareApplication();
    // A texture holding exactly the sprite's pixels: the sprite's own texture when the sprite
    // covers all of it, else a new one cut from it. Empty for a sprite without a texture.
    static std::shared_ptr<Texture2D> textureFromSprite(const Sprite& sprite);
    // The store's app-details page of this very app.
    std::string StoreLink() const;

private:
    Routine ShareAtEndOfFrame();
};
