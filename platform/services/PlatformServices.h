// The platform services an engine brings up when it is made: the log file and the preference
// store in the engine's data folder, the seeded game random source, fresh haptics and address
// recordings, and the end-of-frame preference commit.
#pragma once

#include <string>

class Engine;

// Call once from the Engine constructor, after its config is set and before any scene loads.
void InstallPlatformServices(Engine& engine);

// The data folder the engine uses: its configured dataDir, else the per-user folder.
std::string EngineDataFolder(const Engine& engine);
