// GDPRConsentMessage: asks the consent service whether a privacy consent form is needed and shows
// the form again and again for as long as consent stays required.
#pragma once

#include <memory>

#include "platform/engine/Component.h"

class ConsentForm;
class FormError;

class GDPRConsentMessage : public ScriptBehaviour {
   public:
    void Start() override;

    void OnConsentInfoUpdated(std::shared_ptr<FormError> error);
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, std::shared_ptr<FormError> error);
    void OnShowForm(std::shared_ptr<FormError> error);

    const std::shared_ptr<ConsentForm>& consentForm() const { return _consentForm; }

   private:
    std::shared_ptr<ConsentForm> _consentForm;
};
