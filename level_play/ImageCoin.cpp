/*
 * FlyTo spawns coins under the target, spaces them around the start and gives each its target and
 * speed; from then on each coin moves itself in Update. A frame closes a share of the remaining
 * gap, and on arrival the coin plays a sound, posts OnAddCoin and destroys itself, so the event
 * comes once per landed coin.
 */
#include "level_play/ImageCoin.h"

#include "core/AudioManager.h"
#include "core/EventDispatcherExtension.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace tarrow {

void ImageCoin::FlyTo(engine::GameObject& target, engine::Vector3 from, int count) {
    // A small ring around the start, scaled with the screen, so the coins set off as a handful.
    const float spread = static_cast<float>(engine::Screen::height()) * 0.03f;
    for (int i = 0; i < count; ++i) {
        engine::Ref<engine::GameObject> coin =
            engine::Resources::Instantiate(kTemplateImageCoin, &target.transform());
        ImageCoin* flying = coin ? coin->GetComponent<ImageCoin>() : nullptr;
        if (!flying) return;
        // With 4 coins and a screen height of 1000, coin 1 gets a quarter turn and starts 30 units
        // along y from the centre.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        coin->transform().SetPosition(from +
                                      engine::Vector3{spread * std::cos(angle), spread * std::sin(angle), 0});
        flying->target = &target;
        flying->speed = 2.5f + 0.5f * static_cast<float>(i);
    }
}

void ImageCoin::Update() {
    // Nothing left to fly to: the coin has no place to land.
    if (!target) {
        engine::Destroy(&gameObject());
        return;
    }
    transform().SetParent(&target->transform(), true);
    const engine::Vector3 goal = target->transform().position();
    // At speed 3 a frame of 0.02 seconds covers 6 percent of the gap; the cap keeps a long frame
    // from overshooting the goal.
    const float step = std::min(1.f, speed * engine::Time::deltaTime());
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), goal, step));
    // Fractional steps only creep closer to the goal, so a coin less than 15 units away counts as
    // landed.
    if (engine::Vector3::Distance(transform().position(), goal) >= 15) return;
    AudioManager::PlayClip("EatItem");
    EventFramework::EventDispatcherExtension::PostEvent(this, EventFramework::EventID::OnAddCoin);
    engine::Destroy(&gameObject());
}

}  // namespace tarrow
