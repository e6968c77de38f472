#include "ads/GDPRConsentMessage.h"

#include "platform/consent/Consent.h"
#include "platform/services/Debug.h"

void GDPRConsentMessage::Start() {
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

void GDPRConsentMessage::OnConsentInfoUpdated(std::shared_ptr<FormError> error) {
    if (error) {
        Debug::Log(error->ToString());
        Debug::LogError(error->ToString() + " " + error->Message() + " " +
                        std::to_string(error->ErrorCode()));
        return;
    }
    if (ConsentInformation::IsConsentFormAvailable()) LoadForm();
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
        return;
    }
    if (!consentForm) return;
    _consentForm = std::move(consentForm);
    if (ConsentInformation::ConsentStatus() == ConsentStatus::Required) {
        _consentForm->Show([self = Ref<GDPRConsentMessage>(this)](std::shared_ptr<FormError> e) {
            if (self) self->OnShowForm(std::move(e));
        });
    }
}

void GDPRConsentMessage::OnShowForm(std::shared_ptr<FormError> error) {
    if (!error) LoadForm();
}
