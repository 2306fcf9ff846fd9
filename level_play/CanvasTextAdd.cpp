#include "level_play/CanvasTextAdd.h"

#include "core/ObjectPools.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace tarrow {

void CanvasTextAdd::Awake() {
    if (!textAddNumber) textAddNumber = gameObject().GetComponentInChildren<engine::TextRenderer>(true);
}

void CanvasTextAdd::OnEnable() {
    age_ = 0;
    if (textAddNumber) textAddNumber->color.a = 1;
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
    transform().Translate({0, rise * dt / lifetime, 0});
    if (textAddNumber) textAddNumber->color.a = std::clamp(1 - age_ / lifetime, 0.f, 1.f);
    if (age_ >= lifetime) DeactivateObject();
}

void CanvasTextAdd::DeactivateObject() {
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->Deactivate(gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace tarrow
