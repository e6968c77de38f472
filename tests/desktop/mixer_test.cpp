// The SDL_mixer backend on SDL's dummy sound driver: one-shots overlap on their own channels
// (more channels are added when all are busy), and a voice id never reaches a later voice that
// took over its channel.
#include <cstdlib>

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/SdlMixer.h"
#include "platform/services/Debug.h"

namespace {
// Starting SDL's audio loads the system's D-Bus library; with no session bus to talk to (a test
// machine) SDL unloads it again at once, stranding the few blocks the library keeps for its locks
// where the leak checker finds them with no module to name. Held open for the whole test run,
// the library keeps them reachable.
void HoldDBusOpen() {
    [[maybe_unused]] static void* const held = SDL_LoadObject("libdbus-1.so.3");
}

AudioClipRef Tone(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, 22050, 1, std::vector<float>(static_cast<size_t>(22050 * seconds), 0.25f));
}
}  // namespace

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        HoldDBusOpen();
        if (!mixer_.Open()) GTEST_SKIP() << "no dummy sound driver";
    }
    SdlMixer mixer_;
};

TEST_F(Mixer, OverlappingOneShotsEachGetAChannel) {
    auto pop = Tone("pop", 2.0f);
    std::vector<int> voices;
    for (int i = 0; i < SdlMixer::kStartChannels + 8; ++i) voices.push_back(mixer_.PlayVoice(pop, 0.5f, false));
    for (int v : voices) {
        EXPECT_GT(v, 0);
        EXPECT_TRUE(mixer_.IsVoicePlaying(v));
    }
    EXPECT_GE(mixer_.channels(), SdlMixer::kStartChannels + 8);
    mixer_.StopVoice(voices[3]);
    EXPECT_FALSE(mixer_.IsVoicePlaying(voices[3]));
    EXPECT_TRUE(mixer_.IsVoicePlaying(voices[4]));
}

TEST_F(Mixer, AStaleVoiceDoesNotStopTheVoiceOnItsOldChannel) {
    auto a = Tone("a", 2.0f), b = Tone("b", 2.0f);
    const int first = mixer_.PlayVoice(a, 1.0f, false);
    mixer_.StopVoice(first);
    const int second = mixer_.PlayVoice(b, 1.0f, false);  // takes the freed channel
    ASSERT_NE(first, second);
    mixer_.StopVoice(first);
    mixer_.SetVoiceVolume(first, 0.0f);
    EXPECT_TRUE(mixer_.IsVoicePlaying(second));
    EXPECT_FALSE(mixer_.IsVoicePlaying(first));
}

TEST_F(Mixer, LoopsPlayUntilStoppedAndEmptyClipsPlayNothing) {
    const int loop = mixer_.PlayVoice(Tone("hum", 0.01f), 1.0f, true);
    SDL_Delay(60);  // longer than the clip
    EXPECT_TRUE(mixer_.IsVoicePlaying(loop));
    mixer_.PauseVoice(loop, true);
    mixer_.PauseVoice(loop, false);
    mixer_.StopVoice(loop);
    EXPECT_FALSE(mixer_.IsVoicePlaying(loop));
    EXPECT_EQ(mixer_.PlayVoice(std::make_shared<AudioClip>("empty", 44100, 1, std::vector<float>{}), 1.0f, false), 0);
    EXPECT_EQ(mixer_.PlayVoice(nullptr, 1.0f, false), 0);
}
