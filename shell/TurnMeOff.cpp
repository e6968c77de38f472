#include "shell/TurnMeOff.h"

void TurnMeOff::OnEnable() { Invoke(&TurnMeOff::TurnOff, delay); }

void TurnMeOff::TurnOff() { gameObject()->SetActive(false); }
