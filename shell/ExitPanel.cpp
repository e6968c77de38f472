/*
 * Builds the hidden exit dialog in code and wires its two buttons to the ApplicationQuit component
 * on the canvas root. EnsureOne is the entry for screens that may or may not find one already
 * living.
 */
#include "shell/ExitPanel.h"

#include "kit/SceneUi.h"
#include "kit/ArtKit.h"

namespace ExitPanel {

Ref<ApplicationQuit> Make() {
    using namespace SceneUi;
    auto canvas = MakeCanvas("ApplicationQuit", 100);
    // Sits on the canvas root, not on the panel: its Update must keep running to notice W while
    // the panel is inactive.
    auto quit = canvas->gameObject()->AddComponent<ApplicationQuit>();

    // The panel is hidden until W; its dim backdrop blocks touches to the screen behind.
    auto panel = MakeImage(canvas->transform(), "ExitPanel", ArtKit::Solid(ArtKit::Hex(0x2B1F45, 0.55f)), {0, 0},
                           {0, 0}, true);
    Stretch(RefCast<RectTransform>(panel->transform()));
    auto dialog = MakeImage(panel->transform(), "ExitDialog", ArtKit::DialogPanel(Accent()), {0, 0}, {860, 780});
    auto d = dialog->transform();
    MakeText(d, "ExitTitle", "Leaving so soon?", {0, 250}, {760, 110}, 76, Accent());
    MakeText(d, "ExitBody", "Your bubbles will wait for you.", {0, 120}, {760, 120}, 46, Ink())->bold = false;
    Ref<ApplicationQuit> ref = quit;
    MakeLabelButton(d, "PlayAgainButton", "Keep playing", Accept(), {0, -50}, {600, 150},
                    [ref] { if (ref) ref->PlayAgainGame(); }, 62);
    MakeLabelButton(d, "ExitGameButton", "Exit", Reject(), {0, -220}, {420, 120},
                    [ref] { if (ref) ref->ExitGame(); }, 52);
    panel->gameObject()->SetActive(false);
    quit->exitPanel = panel->gameObject();
    return quit;
}

void EnsureOne() {
    // ApplicationQuit::Awake fills this reference and keeps its object across scene loads, so
    // later screens find it set and build nothing.
    if (!ApplicationQuit::applicationQuitInstance) Make();
}

}  // namespace ExitPanel
