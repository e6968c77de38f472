// AudioClip: a named sound as data, mono or stereo float samples in -1..1.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Immutable through its interface: it has getters but no setters, so sources and mixers can share
// one clip.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }
    // The sample count covers all channels together: 88200 samples in stereo at 44100 Hz last 1 s.
    // A rate or channel count of 0 or less gives 0 instead of a division by zero.
    float length() const {  // seconds
        return sampleRate_ > 0 && channels_ > 0 ? float(samples_.size()) / float(sampleRate_ * channels_) : 0.0f;
    }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};
using AudioClipRef = std::shared_ptr<AudioClip>;
