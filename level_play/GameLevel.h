// The level controller: score, stars, rescues, balls and coins of the level being played, its completion
// and loss, and the switch between the map and the play view.
#pragma once

#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/EventParam.h"
#include "core/ListenerTable.h"
#include "core/Singleton.h"
#include "core/StoredKeys.h"
#include "level_play/CanvasImageCoin.h"
#include "level_play/GameState.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace tarrow {

class ButtonScene;

class GameLevel : public Singleton<GameLevel> {
public:
    // Shared by the whole program.
    static inline int coin = 0;
    static inline GameState gameState = GameState::GameStart;
    static inline const std::string strLevelAchieved = StoredKeys::LevelAchieved;
    static inline const std::string strStarsAchieved = StoredKeys::StarsAchieved;

    // Level and progress.
    int indexLevel = 1;
    int indexLevelCurrent = 1;
    int indexLevelMax = 50;
    int score = 0;
    int scoreMax = 0;
    int numberStar = 0;
    int numberRescueMax = 0;
    int numberRescue = 0;
    int numberTileBreak = 0;
    int numberWeapon = 0;

    // The views and controls, set up by the scene; any of them may be absent.
    engine::Ref<engine::GameObject> scenePlay, sceneMap, objectMap;
    // The play view's own controls on the screen: its header, pause menu and skill bar.
    engine::Ref<engine::GameObject> screensPlay;
    engine::Ref<engine::GameObject> imageCoinAll;
    engine::Ref<engine::Text> textCoinAll;
    engine::Ref<engine::GameObject> panelLoadScenePlay;
    engine::Ref<engine::Text> textLevelMap;
    std::array<engine::Ref<engine::GameObject>, 3> arrImageStarsShow;
    engine::Ref<engine::Image> imageRescueMap;
    engine::Ref<engine::Text> textRescueMap;
    // The map button that opened the start panel.
    engine::Ref<ButtonScene> buttonSceneSelect;
    engine::Ref<engine::Text> textLevelPlay, textScore, textCoin, textNumberWeapon, textNumberRescue;
    engine::Ref<engine::Image> imageRescue;
    engine::Ref<engine::Image> imageWeapon;
    engine::Ref<engine::Image> imageStartShow;  // the score bar
    std::array<engine::Ref<engine::Image>, 3> arrImgStars;
    std::array<std::shared_ptr<engine::Sprite>, 2> arrSpriteStars;  // [0] lit, [1] unlit
    engine::Ref<engine::GameObject> panelGameComplete;
    engine::Ref<engine::Text> textScoreComplete;
    engine::Ref<engine::GameObject> panelGameOver;
    // The coin icon a coin reward's coins fly to, bouncing as they are paid.
    engine::Ref<CanvasImageCoin> canvasImageCoin;
    engine::Ref<engine::GameObject> panelToBeContinueGame;
    engine::Ref<engine::GameObject> panelShopItemSupport;
    // The gift panel (an opened box stands on it) and the rate prompt (carrying RateGame).
    engine::Ref<engine::GameObject> panelGiftBox, panelRate;
    // The rate prompt's keys; isRate: three days have passed since the first play.
    static inline const std::string& DateRate = StoredKeys::DateRate;
    static inline const std::string& strRate = StoredKeys::Rated;
    static inline const std::string& strStartDayPlay = StoredKeys::StartDayPlay;
    bool isRate = false;
    bool isShowPause = false;

    // The pause menu: its area between two corner points (lower-left, upper-right), the three switches
    // and their pictures ([0] on, [1] off). The map's settings show the same pictures when there is a map.
    engine::Ref<engine::Transform> pointStartClickPause, pointEndClickPause;
    bool isShowMusic = true, isShowSound = true, isShowVibrate = false;
    std::array<std::shared_ptr<engine::Sprite>, 2> spriteButtonMusic, spriteButtonSound, spriteButtonVibrate;
    engine::Ref<engine::Image> buttonMusic, buttonSound, buttonVibrate;
    engine::Ref<engine::Image> buttonMusicMap, buttonSoundMap, buttonVibrateMap;
    engine::Ref<engine::AudioSource> audioSource;

    EventFramework::EventCallback Ac_AddScore, Ac_AddRescue, Ac_AddWeapon, Ac_AddRescueMax, Ac_BreakTile,
        Ac_EndTurn;

    // The board's report after reading a level: rescue target and its picture, balls and score target.
    void SetParamLevel(int NumberRescue, std::shared_ptr<engine::Sprite> SpriteRescue, int NumberWeapon,
                       int total);
    // A tile reached the game-over line: the failed panel, nothing stored.
    void GameOver();
    // The completing turn has ended: the complete panel is coming, and the gun and the skills take no
    // more presses.
    bool IsWon() const { return isWon_; }
    std::shared_ptr<engine::Sprite> GetSpriteRescue() const;
    int GetNumberRescue() const { return numberRescueMax; }
    // The complete panel's show event: the level text, then the score counting up.
    void RunText_Button_Complete();
    // The complete panel's end event runs it: after 0.8 s the completion counts; every second one shows an
    // interstitial, and from the fourth, three days after the first play, the rate prompt may show once a
    // day, after the interstitial has closed.
    engine::Routine ShowRate();
    // The gift panel's close button; its shop button: the menu's shop on the set of the box it holds, or
    // nothing without a box.
    void CancelPanelGiftBox();
    void ShowShopMenu();

    // A level is open once its key "Level" + number exists; level 1 always is.
    static bool IsLevelOpen(int level);
    // The last level of the unbroken run of open levels from 1.
    int HighestOpenLevel() const;
    // The level start panel of level `level` (counted from 1), as an open map button opens it: the board
    // reads the level. False, with levelError set, when the level file was refused; nothing else changes.
    bool LoadPanelScenePlay(int level);
    // A map button's press: the start panel of its level, or nothing while the level is locked.
    void LoadPanelScenePlay(ButtonScene& buttonscene);
    // The start panel's play button: the play view, the board begins.
    void LoadScenePlay();
    // The start panel's close button.
    void CancelPanelLoadScenePlay();
    void InitScenePlay();
    void InitSceneMap();
    // Complete panel: the next level; replay; back to the map; the last-level panel's close button.
    void ContinueLevel();
    void ResetLevel_LoadGame();
    void BackMap();
    void CancelPanelToBeContinue();
    void ResetGame();
    void ResetPlay();

    // The coin balance; every change is stored under "Coin" at once.
    void SetTextCoin();
    void SetAddCoin(int number);
    void SetSubtractCoin(int number);
    // Pays `addNumber` coins with the coin burst over the play view and the balance counting up.
    void GeneratorEffectCoinReward(int addNumber);
    // The bonus a turn that broke `numberTileBreak` tiles adds to the score.
    static int BreakBonus(int numberTileBreak);
    // Lights the stars the score has earned, each once per level, and fills the score bar.
    void Check_Stars();
    void HideALl_SpriteStars();
    // The skill shop for skill `IndexItemSupport`, with the coin counter; its close button.
    void ShowShopItemSupport(int IndexItemSupport);
    void CancelShopItemSupport();
    // Sizes the image's rectangle to the sprite's bounds × 100.
    static void SetSizeImage(engine::Image& image, const engine::Sprite& sprite);

    // Bus handlers.
    void OnAddScore(const EventFramework::EventParam& Number);
    void OnAddRescue();
    void OnAddRescueMax();
    void OnAddWeapon();
    void OnBreakTile();
    void OnEndTurn();

    // The pause button opens or closes the menu; the game goes on behind it.
    void PauseGame();
    // The menu's switches: music and effects on or off, vibration stored under "Vibrate".
    void ClickButtonMusic();
    void ClickButtonSound();
    void ClickButtonVibrate();
    // A switch of either menu: the flag flipped, `shown` given its new picture, the volume or "Vibrate" set.
    void ToggleMusic(const engine::Ref<engine::Image>& shown);
    void ToggleSound(const engine::Ref<engine::Image>& shown);
    void ToggleVibrate(const engine::Ref<engine::Image>& shown);
    // The scene the map's back button returns to.
    static inline const std::string sceneMenu = "SceneMenu";
    // The map's back button: the menu scene, loaded at once.
    void BackMenu();
    // The menu's map button: the level is abandoned.
    void ClickButtonBackMap_Pause();
    // The switches show the present volumes and the stored vibration flag.
    void SetSpritePause();
    // The pause menu is open, or the touch that closed it is not over yet: the board takes no press.
    bool MenuHoldsTouch() const;

    // Set when the last level asked for could not be read: the board's message, which the log holds; the
    // player reads a short line in textLevelError.
    std::string levelError;
    engine::Ref<engine::Text> textLevelError;

    // The level the play view opens with instead of the map (0: none; without a map, the highest open
    // level), and whether it starts at once instead of waiting on the start panel's play button.
    static inline int levelStart = 0;
    static inline bool playAtOnce = false;
    // The scene has no map to show: the menu opens at the first frame.
    bool openMenuInstead = false;

protected:
    void Awake() override;
    void Start() override;
    // A tap outside the open pause menu closes it.
    void Update() override;
    void OnDestroy() override;

private:
    // The stored callbacks above with their events.
    EventFramework::ListenerTable listeners_{{EventFramework::EventID::OnAddScore, &Ac_AddScore},
                                             {EventFramework::EventID::OnAddRescue, &Ac_AddRescue},
                                             {EventFramework::EventID::OnAddWeapon, &Ac_AddWeapon},
                                             {EventFramework::EventID::OnAddRescueMax, &Ac_AddRescueMax},
                                             {EventFramework::EventID::OnBreakTile, &Ac_BreakTile},
                                             {EventFramework::EventID::OnEndTurn, &Ac_EndTurn}};
    // Before the first frame, until the prompt is answered: the first play's day stored, or isRate found.
    void CheckStartDayPlay();
    engine::Routine GameComplete();
    engine::Routine RunTextComplete();
    engine::Routine TextCoinRunning(int addNumber);
    void SpriteStars_Show(int n);
    void SetPrefabStars();
    bool ReadLevel();
    void BeginBoard();
    // Shows the map view (and its controls) or the play view, hiding the other.
    void ShowView(bool map);
    void ShowRescueText();
    bool InsidePauseArea(engine::Vector2 screen) const;
    // The ad manager's banner on or off, when there is an ad manager.
    static void ShowBannerAd(bool shown);

    std::array<bool, 3> starLit_{};  // each star lights once per level
    bool closingTouch_ = false;      // the tap outside that closed the menu is still down
    bool isWon_ = false;
};

}  // namespace tarrow
