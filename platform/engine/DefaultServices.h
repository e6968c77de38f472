// The engine services every engine brings up when it is made (see DefaultServices.cpp).
#pragma once

class Engine;

// Called once by the Engine constructor, after the engine is current and before any scene loads.
void InstallDefaultServices(Engine& engine);
