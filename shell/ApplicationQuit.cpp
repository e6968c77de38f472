/*
 * Shows the exit panel on W, then quits or hides it again.
 */
#include "shell/ApplicationQuit.h"

#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"

void ApplicationQuit::Awake() {
    // No check for an earlier instance here: the newest one takes the reference, so
    // ExitPanel::EnsureOne tests it first.
    applicationQuitInstance = Ref<ApplicationQuit>(this);
    DontDestroyOnLoad(gameObject());
}

void ApplicationQuit::Update() {
    if (Input::GetKeyDown(KeyCode::W) && exitPanel) exitPanel->SetActive(true);
}

void ApplicationQuit::ExitGame() {
    Application::Quit();
    Debug::Log("application off");
}

void ApplicationQuit::PlayAgainGame() {
    if (exitPanel) exitPanel->SetActive(false);
}
