/*
 * Drives a sideways list that snaps to one set button and keeps the ball panels in step with it.
 * Awake measures the button spacing that Update needs; each Update then scales the buttons,
 * settles minButtonNum and, unless a drag is on, glides the content there and refills the panels.
 * minButtonNum is the shared state: buying, choosing and confirming all act on the button it
 * names, through Centred. A call through Target pins it, and the next StartDrag hands it back to
 * the nearest-button search.
 */
#include "meta/Scrollview.h"

#include "core/AudioManager.h"
#include "core/LevelController.h"
#include "core/SpriteLibrary.h"
#include "core/StoredKeys.h"
#include "meta/GameMenu.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tarrow {
namespace {

// Null when there is no controller or the index is outside its list, so callers test the result
// instead of the index. The pointer leads into the controller's own vector and must not be kept
// past a change to it.
const ParamPlay* Set(int index) {
    const LevelController* data = LevelController::Instance();
    if (!data || index < 0 || static_cast<std::size_t>(index) >= data->data.listParamPlay.size()) return nullptr;
    return &data->data.listParamPlay[index];
}

}  // namespace

void Scrollview::Awake() {
    arrDistances.assign(bttn.size(), 0);
    // The spacing is taken from the first two buttons alone, so the rest must be evenly spaced in
    // set order. With fewer than two, both spacings stay 0: Update skips the scaling and the
    // glide's target is x 0.
    if (bttn.size() >= 2 && bttn[0] && bttn[1]) {
        const auto* first = engine::RectTransform::Of(bttn[0]->gameObject());
        const auto* second = engine::RectTransform::Of(bttn[1]->gameObject());
        bttnDistance = static_cast<int>(std::abs(second->anchoredPosition().x - first->anchoredPosition().x));
        bttnDistance1 = std::abs(second->position().x - first->position().x);
    } else {
        engine::Log::Warning("the shop's list has fewer than two set buttons; it does not move");
    }
    if (panel && centerObject) panel->SetAnchoredPosition(centerObject->anchoredPosition());
}

void Scrollview::Init(int Index) {
    Target(Index);
}

void Scrollview::GoToButton(int buttonIndex) {
    Target(buttonIndex);
}

// An index without a button changes nothing, so a drag or an earlier target goes on as before. A
// good one holds until StartDrag clears the flag, even after the list has arrived.
void Scrollview::Target(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= bttn.size()) {
        engine::Log::Warning("the shop has no set " + std::to_string(index) + "; the list stays where it is");
        return;
    }
    targetNearestButton = true;
    minButtonNum = index;
}

void Scrollview::StartDrag() {
    if (prImgPlay) prImgPlay->gameObject().SetActive(false);
    dragging = true;
    messageShend = false;
    targetNearestButton = false;
}

void Scrollview::EndDrag() {
    HideAllPanels();
    dragging = false;
}

void Scrollview::OnBeginDrag(engine::PointerEventData&) {
    StartDrag();
}

void Scrollview::OnEndDrag(engine::PointerEventData&) {
    EndDrag();
}

void Scrollview::HideAllPanels() {
    for (const auto& p : arrPanelWeapon)
        if (p) p->InitHide(arrSpritePanelWeapon[1]);
}

void Scrollview::Update() {
    const float centre = centerObject ? centerObject->position().x : transform().position().x;
    for (std::size_t i = 0; i < bttn.size() && i < arrDistances.size(); ++i) {
        if (!bttn[i]) continue;
        engine::Transform& button = bttn[i]->transform();
        // Scale falls in a line with distance: 1 at the centre, 0.75 at half a spacing, 0.5 at a
        // full one. A button farther out keeps the scale it last had.
        const float d = std::abs(centre - button.position().x);
        if (bttnDistance1 > 0 && d <= bttnDistance1) {
            const float s = 1 - 0.5f * d / bttnDistance1;
            button.SetLocalScale({s, s, button.localScale().z});
        }
        arrDistances[i] = std::abs(transform().position().x - button.position().x);
    }
    // Skipped while a call has named the set; otherwise the buttons passed on the way would take
    // over as the target. The exact float comparison holds because nearest is copied from the same
    // array.
    if (!targetNearestButton && !arrDistances.empty()) {
        const float nearest = *std::min_element(arrDistances.begin(), arrDistances.end());
        for (std::size_t i = 0; i < arrDistances.size(); ++i)
            if (arrDistances[i] == nearest) minButtonNum = static_cast<int>(i);  // a tie goes to the higher
    }
    // During a drag the content is left to the finger, though the nearest button is still tracked
    // above. Set 2 at a spacing of 400 gives -800: the content moves left to bring a later button
    // to the centre. The panels are refilled every such frame, so a purchase or new choice shows
    // without a separate refresh.
    if (!dragging) {
        LertToBttn(static_cast<float>(-minButtonNum * bttnDistance));
        MessageSung(minButtonNum);
    }
}

void Scrollview::LertToBttn(float position) {
    if (!panel) return;
    engine::Vector2 at = panel->anchoredPosition();
    // The smoothing time is a multiple of the frame time: at 1/60 s and lerpSpeed 10 it is about
    // 0.17 s. velocity is carried from step to step and must not be shared with another motion.
    float next = engine::Mathf::SmoothDamp(at.x, position, velocity, engine::Time::deltaTime() * lerpSpeed,
                                           engine::Time::deltaTime());
    // Smoothing only creeps towards its target, so the last 10 units are jumped. That makes the
    // equality test below come true, and messageShend keeps the sound to one per arrival while the
    // list rests there.
    if (std::abs(next - position) <= 10) next = position;
    if (next == position && !messageShend) {
        AudioManager::PlayClip("Switch");
        messageShend = true;
    }
    at.x = next;
    panel->SetAnchoredPosition(at);
}

void Scrollview::MessageSung(int bttnIndex) {
    if (bttnIndex >= 0 && static_cast<std::size_t>(bttnIndex) < bttn.size() && bttn[bttnIndex])
        SetSpriteArrPanelWeapon(*bttn[bttnIndex]);
}

void Scrollview::SetSpriteArrPanelWeapon(const ImagePlayer& ImagePlayerSelect) {
    const ParamPlay* set = Set(ImagePlayerSelect.index);
    if (!ImagePlayerSelect.CheckPrefabsShow() || !set) {
        HideAllPanels();
        if (buttonSelectPlay) buttonSelectPlay->SetActive(false);
        return;
    }
    if (buttonSelectPlay) buttonSelectPlay->SetActive(true);
    for (std::size_t j = 0; j < arrPanelWeapon.size(); ++j) {
        if (!arrPanelWeapon[j]) continue;
        // Panels beyond the set's balls are emptied: with five panels and three balls, panels 3
        // and 4 are hidden.
        if (j >= set->arrParamWeapon.size()) {
            arrPanelWeapon[j]->InitHide(arrSpritePanelWeapon[1]);
            continue;
        }
        const bool chosen = static_cast<int>(j) == ImagePlayerSelect.indexWeaponSelect;
        arrPanelWeapon[j]->InitShow(arrSpritePanelWeapon[0], ImagePlayerSelect.index, set->arrParamWeapon[j],
                                    arrSpriteButtonSelect[chosen ? 0 : 1]);
    }
}

ImagePlayer* Scrollview::Centred() const {
    if (minButtonNum < 0 || static_cast<std::size_t>(minButtonNum) >= bttn.size()) return nullptr;
    return bttn[minButtonNum].get();
}

// Every refusal comes before the coins are touched, so an already bought ball costs nothing. Coins
// equal to the price are enough. A bought ball is also chosen at once.
void Scrollview::BuyWeapon(PanelImageWeapon& panelImageWeapon) {
    AudioManager::PlayClip("ClickButton");
    ImagePlayer* set = Centred();
    GameMenu* menu = GameMenu::Instance();
    if (!set || !menu || !set->CheckPrefabsShow() || set->IsBought(panelImageWeapon.index)) return;
    if (menu->coin < panelImageWeapon.coin) return;  // too few coins: the price stays shown
    menu->SetSubtractCoin(panelImageWeapon.coin);
    panelImageWeapon.BuyWeapon(arrSpriteButtonSelect[0]);
    set->SetPrefabsBlock(panelImageWeapon.index);
    Choose(panelImageWeapon);
}

void Scrollview::ClickBttnSelect(PanelImageWeapon& panelImageWeapon) {
    AudioManager::PlayClip("ClickButton");
    ImagePlayer* set = Centred();
    if (!set || !set->CheckPrefabsShow() || !set->IsBought(panelImageWeapon.index)) return;
    Choose(panelImageWeapon);
}

// Callers must have checked that Centred is not null, as it is dereferenced here. The parameter
// hides the member panel, the moving content. The old mark goes before the new one comes, so
// choosing the same ball again leaves it marked.
void Scrollview::Choose(PanelImageWeapon& panel) {
    ImagePlayer& set = *Centred();
    const int previous = set.indexWeaponSelect;
    if (previous >= 0 && static_cast<std::size_t>(previous) < arrPanelWeapon.size() && arrPanelWeapon[previous])
        arrPanelWeapon[previous]->HideImageSelect(arrSpriteButtonSelect[1]);
    panel.ShowImageSelect(arrSpriteButtonSelect[0]);
    set.SetPrefabsSelect(panel.index);
    // The chosen set's next level takes the new ball at once, as the shop shows it.
    if (set.index == LevelController::indexPlay)
        if (GameMenu* menu = GameMenu::Instance()) menu->SetImagePlay(set.index);
}

void Scrollview::ClickImagePlay(const ImagePlayer& imgPlay) {
    AudioManager::PlayClip("ClickButton");
    if (!prImgPlay) return;
    const ParamPlay* set = Set(imgPlay.index);
    const LevelController* data = LevelController::Instance();
    if (!set || !data || !imgPlay.CheckPrefabsShow() || prImgPlay->gameObject().activeSelf()) {
        prImgPlay->gameObject().SetActive(false);
        return;
    }
    prImgPlay->gameObject().SetActive(true);
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    std::vector<std::string> descriptions;
    const auto& skills = data->dataItemSupport.listItemSupport;
    // Pictures and descriptions grow together, so equal positions belong to one skill. An index
    // outside the skill list is passed over without using a slot: {4, 99, 7} with 20 skills gives
    // two entries.
    for (int skill : set->arrIndexItemSupport) {
        if (pictures.size() == prImgPlay->arrImageSupport.size()) break;  // as many as the pop-up shows
        if (skill < 0 || static_cast<std::size_t>(skill) >= skills.size()) continue;
        pictures.push_back(SpriteLibrary::Find(skills[skill].sprite));
        descriptions.push_back(skills[skill].description);
    }
    const int ball = imgPlay.indexWeaponSelect;
    if (ball < 0 || static_cast<std::size_t>(ball) >= set->arrParamWeapon.size()) return;
    const Weapon_Play& chosen = set->arrParamWeapon[ball];
    prImgPlay->Init(set->name, chosen.spriteWeapon, chosen.damageWeapon, chosen.percentWeapon, pictures,
                    descriptions);
}

void Scrollview::ClickSelectPlay() {
    ImagePlayer* set = Centred();
    if (!set || !set->CheckPrefabsShow()) return;
    // The choice is stored first, so it is kept even when no menu exists to act on it.
    engine::PlayerPrefs::SetInt(StoredKeys::PlaySelect, set->index);
    if (GameMenu* menu = GameMenu::Instance()) menu->ClickButtonSelectPlay(set->index);
}

}  // namespace tarrow
