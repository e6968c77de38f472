/*
 * Being enabled schedules TurnOff, which deactivates the object after the delay.
 */
#include "shell/TurnMeOff.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

void TurnMeOff::OnEnable() { Invoke(&TurnMeOff::TurnOff, delay); }

void TurnMeOff::TurnOff() { gameObject()->SetActive(false); }
