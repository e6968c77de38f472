// The settings controls: the pop-out panel, the facade toggles, the master-volume button and the
// haptics button.
#include "platform/services/Preferences.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "prefs_audio/GlobalVars.h"
#include "prefs_audio/HapticSetting.h"
#include "prefs_audio/SettingPanel.h"
#include "prefs_audio/SettingUI.h"
#include "prefs_audio/SettingUIVarnel.h"
#include "prefs_audio/SoundManager.h"
#include "prefs_audio/SoundSetting.h"
#include "prefs_audio/Varnel/GlobalVars.h"
#include "GameFixture.h"
#include "kit/SceneUi.h"

namespace {

// Builds one screen that holds the panel, the mute and haptics buttons and both facade-driven
// toggle pairs. A test that needs a stored state writes the keys before StartScreen, because the
// controls take their first state from the store as they start. It then works the controls and
// compares keys, volume, pictures and logs.
class Settings : public GameFixture {
protected:
    // A screen with every kind of settings control, as a game screen would hold them.
    void BuildScreen() {
        auto sounds = GameObject::Create("SoundManager");
        sounds->AddComponent<AudioSource>();
        sounds->AddComponent<SoundManager>();
        auto dino = GameObject::Create("Dino.SoundManager");
        dino->AddComponent<AudioSource>();
        dino->AddComponent<Dino::SoundManager>();
        GameObject::Create("GlobalVars")->AddComponent<GlobalVars>();
        GameObject::Create("VarnelGlobalVars")->AddComponent<Varnel::GlobalVars>();

        auto canvas = SceneUi::MakeCanvas("Canvas");
        setting = SettingPanel::Build(canvas->transform());
        // Needs the setting field, so it has to follow the panel's Build.
        AddFlagToggles();

        // Two separate empty sprites are enough: the tests compare which object a button shows,
        // not what it looks like. Both buttons share the pair.
        on = std::make_shared<Sprite>();
        off = std::make_shared<Sprite>();
        auto soundButton = SceneUi::MakeButton(canvas->transform(), "Mute", nullptr, {-300, -800}, {150, 150});
        soundSetting = soundButton->gameObject()->AddComponent<SoundSetting>();
        soundSetting->soundOn = on;
        soundSetting->soundOff = off;
        soundSetting->soundButton = soundButton;
        auto hapticButton = SceneUi::MakeButton(canvas->transform(), "Haptic", nullptr, {0, -800}, {150, 150});
        hapticSetting = hapticButton->gameObject()->AddComponent<HapticSetting>();
        hapticSetting->hapticOn = on;
        hapticSetting->hapticOff = off;
        hapticSetting->hapticButton = hapticButton;

        settingUI = MakeSettingUI<SettingUI>(canvas->transform(), "SettingUI", 200);
        settingUIVarnel = MakeSettingUI<SettingUIVarnel>(canvas->transform(), "SettingUIVarnel", -200);

        auto music = GameObject::Create("Music");
        playing = music->AddComponent<AudioSource>();
        // Long and looping, so when a test finds the music stopped, the clip cannot simply have
        // run out.
        playing->clip = MakeClip("music", 30.0f);
        playing->loop = true;
    }
    // The key-flag toggles ("Sound", "Vibration") a screen may give the pop-out, with their
    // on and off images, beside the panel's own switches.
    void AddFlagToggles() {
        auto panel = GameObject::Find("SettingPanel");
        // Find by name does not return the panel while it is closed and out of the way, so it is
        // then reached through its parent's transform.
        if (!panel) panel = setting->transform()->Find("SettingPanel")->gameObject();
        // Creates one toggle with its two images and hands the images back through the reference
        // parameters, so a single call fills both image fields of the panel. The off image starts
        // hidden to match a toggle that starts on.
        auto make = [&](const std::string& name, float x, Ref<Image>& onImage, Ref<Image>& offImage) {
            auto toggle = SceneUi::MakeToggle(panel->transform(), name, nullptr, nullptr, {x, -120}, {100, 100});
            onImage = SceneUi::MakeImage(toggle->transform(), name + "On", nullptr, {0, 0}, {100, 100}, false);
            offImage = SceneUi::MakeImage(toggle->transform(), name + "Off", nullptr, {0, 0}, {100, 100}, false);
            offImage->gameObject()->SetActive(false);
            return toggle;
        };
        setting->SoundToggle = make("SoundToggle", -250, setting->SoundCheckImage, setting->SoundImage);
        setting->VibrationToggle = make("VibrationToggle", 250, setting->VibrationCheckImage, setting->VibrationImage);
        // The listeners hold a Ref and test it on each call, so a toggle that changes after the
        // panel is destroyed does nothing.
        Ref<Setting> ref = setting;
        setting->SoundToggle->onValueChanged.AddListener([ref](bool v) { if (ref) ref->OnSoundChanged(v); });
        setting->VibrationToggle->onValueChanged.AddListener([ref](bool v) { if (ref) ref->OnVibrationChanged(v); });
    }
    // Serves both SettingUI and SettingUIVarnel, which share no type here but offer the same
    // member names: Sound, Vibration, ToggleSound and ToggleVibration.
    template <class T>
    Ref<T> MakeSettingUI(const Ref<Transform>& parent, const std::string& name, float y) {
        auto go = SceneUi::MakeRect(parent, name, {0, y}, {400, 150})->gameObject();
        auto ui = go->AddComponent<T>();
        ui->Sound = SceneUi::MakeToggle(go->transform(), name + "Sound", nullptr, nullptr, {-100, 0}, {100, 100});
        ui->Vibration = SceneUi::MakeToggle(go->transform(), name + "Vibration", nullptr, nullptr, {100, 0}, {100, 100});
        Ref<T> ref = ui;
        // Connected while the scene is still being built. When the component later sets its toggle
        // to match a stored value, that change also runs through ToggleSound, which is how
        // SettingUI's volume gets into step at the start.
        ui->Sound->onValueChanged.AddListener([ref](bool v) { if (ref) ref->ToggleSound(v); });
        ui->Vibration->onValueChanged.AddListener([ref](bool v) { if (ref) ref->ToggleVibration(v); });
        return ui;
    }
    void StartScreen() {
        RunScene([&] { BuildScreen(); });
        // Started after the scene has run, so nothing the controls do while starting can stop it.
        playing->Play();
    }
    static SpriteRef Picture(const Ref<Button>& b) { return b->GetComponent<Image>()->sprite; }
    // Looks at the image's own active flag and not at its parents, so the answer holds even while
    // the panel around it is closed.
    static bool Shown(const Ref<Image>& i) { return i->gameObject()->activeSelf(); }

    Ref<Setting> setting;
    Ref<SoundSetting> soundSetting;
    Ref<HapticSetting> hapticSetting;
    Ref<SettingUI> settingUI;
    Ref<SettingUIVarnel> settingUIVarnel;
    Ref<AudioSource> playing;
    SpriteRef on, off;
};

TEST_F(Settings, AFirstStartShowsEveryControlOnAndFullVolume) {
    StartScreen();
    EXPECT_TRUE(setting->SoundToggle->isOn());
    EXPECT_TRUE(setting->VibrationToggle->isOn());
    EXPECT_TRUE(Shown(setting->SoundCheckImage));
    EXPECT_FALSE(Shown(setting->SoundImage));
    EXPECT_TRUE(Shown(setting->VibrationCheckImage));
    EXPECT_FALSE(Shown(setting->VibrationImage));
    EXPECT_FALSE(setting->settingIsOpen);
    EXPECT_TRUE(settingUI->Sound->isOn() && settingUI->Vibration->isOn());
    EXPECT_TRUE(settingUIVarnel->Sound->isOn() && settingUIVarnel->Vibration->isOn());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(Picture(soundSetting->soundButton), on);
    EXPECT_TRUE(hapticSetting->hapticEnabled);
    EXPECT_EQ(Picture(hapticSetting->hapticButton), on);
    EXPECT_TRUE(Dino::SoundManager::isHaptic);
    EXPECT_TRUE(Debug::Contains("is haptics in sound setting is True"));
    // This line is logged when the panel starts with Sound stored as 1, the case of the next test.
    EXPECT_FALSE(Debug::Contains("SoundEnable"));
}

TEST_F(Settings, PanelStartsWithSoundOffFromAStoredOneAndTurningItOnStoresZero) {
    // Has to be stored before StartScreen; 1 is the off value for both flags.
    Preferences::SetInt("Sound", 1);
    Preferences::SetInt("Vibration", 1);
    StartScreen();
    EXPECT_FALSE(setting->SoundToggle->isOn());
    EXPECT_FALSE(setting->VibrationToggle->isOn());
    EXPECT_TRUE(Debug::Contains("SoundEnable"));
    EXPECT_TRUE(Shown(setting->SoundImage));
    EXPECT_TRUE(Shown(setting->VibrationImage));

    // SetIsOn fires the listener added in AddFlagToggles, which calls OnSoundChanged. That one
    // call must both store 0 and swap the two images.
    setting->SoundToggle->SetIsOn(true);
    EXPECT_EQ(Preferences::GetInt("Sound"), 0);
    EXPECT_TRUE(Shown(setting->SoundCheckImage));
    EXPECT_FALSE(Shown(setting->SoundImage));
    setting->VibrationToggle->SetIsOn(true);
    EXPECT_EQ(Preferences::GetInt("Vibration"), 0);
    EXPECT_TRUE(Shown(setting->VibrationCheckImage));
}

TEST_F(Settings, TurningSoundOffOnThePanelSilencesWhatIsPlaying) {
    StartScreen();
    // Without music running first, finding it silent afterwards would prove nothing.
    ASSERT_TRUE(playing->isPlaying());
    // The music source sits on its own object and is never handed to the panel, so switching sound
    // off has to reach sources the panel was not given.
    setting->SoundToggle->SetIsOn(false);
    EXPECT_FALSE(playing->isPlaying());
    EXPECT_EQ(Preferences::GetInt("Sound"), 1);
    EXPECT_TRUE(Debug::Contains("False"));
}

TEST_F(Settings, TouchesOnThePanelKeepItOpenAndATouchOnTheFieldClosesIt) {
    StartScreen();
    Tap(GameObject::Find("SettingButton"));
    EXPECT_TRUE(setting->settingIsOpen);
    EXPECT_EQ(setting->SettingAnimator->currentState(), "Open");
    Wait(0.4f);  // the panel has sprung open
    EXPECT_TRUE(GameObject::Find("SettingPanel"));

    // The tap does two things to tell apart: it flips the toggle from on to off, storing 1, and it
    // must not count as a touch outside the panel.
    Tap(GameObject::Find("VibrationToggle"));
    EXPECT_TRUE(setting->settingIsOpen) << "a control of the panel";
    EXPECT_FALSE(setting->VibrationToggle->isOn());
    EXPECT_EQ(Preferences::GetInt("Vibration"), 1);
    Tap(GameObject::Find("SettingTitle"));
    EXPECT_TRUE(setting->settingIsOpen) << "the panel itself";

    Tap(glm::vec2{40.0f, 40.0f});  // the game field in a corner
    EXPECT_FALSE(setting->settingIsOpen);
    EXPECT_EQ(setting->SettingAnimator->currentState(), "Close");
    // The state is "Close" at once, but the panel object goes out of the way only after the
    // closing movement has had time to run.
    Wait(0.4f);
    EXPECT_FALSE(GameObject::Find("SettingPanel")) << "a closed panel is out of the way";
    // Catches a handler that flips the state on every outside touch: it would open the panel again
    // here.
    Tap(glm::vec2{40.0f, 40.0f});
    EXPECT_FALSE(setting->settingIsOpen) << "a closed panel stays closed";

    // Touches count too, not only the mouse.
    Tap(GameObject::Find("SettingButton"));
    // If the panel had failed to open, the last check would pass without the finger having closed
    // anything.
    ASSERT_TRUE(setting->settingIsOpen);
    // Down and up are sent a frame apart so that each is processed in a frame of its own, as with
    // a real finger. The position is the same field corner the taps used.
    InputQueue::Current().FingerDown(3, {40.0f, 40.0f});
    Frame();
    InputQueue::Current().FingerUp(3, {40.0f, 40.0f});
    Frame();
    EXPECT_FALSE(setting->settingIsOpen);
}

TEST_F(Settings, TwoPressesOfTheMuteButtonRestoreTheVolumeAndStoreZero) {
    StartScreen();
    // First press: volume 1 to 0, key 0 to 1, picture on to off. The second reverses all three.
    // The key is "SoundVolume", kept apart from the "Sound" flag, and again 1 stands for off.
    soundSetting->ToggleSound();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Preferences::GetInt("SoundVolume"), 1);
    EXPECT_EQ(Picture(soundSetting->soundButton), off);
    soundSetting->ToggleSound();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(Preferences::GetInt("SoundVolume"), 0);
    EXPECT_EQ(Picture(soundSetting->soundButton), on);
}

TEST_F(Settings, AStoredMuteHoldsOnTheNextScreen) {
    // Nobody presses the button in this test, so both the silence and the picture must come from
    // the stored key.
    Preferences::SetInt("SoundVolume", 1);
    StartScreen();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Picture(soundSetting->soundButton), off);
}

TEST_F(Settings, HapticsOffStoresOneAndTurnsTheSharedFlagOffForEveryLaterRequest) {
    StartScreen();
    // One press has to change four things together: the stored key, the button's own flag, its
    // picture and the static isHaptic flag that belongs to Dino::SoundManager. If the static flag
    // lagged behind the key, the picture would say off while other code still saw haptics on.
    hapticSetting->ToggleHaptics();
    EXPECT_EQ(Preferences::GetInt("HapticEnabled"), 1);
    EXPECT_FALSE(hapticSetting->hapticEnabled);
    EXPECT_FALSE(Dino::SoundManager::isHaptic);
    EXPECT_EQ(Picture(hapticSetting->hapticButton), off);
    // The leading and doubled spaces are part of the logged text and have to match exactly.
    EXPECT_TRUE(Debug::Contains(" haptics should be false/off  False"));
    EXPECT_TRUE(Debug::Contains("is haptics in sound manager is False"));

    hapticSetting->ToggleHaptics();
    EXPECT_EQ(Preferences::GetInt("HapticEnabled"), 0);
    EXPECT_TRUE(Dino::SoundManager::isHaptic);
    EXPECT_TRUE(Debug::Contains(" haptics should be true/on  True"));
}

// The pop-out's own switches are the main menu's two: opened after a mute and haptics off stored
// elsewhere, they show both off, and a press of each brings the volume and the haptics back.
TEST_F(Settings, PanelSwitchesShowTheStoredStateAndActOnVolumeAndHaptics) {
    // These are the keys behind the mute and haptics buttons, not the "Sound" and "Vibration"
    // flags that the added toggles write.
    Preferences::SetInt("SoundVolume", 1);
    Preferences::SetInt("HapticEnabled", 1);
    StartScreen();
    Tap(GameObject::Find("SettingButton"));
    Wait(0.4f);
    auto sound = GameObject::Find("SoundButton"), haptic = GameObject::Find("HapticButton");
    ASSERT_TRUE(sound && haptic);
    // The panel brings its own pictures, so there is no sprite object in the fixture to compare
    // with; a part of the sprite's name tells them apart.
    auto pictureName = [](const Ref<GameObject>& go) { return go->GetComponent<Image>()->sprite->name; };
    EXPECT_NE(pictureName(sound).find("soundoff"), std::string::npos);
    EXPECT_NE(pictureName(haptic).find("vibrationoff"), std::string::npos);
    EXPECT_FALSE(Dino::SoundManager::isHaptic);

    // Both presses start from the off state, so each key must go from 1 back to 0. The panel
    // staying open shows that its switches count as inside it.
    Tap(sound);
    Tap(haptic);
    EXPECT_TRUE(setting->settingIsOpen);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(Preferences::GetInt("SoundVolume"), 0);
    EXPECT_TRUE(Dino::SoundManager::isHaptic);
    EXPECT_EQ(Preferences::GetInt("HapticEnabled"), 0);
    EXPECT_NE(pictureName(sound).find("soundon"), std::string::npos);
    EXPECT_NE(pictureName(haptic).find("haptics"), std::string::npos);
    EXPECT_EQ(Preferences::GetInt("Sound"), 0) << "the key flags are not the pop-out's";
}

// Both facade toggles write through their own facade; only SettingUI flips the master volume.
TEST_F(Settings, FacadeTogglesWriteTheKeysAndOnlySettingUIFlipsTheVolume) {
    StartScreen();
    // The Varnel toggle stores 1 for off but leaves the volume at 1, which separates it from
    // SettingUI below.
    settingUIVarnel->Sound->SetIsOn(false);
    EXPECT_EQ(Preferences::GetInt("Sound"), 1);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    settingUIVarnel->Vibration->SetIsOn(false);
    EXPECT_EQ(Preferences::GetInt("Vibration"), 1);

    // The two components' toggles do not follow each other: this one is still on although the key
    // already holds 1, so switching it off is a real change and fires its listener. The volume
    // flips 1 to 0, then back to 1 with the next change.
    settingUI->Sound->SetIsOn(false);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    settingUI->Sound->SetIsOn(true);
    EXPECT_EQ(Preferences::GetInt("Sound"), 0);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // The key holds 1 already from the Varnel toggle, so it is the change back to 0 further down
    // that shows SettingUI writing it.
    settingUI->Vibration->SetIsOn(false);
    EXPECT_EQ(Preferences::GetInt("Vibration"), 1);
    settingUI->Vibration->SetIsOn(true);
    EXPECT_EQ(Preferences::GetInt("Vibration"), 0);
}

TEST_F(Settings, FacadeTogglesStartFromTheStoredValues) {
    // Only Sound is stored as off, so the Vibration toggle staying on shows that the two keys are
    // read separately. "SoundVolume" is not stored, so the volume of 0 comes from SettingUI's
    // toggle going from on to off and flipping 1 to 0.
    Preferences::SetInt("Sound", 1);
    StartScreen();
    EXPECT_FALSE(settingUIVarnel->Sound->isOn());
    EXPECT_TRUE(settingUIVarnel->Vibration->isOn());
    EXPECT_FALSE(settingUI->Sound->isOn());
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "the toggle's change flipped the volume into step";
}

}  // namespace
