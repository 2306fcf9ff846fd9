// The level map: fifty level buttons in level order, the marker over the level last chosen, and the settings
// pop-up with music, sound, vibration, the way back to the menu, share and the leaderboard.
#pragma once

#include "core/Singleton.h"
#include "core/StoredKeys.h"
#include "level_play/GiftBox.h"
#include "meta/ButtonScene.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace tarrow {

class GameMap : public Singleton<GameMap> {
public:
    // The object whose children are the level buttons, in level order.
    static inline const std::string kButtonScenes = "ButtonScenes";
    static inline const std::string& strImageCharacter = StoredKeys::ImageCharacter;
    // How far above its button the marker stands, in the map's units.
    static constexpr float kMarkerRise = 160;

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
    // A press outside the open pop-up closes it.
    void Update() override;

private:
    void PlaceMarker(int index);
    bool HasButton(int index) const;

    bool built_ = false;
    int markerIndex_ = -1;
};

}  // namespace tarrow
