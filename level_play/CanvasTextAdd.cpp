// The floating popup over a hit tile or a taken item: damage shown quietly and merged, news shown full size.
#include "level_play/CanvasTextAdd.h"

#include "core/ObjectPools.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <string>

namespace tarrow {

namespace {
// Damage popups next to the popups that tell something new ("+1 Weapon", points regained).
constexpr float kDamageSize = 0.7f;
constexpr float kDamageLife = 0.6f;
// Hits on one tile closer together than this show as one number.
constexpr float kMergeWindow = 0.25f;
}  // namespace

void CanvasTextAdd::Awake() {
    if (!textAddNumber) textAddNumber = gameObject().GetComponentInChildren<engine::TextRenderer>(true);
    if (textAddNumber) fullSize_ = textAddNumber->characterSize;
}

void CanvasTextAdd::OnEnable() {
    age_ = 0;
    life_ = lifetime;
    damage_ = 0;
    ++timesShown_;
    if (textAddNumber) {
        textAddNumber->color.a = 1;
        textAddNumber->characterSize = fullSize_;
    }
}

void CanvasTextAdd::SetDamage(int damage) {
    damage_ = damage;
    life_ = lifetime * kDamageLife;
    if (textAddNumber) textAddNumber->characterSize = fullSize_ * kDamageSize;
    SetTextAddNumber(std::to_string(damage));
}

bool CanvasTextAdd::MergeDamage(int damage, int shown) {
    if (shown != timesShown_ || !gameObject().activeSelf() || damage_ <= 0 || age_ > kMergeWindow) return false;
    SetTextAddNumber(std::to_string(damage_ += damage));
    return true;
}

void CanvasTextAdd::SetTextAddNumber(const std::string& str) {
    if (textAddNumber) textAddNumber->text = str;
}

void CanvasTextAdd::SetTextAddHP(int NumberIndex) {
    SetTextAddNumber("+" + std::to_string(NumberIndex));
}

void CanvasTextAdd::Update() {
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    transform().Translate({0, rise * dt / life_, 0});
    if (textAddNumber) textAddNumber->color.a = std::clamp(1 - age_ / life_, 0.f, 1.f);
    if (age_ >= life_) DeactivateObject();
}

void CanvasTextAdd::DeactivateObject() {
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->Deactivate(gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace tarrow
