// The consent SDK stand-in: ConsentInformation (update, status, form availability), ConsentForm
// (load, show) and ConsentService, which holds the state and the form as a dialog model that the
// desktop runtime draws. Whether consent is required and whether a form is available come from
// the ads settings file (consent.required, consent.form, consent.error). Every callback is
// delivered on the main thread from the house ad network's frame hook.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/HouseAdNetwork.h"

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus s);

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    ::DebugGeography DebugGeography = ::DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    ::ConsentDebugSettings ConsentDebugSettings;
};

class FormError {
   public:
    FormError(int code, std::string message) : code_(code), message_(std::move(message)) {}
    int ErrorCode() const { return code_; }
    const std::string& Message() const { return message_; }
    // The error object's text form.
    std::string ToString() const { return "FormError"; }

   private:
    int code_;
    std::string message_;
};

class ConsentInformation {
   public:
    static void Update(const ConsentRequestParameters& request,
                       std::function<void(std::shared_ptr<FormError>)> onUpdated);
    static ::ConsentStatus ConsentStatus();
    static bool IsConsentFormAvailable();
    static bool CanRequestAds();
    static void Reset();
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
   public:
    static void Load(std::function<void(std::shared_ptr<ConsentForm>, std::shared_ptr<FormError>)> onLoaded);
    // Shows the form while consent is required; `onDismissed` runs once the player chose (or at
    // once when no consent is required).
    void Show(std::function<void(std::shared_ptr<FormError>)> onDismissed);
};

// The consent dialog as the runtime draws it.
struct ConsentDialogState {
    bool showing = false;
    std::string title = "Your privacy at Kelvaro";
    std::string body =
        "Kelvaro and its ad partners use data from this device to show adverts. "
        "You can agree, or choose adverts that use no personal data.";
    std::string acceptLabel = "Consent";
    std::string denyLabel = "Do not consent";
};

class ConsentService {
   public:
    static ConsentService& Current();

    const ConsentDialogState& dialog() const { return dialog_; }
    // The player's choice in the dialog; either choice obtains consent (the choice is what the
    // ad partners honour). False when no dialog is showing.
    bool Choose(bool accept);
    // The player closes the dialog without choosing (the back key): consent stays as it was.
    bool Dismiss();
    // Routes a tap at canvas fractions; true whenever the dialog is showing (it is modal).
    bool TapDialog(float nx, float ny);
    static OverlayRect AcceptButtonRect() { return {0.12f, 0.60f, 0.76f, 0.07f}; }
    static OverlayRect DenyButtonRect() { return {0.12f, 0.69f, 0.76f, 0.06f}; }

    std::optional<bool> choice() const { return choice_; }
    const std::optional<ConsentRequestParameters>& lastRequest() const { return lastRequest_; }
    int updates() const { return updates_; }
    int formsShown() const { return formsShown_; }

   private:
    friend class ConsentInformation;
    friend class ConsentForm;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    ConsentDialogState dialog_;
    std::function<void(std::shared_ptr<FormError>)> onDismissed_;
    std::optional<bool> choice_;
    std::optional<ConsentRequestParameters> lastRequest_;
    int updates_ = 0;
    int formsShown_ = 0;
};
