/*
 * Opens the policy page and sets the global time scale: 0 to stop, 1 to resume, whatever it was
 * before.
 */
#include "shell/OpenConsent.h"

#include "platform/engine/Time.h"
#include "platform/services/Application.h"
#include "shell/ShellSettings.h"

void OpenConsent::OpenPrivacyPolicyLink() { Application::OpenURL(ShellSettings::PrivacyPolicyUrl()); }

void OpenConsent::StopGame() { Time::SetTimeScale(0.0f); }

void OpenConsent::ResumeGame() { Time::SetTimeScale(1.0f); }
