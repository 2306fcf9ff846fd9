/*
 * Runs the level map. Awake gathers the level buttons and puts the character marker on the last
 * chosen one; Start goes back to the menu if there was no button root, and otherwise opens the
 * daily panel when due and restores the wait for free coins. Update keeps the video button in step
 * with that wait and closes the settings on a press outside them. Choices are stored in
 * PlayerPrefs, while setting toggles and earned coins are handed to GameLevel.
 */
#include "meta/GameMap.h"

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameHelper.h"
#include "core/ObjectPools.h"
#include "core/StoredDay.h"
#include "level_play/GameLevel.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/ParseNumber.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tarrow {
namespace {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins. The starting node itself is not tested.
engine::Transform* FindUnder(engine::Transform& node, const std::string& name) {
    for (engine::Transform* child : node.children()) {
        if (child->gameObject().name == name) return child;
        if (engine::Transform* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
}

// A date as the number YYYYMMDD.
// The day the daily wheel was last used, a calendar date kept beside the day of the year older builds keep.
const StoredDay& DailyBonusDay() {
    // Built on the first call and then shared, so the check and the write use the same pair of
    // keys.
    static const StoredDay day(StoredKeys::DayDailyBonuses, StoredKeys::DateDailyBonuses);
    return day;
}

// The canvas a map object is drawn on.
const engine::Canvas* CanvasOf(const engine::Transform& node) {
    // The climb starts at the node itself, so the nearest canvas wins when canvases are nested.
    for (const engine::Transform* t = &node; t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

}  // namespace

void GameMap::Awake() {
    engine::Transform* buttons = FindUnder(transform(), kButtonScenes);
    if (!buttons) {
        engine::Log::Error("The level map has no \"" + kButtonScenes + "\"; the menu opens instead.");
        return;
    }
    for (engine::Transform* child : buttons->children())
        if (auto* button = child->gameObject().GetComponent<ButtonScene>()) {
            // The list's size before the append is the new index, so button order in the scene
            // sets the level numbers. Children without a ButtonScene leave no gap: a button, a
            // label and a button get 0, none and 1.
            button->Init(static_cast<int>(arrButtonScenePlay.size()));
            arrButtonScenePlay.emplace_back(button);
        }
    built_ = true;
    int index = engine::PlayerPrefs::GetInt(strImageCharacter, 0);
    // The stored index may not fit this map, so anything out of range falls back to the first
    // button.
    if (!HasButton(index)) index = 0;
    PlaceMarker(index);
    ShowGiftBoxes();
}

void GameMap::ShowGiftBoxes() {
    // Boxes whose isShow is set are left as they are.
    for (const auto& box : arrGiftBox)
        if (box && !box->isShow) box->gameObject().SetActive(box->StoredState() != 0);
}

void GameMap::Start() {
    // Without its buttons there is nothing to choose from: back to the menu, outside the scene's making.
    if (!built_) {
        engine::World::Current().LoadScene(GameLevel::sceneMenu);
        return;
    }
    if (panleDailyBonuses && DailyBonusesDue(engine::Clock::Now())) panleDailyBonuses->SetActive(true);
    mTimeStart_Video = ReadTimeStartVideo(engine::Clock::Ticks());
    AdsManager::SetOnRewardBasedVideo(*this, [this](AdsType type, bool isFinish) { OnRewardBasedVideo(type, isFinish); });
}

void GameMap::SetDayDailyBonuses(const engine::DateTime& today) {
    DailyBonusDay().Write(engine::Clock::DayNumber(engine::Clock::ToTicks(today)));
}

bool GameMap::DailyBonusesDue(const engine::DateTime& today) {
    // Any difference counts, not only a later day, so a clock moved back to another day also makes
    // the bonus due.
    return DailyBonusDay().Read() != engine::Clock::DayNumber(engine::Clock::ToTicks(today));
}

// Returns the tick at which the wait ends, or 0 for no wait, as 0 is already past. If the wait
// were 100 ticks and now 1000, a stored 1050 would be kept and a stored 5000 cut to 1100.
int64_t GameMap::ReadTimeStartVideo(int64_t now) {
    if (!engine::PlayerPrefs::HasKey(StoredKeys::TimeStartVideo)) return 0;
    const std::string text = engine::PlayerPrefs::GetString(StoredKeys::TimeStartVideo);
    const std::optional<int64_t> until = engine::ParseNumber<int64_t>(text);
    if (!until) {
        engine::Log::Warning("The stored \"" + StoredKeys::TimeStartVideo + "\" \"" + text +
                             "\" is not a whole number; the free coins are available.");
        return 0;
    }
    // Further off than one wait: the clock was put back since; the wait is one from now.
    return std::min(*until, now + kVideoWait);
}

void GameMap::FreeVideoAdsCoin() {
    // UpdateVideoButton refreshes this flag each frame, so a press during the wait does nothing.
    if (isVideoReward) return;
    // The wait is set and stored before the video is asked for, so it runs from the press, whether
    // or not the video is finished, and carries over to the next start.
    mTimeStart_Video = engine::Clock::Ticks() + kVideoWait;
    engine::PlayerPrefs::SetString(StoredKeys::TimeStartVideo, std::to_string(mTimeStart_Video));
    AudioManager::PlayClip("ClickButton");
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedVideo(AdsType::COIN_MAP);
}

void GameMap::OnRewardBasedVideo(AdsType type, bool isFinish) {
    // Only a finished video of the map's own type pays out here; the callback ignores every other
    // result.
    if (type != AdsType::COIN_MAP || !isFinish) return;
    AudioManager::PlayClip("Coin");
    const engine::Camera* camera = engine::Camera::main();
    // Placed relative to the camera, 2 units above its centre, because the map scrolls. The coins
    // below are added even if this effect cannot be shown.
    if (ObjectPools* pools = ObjectPools::Instance(); pools && camera)
        pools->GetPooledObject(ObjectPools::SlotEffCoin, {0, camera->transform().position().y + 2, 0}, 0);
    if (GameLevel* level = GameLevel::Instance()) level->SetAddCoin(kVideoCoins);
}

bool GameMap::HasButton(int index) const {
    return index >= 0 && index < static_cast<int>(arrButtonScenePlay.size()) && arrButtonScenePlay[index];
}

void GameMap::PlaceMarker(int index) {
    if (!HasButton(index)) return;
    // Remembered so that DeactivateStarsButton can restore this button when the marker moves on.
    markerIndex_ = index;
    ButtonScene& button = *arrButtonScenePlay[index];
    // Anchored positions are copied from button to marker, so the two must be measured from the
    // same anchor for the marker to land above the button.
    if (Character)
        if (const auto* rect = engine::RectTransform::Of(button.gameObject()))
            Character->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{0, kMarkerRise});
    button.DeactivateStars();
}

engine::Vector2 GameMap::SetPositionCamera() const {
    int index = engine::PlayerPrefs::GetInt(strImageCharacter, 0);
    if (!HasButton(index)) index = 0;
    // Index 0 can fail too when the map has no buttons; the origin is returned then.
    if (!HasButton(index)) return {};
    const engine::Transform& button = arrButtonScenePlay[index]->transform();
    const engine::Canvas* canvas = CanvasOf(button);
    if (!canvas) return {button.position().x, button.position().y};
    return canvas->WorldPointOf(button);
}

void GameMap::LoadScenePlay(int IndexButton) {
    // Only records the choice. Awake and SetPositionCamera read it back later.
    engine::PlayerPrefs::SetInt(strImageCharacter, IndexButton);
}

void GameMap::InitSceneMap() {
    const GameLevel* level = GameLevel::Instance();
    // Levels count from 1 and buttons from 0, so level 5 is button 4.
    if (level && HasButton(level->indexLevel - 1)) {
        // Must come before PlaceMarker, which overwrites markerIndex_; the other way round, the
        // old button would not get its stars back and the new one would show them under the
        // marker.
        DeactivateStarsButton();
        PlaceMarker(level->indexLevel - 1);
    }
    SetSpriteSetting();
    ShowGiftBoxes();
}

void GameMap::DeactivateStarsButton() {
    // The button the marker leaves: its stars come back as its stored state has them.
    if (HasButton(markerIndex_)) arrButtonScenePlay[markerIndex_]->SetParam();
}

void GameMap::SetParamButton(int IndexButtonSelect) {
    if (HasButton(IndexButtonSelect)) arrButtonScenePlay[IndexButtonSelect]->SetParam();
}

void GameMap::SetSpriteSetting() {
    const GameLevel* level = GameLevel::Instance();
    if (!level) return;
    auto show = [](const engine::Ref<engine::Image>& image, bool on, const auto& sprites) {
        // Each sprite pair holds the on picture first and the off picture second.
        if (image) image->sprite = sprites[on ? 0 : 1];
    };
    show(buttonMusicMap, level->isShowMusic, level->spriteButtonMusic);
    show(buttonSoundMap, level->isShowSound, level->spriteButtonSound);
    show(buttonVibrateMap, level->isShowVibrate, level->spriteButtonVibrate);
}

void GameMap::SettingGame() {
    AudioManager::PlayClip("ClickButton");
    // The event is picked from the state before the flip below: open settings post the hide event.
    EventDispatcherExtension::PostEvent(this, isShowSetting ? EventID::OnHideImageSettingMap
                                                            : EventID::OnShowImageSettingMap);
    isShowSetting = !isShowSetting;
}

void GameMap::ClickButtonMusic() {
    if (GameLevel* level = GameLevel::Instance()) level->ToggleMusic(buttonMusicMap);
}

void GameMap::ClickButtonSound() {
    if (GameLevel* level = GameLevel::Instance()) level->ToggleSound(buttonSoundMap);
}

void GameMap::ClickButtonVibrate() {
    if (GameLevel* level = GameLevel::Instance()) level->ToggleVibrate(buttonVibrateMap);
}

void GameMap::ClickButtonBackMenu() {
    AudioManager::PlayClip("ClickButton");
    if (GameLevel* level = GameLevel::Instance()) level->BackMenu();
}

void GameMap::ClickBttnShare() {
    AudioManager::PlayClip("ClickButton");
    GameHelper::ShareApp(Config::LINK_APP);
}

void GameMap::ClickBttnLeadboard() {
    AudioManager::PlayClip("ClickButton");
    GameHelper::GetLeardBoard();
}

engine::Rect GameMap::SettingArea() const {
    if (!pointStartClickSetting || !pointEndClickSetting) return {};
    // Under a screen canvas a point's world position is its screen position.
    const engine::Vector3 a = pointStartClickSetting->position(), b = pointEndClickSetting->position();
    // The two points may be opposite corners in either order: (300, 50) and (100, 200) give a
    // corner at (100, 50), 200 wide and 150 high.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void GameMap::Update() {
    UpdateVideoButton();
    CloseSettingOnPressOutside();
}

void GameMap::UpdateVideoButton() {
    const int64_t now = engine::Clock::Ticks();
    // Despite its name, mTimeStart_Video holds the end of the wait. At exactly that tick the video
    // is available again.
    isVideoReward = now < mTimeStart_Video;
    if (!buttonVideoReward) return;
    // The look follows the wait, also when the button woke after the map first set it.
    if (const int look = isVideoReward ? 1 : 0; buttonVideoReward->shown() != look) buttonVideoReward->SetAnimation(look);
    if (isVideoReward) buttonVideoReward->ShowTimeLeft(mTimeStart_Video - now);
}

void GameMap::CloseSettingOnPressOutside() {
    if (!isShowSetting) return;
    const std::optional<engine::Vector2> down = engine::Input::PressedThisFrame();
    if (!down || SettingArea().Contains(*down)) return;
    // A press on the settings button is left to SettingGame. Closing here as well would clear the
    // flag first, and the click would then open the settings again.
    if (buttonSetting && buttonSetting->ContainsScreenPoint(*down)) return;
    isShowSetting = false;
    EventDispatcherExtension::PostEvent(this, EventID::OnHideImageSettingMap);
}

}  // namespace tarrow
