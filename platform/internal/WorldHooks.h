// The engine layer's frame work for input, physics, pointer events, animation and audio.
#pragma once

class Engine;

// Makes the services and registers the frame hooks:
//   Input       queued backend events become touches, buttons and keys
//   Physics     2D colliders follow their transforms; trigger enter/stay/exit
//   Events      pointer events on UI elements and colliders
//   AfterFrame  animators and legacy animations step in scaled time; audio voices follow volumes
void InstallWorldHooks(Engine& engine);
