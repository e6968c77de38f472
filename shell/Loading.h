// The animated loading overlay that callers copy into the scene: a looping frame animation, a
// progress bar driven by the overlay's own animation (Filing), and a load of the scene at build
// position LoadLevel 1.2 s after the animation calls BarFil.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/render/Texture2D.h"

class Loading : public ScriptBehaviour {
public:
    static constexpr float kFrameSeconds = 0.3f;
    static constexpr float kLoadDelay = 1.2f;

    Ref<GameObject> Load;     // shows the current animation frame
    Ref<GameObject> FilImg;   // the progress bar's fill image
    std::vector<SpriteRef> loadimg;  // at least one frame
    int LoadLevel = 0;
    bool isMM = false;        // false: DisableCanvas is hidden each time the overlay is enabled
    Ref<GameObject> DisableCanvas;
    float Filing = 0.0f;
    int num = 0;

    void OnEnable() override;
    void Update() override;

    // Starts the frame loop: frames 0, 1, ..., last, 0, 1, ... at 0.3 s each.
    void loadReload();
    // Starts the timed load.
    void BarFil();

private:
    Routine FrameLoop();
    Routine ChangeScene();
    void ShowFrame(int index);
};
