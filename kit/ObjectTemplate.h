// A scene template: setup code that builds a copy of some objects under a parent (empty: the
// scene root) and returns the copy's root. Scenes hand these to components that copy them in.
#pragma once

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

using ObjectTemplate = std::function<Ref<GameObject>(Ref<Transform> parent)>;
