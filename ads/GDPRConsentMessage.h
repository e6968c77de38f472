// GDPRConsentMessage: asks the consent service whether a privacy consent form is needed and shows
// the form again and again for as long as consent stays required.
//
// The flow runs from the request until no form is to be shown any more (consent is not or no
// longer required, no form is available, or an error ends it). The ad manager holds adverts back
// while it runs, so no advert shows under the form and the app-open advert comes after it.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/RunScoped.h"

class ConsentForm;
class FormError;

class GDPRConsentMessage : public ScriptBehaviour {
   public:
    void Start() override;
    void OnDestroy() override;

    // The consent flow of this run has started and not ended yet.
    static bool IsConsentFlowRunning() { return flowRunning; }

    void OnConsentInfoUpdated(std::shared_ptr<FormError> error);
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, std::shared_ptr<FormError> error);
    void OnShowForm(std::shared_ptr<FormError> error);

    const std::shared_ptr<ConsentForm>& consentForm() const { return _consentForm; }

   private:
    void EndFlow();
    std::shared_ptr<ConsentForm> _consentForm;
    static inline RunScoped<bool> flowRunning{false};
};
