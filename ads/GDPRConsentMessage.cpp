/*
 * Runs the consent flow as a chain of callbacks: update the consent information, load a form, show
 * it, then load again. The shared flowRunning flag spans the whole chain, so a path that shows no
 * further form has to reach EndFlow, or adverts would stay held back.
 */
#include "ads/GDPRConsentMessage.h"

#include "platform/consent/Consent.h"
#include "platform/services/Debug.h"

void GDPRConsentMessage::Start() {
    // Raised before the request goes out, so adverts are already held while the answer is pending.
    flowRunning = true;
    ConsentDebugSettings debugSettings;
    debugSettings.DebugGeography = DebugGeography::EEA;
    debugSettings.TestDeviceHashedIds = {""};
    ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    request.ConsentDebugSettings = debugSettings;
    ConsentInformation::Update(request,
                               [self = Ref<GDPRConsentMessage>(this)](std::shared_ptr<FormError> error) {
                                   if (self) self->OnConsentInfoUpdated(std::move(error));
                               });
}

void GDPRConsentMessage::OnDestroy() {
    // Nobody is left to finish the flow: adverts must not wait for it.
    flowRunning = false;
}

void GDPRConsentMessage::EndFlow() {
    // Makes a repeated call harmless and keeps the log to one line per flow.
    if (!flowRunning) return;
    flowRunning = false;
    Debug::Log("Consent flow ended: " + std::string(ConsentStatusName(ConsentInformation::ConsentStatus())));
}

void GDPRConsentMessage::OnConsentInfoUpdated(std::shared_ptr<FormError> error) {
    if (error) {
        Debug::Log(error->ToString());
        Debug::LogError(error->ToString() + " " + error->Message() + " " +
                        std::to_string(error->ErrorCode()));
        // An error ends the flow instead of retrying, so a failed request does not block adverts
        // for the rest of the run.
        EndFlow();
        return;
    }
    if (ConsentInformation::IsConsentFormAvailable())
        LoadForm();
    else
        EndFlow();
}

void GDPRConsentMessage::LoadForm() {
    ConsentForm::Load([self = Ref<GDPRConsentMessage>(this)](std::shared_ptr<ConsentForm> form,
                                                             std::shared_ptr<FormError> error) {
        if (self) self->OnLoadConsentForm(std::move(form), std::move(error));
    });
}

void GDPRConsentMessage::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm,
                                           std::shared_ptr<FormError> error) {
    if (error) {
        Debug::LogError(error->ToString());
        EndFlow();
        return;
    }
    // Neither a form nor an error came back; the flow still has to end.
    if (!consentForm) return EndFlow();
    // Holding the form here keeps it alive while it is on screen.
    _consentForm = std::move(consentForm);
    // This is where the loop stops: a dismissed form leads to another load, and once the status is
    // no longer Required that load ends the flow without showing anything.
    if (ConsentInformation::ConsentStatus() == ConsentStatus::Required) {
        _consentForm->Show([self = Ref<GDPRConsentMessage>(this)](std::shared_ptr<FormError> e) {
            if (self) self->OnShowForm(std::move(e));
        });
    } else {
        EndFlow();
    }
}

void GDPRConsentMessage::OnShowForm(std::shared_ptr<FormError> error) {
    // Dismissal without an error does not prove that consent was given, so the next load checks
    // the status again.
    if (!error)
        LoadForm();
    else
        EndFlow();
}
