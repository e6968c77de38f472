// CoinsManager: keeps the completion callback that the mini-games hand over (the newest manager
// takes the post).
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RunScoped.h"

class CoinsManager : public ScriptBehaviour {
   public:
    static inline RunScoped<Ref<CoinsManager>> INSTANCE;

    void Awake() override { INSTANCE = Ref<CoinsManager>(this); }
    void GiveCoinsCallBackFun(std::function<void()> actionCallBack) {
        _CompleteCallBack = std::move(actionCallBack);
    }
    const std::function<void()>& completeCallBack() const { return _CompleteCallBack; }

   private:
    std::function<void()> _CompleteCallBack;
};
