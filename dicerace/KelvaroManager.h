// KelvaroManager: the dice race itself. It pairs two players on the chosen tray (the first
// player's board is the tray's child 0, the second's child 1), hands turns back and forth with the
// turn markers, names the winner on the result panel and offers replay (same tray, same pairing)
// and home. Two modes: "Player 1" against "Player 2" on one device, or "You" against "Robot".
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/UI.h"

class Dice;
class PlayerBehaviour;
class UIManager;
namespace GameWork::Scripts {
class RewardBaseUnlock;
}

class KelvaroManager : public ScriptBehaviour {
public:
    static constexpr float kShowAdDelay = 1.0f;

    Ref<PlayerBehaviour> p1, p2;  // the two humans (scene-set)
    Ref<PlayerBehaviour> AI;      // the robot (scene-set)
    Ref<Dice> d1;                 // the shared die (scene-set)
    std::vector<Ref<GameObject>> Popits;  // the trays (scene-set)
    // The lock marker of each tray's button, index-parallel to Popits (scene-set), so a tray drawn
    // at random is checked for its own lock.
    std::vector<Ref<GameWork::Scripts::RewardBaseUnlock>> TrayLocks;
    Ref<GameObject> HomePanel, GamePanel, CompletePanel;
    Ref<Text> winText, p1Text, p2Text;
    Ref<GameObject> Player1Image, Player2Image;  // turn markers
    Ref<GameObject> Tutorial;
    Ref<UIManager> screens;  // the scene's screen manager (scene-set)
    Ref<PlayerBehaviour> PB1, PB2;
    Ref<GameObject> CurrentTray;
    bool isSinglePlayer = false;
    bool showingtutorial = false;

    void Start() override;
    void Update() override;

    void IsSinglePlayer(bool value) { isSinglePlayer = value; }
    void SelectTray(int index);
    void SelectRandomTray();
    void PlayVsPlayer();
    void PlayVsRobot();
    void Play(const Ref<PlayerBehaviour>& pp1, const Ref<PlayerBehaviour>& pp2);
    void Replay();
    void Home();
    void ShowAd();

    int currentTrayIndex() const { return currentTray_; }

private:
    void OpenTray(int index);
    void AskToUnlock(const Ref<GameWork::Scripts::RewardBaseUnlock>& lock);
    void GiveTurnTo(int player);  // 1 or 2
    void GameComplete(const Ref<PlayerBehaviour>& winner);
    void WinShowsAdvert();
    void ClearCallbacks();
    int currentTray_ = -1;
};
