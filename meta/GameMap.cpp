#include "meta/GameMap.h"

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameHelper.h"
#include "level_play/GameLevel.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tarrow {
namespace {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

engine::Transform* FindUnder(engine::Transform& node, const std::string& name) {
    for (engine::Transform* child : node.children()) {
        if (child->gameObject().name == name) return child;
        if (engine::Transform* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
}

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("ClickButton");
}

// The canvas a map object is drawn on.
const engine::Canvas* CanvasOf(const engine::Transform& node) {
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
            button->Init(static_cast<int>(arrButtonScenePlay.size()));
            arrButtonScenePlay.emplace_back(button);
        }
    built_ = true;
    int index = engine::PlayerPrefs::GetInt(strImageCharacter, 0);
    if (!HasButton(index)) index = 0;
    PlaceMarker(index);
    ShowGiftBoxes();
}

void GameMap::ShowGiftBoxes() {
    for (const auto& box : arrGiftBox)
        if (box && !box->isShow) box->gameObject().SetActive(box->StoredState() != 0);
}

void GameMap::Start() {
    // Without its buttons there is nothing to choose from: back to the menu, outside the scene's making.
    if (!built_) engine::World::Current().LoadScene(GameLevel::sceneMenu);
}

bool GameMap::HasButton(int index) const {
    return index >= 0 && index < static_cast<int>(arrButtonScenePlay.size()) && arrButtonScenePlay[index];
}

void GameMap::PlaceMarker(int index) {
    if (!HasButton(index)) return;
    markerIndex_ = index;
    ButtonScene& button = *arrButtonScenePlay[index];
    if (Character)
        if (const auto* rect = engine::RectTransform::Of(button.gameObject()))
            Character->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{0, kMarkerRise});
    button.DeactivateStars();
}

engine::Vector2 GameMap::SetPositionCamera() const {
    int index = engine::PlayerPrefs::GetInt(strImageCharacter, 0);
    if (!HasButton(index)) index = 0;
    if (!HasButton(index)) return {};
    const engine::Transform& button = arrButtonScenePlay[index]->transform();
    const engine::Canvas* canvas = CanvasOf(button);
    if (!canvas) return {button.position().x, button.position().y};
    return canvas->WorldPointOf(button);
}

void GameMap::LoadScenePlay(int IndexButton) {
    engine::PlayerPrefs::SetInt(strImageCharacter, IndexButton);
}

void GameMap::InitSceneMap() {
    const GameLevel* level = GameLevel::Instance();
    if (level && HasButton(level->indexLevel - 1)) {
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
        if (image) image->sprite = sprites[on ? 0 : 1];
    };
    show(buttonMusicMap, level->isShowMusic, level->spriteButtonMusic);
    show(buttonSoundMap, level->isShowSound, level->spriteButtonSound);
    show(buttonVibrateMap, level->isShowVibrate, level->spriteButtonVibrate);
}

void GameMap::SettingGame() {
    Click();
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
    Click();
    if (GameLevel* level = GameLevel::Instance()) level->BackMenu();
}

void GameMap::ClickBttnShare() {
    Click();
    GameHelper::ShareApp(Config::LINK_APP);
}

void GameMap::ClickBttnLeadboard() {
    Click();
    GameHelper::GetLeardBoard();
}

engine::Rect GameMap::SettingArea() const {
    if (!pointStartClickSetting || !pointEndClickSetting) return {};
    // Under a screen canvas a point's world position is its screen position.
    const engine::Vector3 a = pointStartClickSetting->position(), b = pointEndClickSetting->position();
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void GameMap::Update() {
    if (!isShowSetting) return;
    const std::optional<engine::Vector2> down = engine::Input::PressedThisFrame();
    if (!down || SettingArea().Contains(*down)) return;
    if (buttonSetting && buttonSetting->ContainsScreenPoint(*down)) return;
    isShowSetting = false;
    EventDispatcherExtension::PostEvent(this, EventID::OnHideImageSettingMap);
}

}  // namespace tarrow
