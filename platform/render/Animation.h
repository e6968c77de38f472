// Animators with named states and legacy keyframe animations, both stepped by the engine in
// scaled time. A scene setup describes the clips as data (keyframed properties and events).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

// Keyframed curves over a target's transform, colour or custom setter, plus timed events.
struct AnimationClipData {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    struct Key { float time; glm::vec4 value; };
    enum class Property { LocalPosition, LocalScale, LocalEuler, AnchoredPosition, Color, Alpha, Custom };
    struct Curve {
        std::string path;  // child path from the animated object ("" = itself, "a/b" = nested)
        Property property = Property::LocalPosition;
        std::vector<Key> keys;  // in time order; held flat before the first and after the last
        std::function<void(glm::vec4)> custom;  // for Property::Custom
    };
    std::vector<Curve> curves;
    struct Event { float time; std::function<void()> fn; };
    std::vector<Event> events;
};

class Animator : public Behaviour {
public:
    Animator();
    std::map<std::string, AnimationClipData> states;
    std::string defaultState;
    float speed = 1.0f;
    void Play(const std::string& state, float normalizedTime = 0.0f);
    void SetTrigger(const std::string& state) { Play(state); }
    const std::string& currentState() const { return current_; }
    float normalizedTime() const;
    // Called once each time a non-looping state reaches its end.
    std::function<void(const std::string&)> onStateEnd;
    void Step(float dt);  // the engine steps it

private:
    std::string current_;
    float time_ = 0.0f;
    bool ended_ = false;
    unsigned playSerial_ = 0;       // bumped by Play, so events of a replaced state stop
    std::shared_ptr<void> listed_;  // membership of the engine's animator list
};

// Legacy animation: clips by name, played on this object.
class Animation : public Behaviour {
public:
    Animation();
    std::map<std::string, AnimationClipData> clips;
    std::string clip;  // default clip
    bool playAutomatically = false;
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    void Step(float dt);
    void OnEnable() override;  // plays the default clip when playAutomatically

private:
    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
    unsigned playSerial_ = 0;
    std::shared_ptr<void> listed_;  // membership of the engine's animation list
};
