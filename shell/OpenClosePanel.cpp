/*
 * Start hides the panel and clears the flag, so the first toggle shows it.
 */
#include "shell/OpenClosePanel.h"

void OpenClosePanel::Start() {
    if (SoundPanel) SoundPanel->SetActive(false);
    isEnabled = false;
}

void OpenClosePanel::ToggleObject() {
    isEnabled = !isEnabled;
    if (SoundPanel) SoundPanel->SetActive(isEnabled);
}
