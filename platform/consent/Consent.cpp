/*
 * Keeps the player's consent state in one engine-held ConsentService, which the static
 * ConsentInformation and ConsentForm calls read and change. Update must come first, since it sets
 * the status and form availability that Load and Show depend on. Show raises the dialog and keeps
 * the caller's callback until Choose or Dismiss lowers it. Results go out through the house ad
 * network's Post instead of being called directly.
 */
#include "platform/consent/Consent.h"

#include "platform/engine/Engine.h"
#include "platform/services/Debug.h"

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ::ConsentStatus::Unknown:
            return "Unknown";
        case ::ConsentStatus::NotRequired:
            return "NotRequired";
        case ::ConsentStatus::Required:
            return "Required";
        case ::ConsentStatus::Obtained:
            return "Obtained";
    }
    return "?";
}

ConsentService& ConsentService::Current() { return Engine::Current().Service<ConsentService>(); }

void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::shared_ptr<FormError>)> onUpdated) {
    auto& svc = ConsentService::Current();
    auto& net = HouseAdNetwork::Current();
    svc.lastRequest_ = request;
    ++svc.updates_;
    std::shared_ptr<FormError> error;
    // On either error the status and form availability keep their former values, though the
    // request and the update count are already recorded.
    if (!net.settings().consentError.empty()) {
        error = std::make_shared<FormError>(1, Debug::Printable(net.settings().consentError, 200));
    } else if (!net.reachable()) {
        error = std::make_shared<FormError>(2, "Error making request: the device has no connection.");
    } else {
        // An obtained consent outlasts later updates, even when the settings still require it;
        // Reset clears it.
        if (svc.status_ != ::ConsentStatus::Obtained)
            svc.status_ =
                net.settings().consentRequired ? ::ConsentStatus::Required : ::ConsentStatus::NotRequired;
        svc.formAvailable_ = net.settings().consentFormAvailable;
    }
    net.Post(0.1, [cb = std::move(onUpdated), error] {
        if (cb) cb(error);
    });
}

::ConsentStatus ConsentInformation::ConsentStatus() { return ConsentService::Current().status_; }
bool ConsentInformation::IsConsentFormAvailable() { return ConsentService::Current().formAvailable_; }
bool ConsentInformation::CanRequestAds() {
    auto s = ConsentService::Current().status_;
    return s == ::ConsentStatus::NotRequired || s == ::ConsentStatus::Obtained;
}
void ConsentInformation::Reset() {
    auto& svc = ConsentService::Current();
    svc.status_ = ::ConsentStatus::Unknown;
    svc.formAvailable_ = false;
    svc.choice_.reset();
}

void ConsentForm::Load(
    std::function<void(std::shared_ptr<ConsentForm>, std::shared_ptr<FormError>)> onLoaded) {
    auto& svc = ConsentService::Current();
    std::shared_ptr<ConsentForm> form;
    std::shared_ptr<FormError> error;
    // Availability is judged now, not when the callback runs, so a Load made before a successful
    // Update reports error 3.
    if (!svc.formAvailable_)
        error = std::make_shared<FormError>(3, "No available form can be built.");
    else
        form = std::make_shared<ConsentForm>();
    HouseAdNetwork::Current().Post(0.1, [cb = std::move(onLoaded), form, error] {
        if (cb) cb(form, error);
    });
}

void ConsentForm::Show(std::function<void(std::shared_ptr<FormError>)> onDismissed) {
    auto& svc = ConsentService::Current();
    auto& net = HouseAdNetwork::Current();
    // A second Show gets its own error and leaves the first caller's callback waiting for the open
    // dialog.
    if (svc.dialog_.showing) {
        net.Post(0, [cb = std::move(onDismissed)] {
            if (cb) cb(std::make_shared<FormError>(4, "The consent form is already showing."));
        });
        return;
    }
    // Unknown also ends here with a null error, so a null result does not by itself mean that ads
    // may be requested.
    if (svc.status_ != ::ConsentStatus::Required) {
        net.Post(0, [cb = std::move(onDismissed)] {
            if (cb) cb(nullptr);
        });
        return;
    }
    svc.dialog_.showing = true;
    ++svc.formsShown_;
    svc.onDismissed_ = std::move(onDismissed);
}

bool ConsentService::Choose(bool accept) {
    if (!dialog_.showing) return false;
    dialog_.showing = false;
    choice_ = accept;
    status_ = ::ConsentStatus::Obtained;
    // Exchanging empties the member, so this callback is handed over once and the next Show can
    // store its own.
    HouseAdNetwork::Current().Post(0, [cb = std::exchange(onDismissed_, {})] {
        if (cb) cb(nullptr);
    });
    return true;
}

// The status stays Required, so a later Show opens the dialog again, while the caller still gets a
// null error.
bool ConsentService::Dismiss() {
    if (!dialog_.showing) return false;
    dialog_.showing = false;
    HouseAdNetwork::Current().Post(0, [cb = std::exchange(onDismissed_, {})] {
        if (cb) cb(nullptr);
    });
    return true;
}

bool ConsentService::TapDialog(float nx, float ny) {
    if (!dialog_.showing) return false;
    // Accept spans y 0.60 to 0.67 and deny starts at 0.69, so a tap at y 0.68 chooses nothing but
    // is still consumed.
    if (AcceptButtonRect().Contains(nx, ny))
        Choose(true);
    else if (DenyButtonRect().Contains(nx, ny))
        Choose(false);
    return true;
}
