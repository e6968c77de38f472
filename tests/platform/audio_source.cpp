// Audio sources over the recording mixer: play, overlapping one-shots, stop, pause, the master
// volume, and voices ending with their clip or their source.
#include <gtest/gtest.h>

#include "WorldTestKit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

using namespace world_kit;

namespace {

AudioClipRef Clip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
}

class AudioTest : public WorldTest {
protected:
    AudioService& audio() { return engine().Service<AudioService>(); }
    RecordingMixer& recorder() { return dynamic_cast<RecordingMixer&>(audio().mixer()); }
    Ref<AudioSource> Source() { return GameObject::Create("Speaker")->AddComponent<AudioSource>(); }
};

TEST_F(AudioTest, PlayRunsForTheClipLengthInRealTimeAndLoopsUntilStopped) {
    auto src = Source();
    src->clip = Clip("pop1", 0.5f);
    src->volume = 0.8f;
    src->Play();
    ASSERT_EQ(audio().played().size(), 1u);
    EXPECT_EQ(audio().played()[0].clip, "pop1");
    EXPECT_FLOAT_EQ(audio().played()[0].volume, 0.8f);
    EXPECT_FALSE(audio().played()[0].oneShot);
    EXPECT_TRUE(src->isPlaying());
    Time::SetTimeScale(0.0f);  // sound does not stop with game time
    StepSeconds(0.4);
    EXPECT_TRUE(src->isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(src->isPlaying());
    Time::SetTimeScale(1.0f);

    src->loop = true;
    src->Play();
    StepSeconds(2.0);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(recorder().activeVoiceCount(), 0);
}

TEST_F(AudioTest, OneShotsOverlapAndStopWithTheSource) {
    auto src = Source();
    src->volume = 0.5f;
    src->PlayOneShot(Clip("pop2", 1.0f), 0.5f);
    StepSeconds(0.5);
    src->PlayOneShot(Clip("pop3", 1.0f));
    EXPECT_EQ(recorder().activeVoiceCount(), 2);
    const auto& played = audio().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_FLOAT_EQ(played[0].volume, 0.25f);
    EXPECT_GT(played[1].frame, played[0].frame);
    EXPECT_TRUE(audio().HasPlayed("pop3"));
    StepSeconds(0.6);  // the first is over, the second still sounds
    EXPECT_EQ(recorder().activeVoiceCount(), 1);
    EXPECT_TRUE(src->isPlaying());

    // A destroyed source silences its voices.
    src->PlayOneShot(Clip("pop4", 3.0f));
    Destroy(src->gameObject());
    StepFrame();
    EXPECT_EQ(recorder().activeVoiceCount(), 0);

    // A null clip is an error line; a hidden source plays nothing.
    auto other = Source();
    other->PlayOneShot(nullptr);
    EXPECT_TRUE(LogContains("PlayOneShot was called with a null AudioClip"));
    other->gameObject()->SetActive(false);
    other->PlayOneShot(Clip("pop5", 1.0f));
    EXPECT_FALSE(audio().HasPlayed("pop5"));
}

TEST_F(AudioTest, PauseHoldsTheRemainingLengthAndHidingStops) {
    auto src = Source();
    src->clip = Clip("music", 1.0f);
    src->Play();
    StepSeconds(0.5);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    StepSeconds(3.0);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    StepSeconds(0.4);
    EXPECT_TRUE(src->isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(src->isPlaying());

    src->Play();
    src->gameObject()->SetActive(false);
    EXPECT_EQ(recorder().activeVoiceCount(), 0);
}

TEST_F(AudioTest, MasterVolumeReachesTheMixerAtOnceAndVolumeEditsFollow) {
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    EXPECT_FLOAT_EQ(recorder().masterVolume(), 0.3f);
    AudioListener::SetVolume(4.0f);
    EXPECT_FLOAT_EQ(recorder().masterVolume(), 1.0f);

    auto src = Source();
    src->clip = Clip("loop", 1.0f);
    src->loop = true;
    src->volume = 0.6f;
    src->Play();  // the recorder's first voice: id 1
    EXPECT_FLOAT_EQ(recorder().VoiceVolume(1), 0.6f);
    src->mute = true;
    StepFrame();  // field edits reach the voice by the end of the frame
    EXPECT_FLOAT_EQ(recorder().VoiceVolume(1), 0.0f);
    src->mute = false;
    src->volume = 0.2f;
    StepFrame();
    EXPECT_FLOAT_EQ(recorder().VoiceVolume(1), 0.2f);
    auto fresh = std::make_shared<RecordingMixer>();
    audio().SetMixer(fresh);  // a new device takes the master volume
    EXPECT_FLOAT_EQ(fresh->masterVolume(), 1.0f);
}

}  // namespace
