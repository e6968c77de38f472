/*
 * Assembles the parts that the puzzle scenes have in common and returns the hub, the canvas and
 * the completion dialog for the scene to use. The hub is made before the dialog because the three
 * button callbacks capture it. They keep their own references, as the locals here are gone by the
 * time a button is pressed.
 */
#include "minigames/Shared/MiniGameFrame.h"

#include "ads/CoinsManager.h"
#include "kit/SceneBuilders.h"
#include "kit/SceneNames.h"
#include "kit/SceneUi.h"
#include "prefs_audio/SoundClips.h"
#include "prefs_audio/SoundManager.h"
#include "shell/MiniGameHub.h"

MiniGameFrame MakeMiniGameFrame(const MiniGameFrameDef& def) {
    using namespace SceneUi;
    using namespace SceneBuilders;
    MiniGameFrame frame;
    MakeCamera(def.cameraColour);
    MakeSoundService<SoundManager>("SoundManager", SoundClips::Pops(), SoundClips::Interface());
    MakeWorldBackdrop(def.name + "Background", ArtKit::Background(def.background));
    // The end of a mini-game looks for this manager to hold the callback that opens the dialog.
    GameObject::Create("CoinsManager")->AddComponent<CoinsManager>();

    frame.canvas = MakeCanvas(def.name + "Canvas", 1)->transform();
    MakeText(frame.canvas, def.name + "Title", def.title, {40, kTopRowY}, {760, 110}, 72, Ink());
    // Leaving early goes back to the pop-it boards behind the loading overlay.
    Ref<UIManager_Bexo> hub = MiniGameHub::Make(frame.canvas, def.name + "BackButton");
    frame.hub = hub;

    CompletionDialogDef done;
    done.prefix = def.name;
    done.accent = def.accent;
    done.title = def.doneTitle;
    done.titleSize = 80.0f;
    done.pictures = def.donePictures;
    done.raiseMiddle = def.raiseMiddle;
    done.nextLabel = "Next board";
    done.nextColour = ArtKit::Hex(0xFF7EB6);
    done.nextY = -60.0f;
    CompletionDialog dialog = MakeCompletionDialog(MakeCanvas(def.name + "DialogCanvas", 20)->transform(), done);
    // A choice that leaves the scene puts the dialog away first, so the loading card shows alone.
    Ref<GameObject> dialogRef = dialog.root;
    // Tests the hub before hiding anything: without one no scene would load, and the player would
    // be left with no dialog either.
    dialog.next->onClick.AddListener([hub, dialogRef] {
        if (!hub) return;
        if (dialogRef) dialogRef->SetActive(false);
        hub->LoadNextLevelPopitForPlay();
    });
    // Replay leaves the dialog as it is and only asks the hub to reload the scene.
    dialog.replay->onClick.AddListener([hub] {
        if (hub) hub->ReloadCurrentScene();
    });
    dialog.home->onClick.AddListener([hub, dialogRef] {
        if (!hub) return;
        if (dialogRef) dialogRef->SetActive(false);
        hub->SelectedSceneLoad(SceneNames::kMainMenu);
    });
    ConfettiDef confetti;
    confetti.name = def.name + "Confetti";
    // Hung from the dialog's root, so the confetti shows and hides with it even though it is
    // itself set active.
    confetti.parent = dialog.root->transform();
    confetti.position = {0, 100, 0};
    confetti.scale = 0.18f;
    confetti.active = true;
    MakeConfetti(confetti);
    frame.completeDialog = dialog.root;
    return frame;
}
