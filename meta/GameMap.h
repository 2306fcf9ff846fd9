// The level map: fifty level buttons in level order, the marker over the level last chosen, the settings
// pop-up with music, sound, vibration, the way back to the menu, share and the leaderboard, the daily
// wheel's day and the free-coins video.
#pragma once

#include "ads/AdsManager.h"
#include "ads/ButtonRewardVideo.h"
#include "core/Singleton.h"
#include "core/StoredKeys.h"
#include "level_play/GiftBox.h"
#include "meta/ButtonScene.h"
#include "platform/clock/Clock.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarrow {

class GameMap : public Singleton<GameMap> {
public:
    // The object whose children are the level buttons, in level order.
    static inline const std::string kButtonScenes = "ButtonScenes";
    static inline const std::string& strImageCharacter = StoredKeys::ImageCharacter;
    static inline const std::string& strDayDailyBonuses = StoredKeys::DayDailyBonuses;
    // How far above its button the marker stands, in the map's units.
    static constexpr float kMarkerRise = 160;
    // How long the free-coins video waits after a press: 30 minutes in ticks of 100 ns.
    static constexpr int64_t kVideoWait = 18'000'000'000;
    // The coins a free-coins video watched to its end pays.
    static constexpr int kVideoCoins = 5;

    // The level buttons in level order.
    std::vector<engine::Ref<ButtonScene>> arrButtonScenePlay;
    // The picture of an open level's button.
    std::shared_ptr<engine::Sprite> arrSpriteButtonPlayOpen;
    // The marker over the level last chosen.
    engine::Ref<engine::RectTransform> Character;
    // The settings pop-up is shown.
    bool isShowSetting = false;
    // The pop-up's three switches, showing the pause menu's pictures.
    engine::Ref<engine::Image> buttonMusicMap, buttonSoundMap, buttonVibrateMap;
    // Two corners of the pop-up's touch area, on the screen canvas.
    engine::Ref<engine::Transform> pointStartClickSetting, pointEndClickSetting;
    // The settings button: a press on it is its own, never one outside the pop-up.
    engine::Ref<engine::RectTransform> buttonSetting;
    // The gift boxes on the map, hidden while their gift is not earned.
    std::vector<engine::Ref<GiftBox>> arrGiftBox;
    // The daily wheel's panel, shown when the map is made on a day the wheel has not been used.
    engine::Ref<engine::GameObject> panleDailyBonuses;
    // The free-coins video is waiting, the tick count (local time) until which it waits, and its button.
    bool isVideoReward = false;
    int64_t mTimeStart_Video = 0;
    engine::Ref<ButtonRewardVideo> buttonVideoReward;

    // The buttons were found; false when the map has no "ButtonScenes" (the menu opens instead).
    bool built() const { return built_; }
    // The button the marker stands on, from 0.
    int markerIndex() const { return markerIndex_; }

    // Where the button of the remembered level stands in the world (the first button's when the stored
    // index is out of range).
    engine::Vector2 SetPositionCamera() const;
    // Remembers the button of index `IndexButton` as the player's place.
    void LoadScenePlay(int IndexButton);
    // Back from play: the marker over the level just played, the switches as they now are.
    void InitSceneMap();
    // A level starts: the button under the marker shows its stars again.
    void DeactivateStarsButton();
    // Reads the stored state of one button again; an index past the buttons is ignored.
    void SetParamButton(int IndexButtonSelect);
    // Each switch shows its on or off picture.
    void SetSpriteSetting();
    // Shows each gift box whose gift is earned; an opened one, shown, goes.
    void ShowGiftBoxes();

    // Stores `today` as the day the daily wheel was used: its day of the year and its full date.
    static void SetDayDailyBonuses(const engine::DateTime& today);
    // The wheel has not been used on `today`'s calendar date. A store without the full date (an older one)
    // is judged by the day of the year alone.
    static bool DailyBonusesDue(const engine::DateTime& today);
    // The stored end of the free-coins wait: 0 when absent or not a whole number, and never more than one
    // wait after `now` (a clock put back).
    static int64_t ReadTimeStartVideo(int64_t now);
    // The free-coins button: a rewarded video, then a 30-minute wait whether or not one could be shown.
    void FreeVideoAdsCoin();
    // The end of a rewarded video: 5 coins with the coin burst when it was the free-coins one, watched to
    // its end.
    void OnRewardBasedVideo(AdsType type, bool isFinish);

    // The pop-up's buttons.
    void SettingGame();
    void ClickButtonMusic();
    void ClickButtonSound();
    void ClickButtonVibrate();
    void ClickButtonBackMenu();
    void ClickBttnShare();
    void ClickBttnLeadboard();

    // The pop-up's touch area on the screen, whichever way round its corners lie.
    engine::Rect SettingArea() const;

protected:
    void Awake() override;
    void Start() override;
    // The free-coins button's look follows the clock; a press outside the open pop-up closes it.
    void Update() override;

private:
    void UpdateVideoButton();
    void CloseSettingOnPressOutside();
    void PlaceMarker(int index);
    bool HasButton(int index) const;

    bool built_ = false;
    int markerIndex_ = -1;
};

}  // namespace tarrow
