// Time: the frame clock. Scaled time stops while the time scale is 0; unscaled time never stops.
#pragma once

class Time {
public:
    static float deltaTime();          // scaled seconds of this frame
    static float unscaledDeltaTime();  // real seconds of this frame
    static float timeScale();
    static void SetTimeScale(float scale);  // 0 stops scaled time, delays and tweens
    static double time();               // scaled seconds since start
    static double unscaledTime();       // real (frame) seconds since start
    static double realtimeSinceStartup();
    static long frameCount();
};
