/*
 * Supplies the two halves of the coin feedback: a template for the coin image that flies, and an
 * animator that makes the counter's icon bounce. The template must be registered before a coin is
 * asked for by its path. The bounce is driven purely by triggers, which switch between a resting
 * state and a pulsing one.
 */
#include "scenes/CoinFeedback.h"

#include "level_play/ImageCoin.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/resources/Resources.h"
#include "scenes/MenuArt.h"
#include "scenes/Tweens.h"
#include "scenes/Widgets.h"

#include <memory>

namespace tarrow {
namespace {

using Tweens::Uniform;

constexpr float kCoinSize = 56;  // as large as the counter's icon it lands on

engine::GameObject* BuildImageCoin(engine::Transform* parent) {
    engine::GameObject* coin = &Widgets::AddImage(*parent, "ImageCoin", {0, 0}, {kCoinSize, kCoinSize},
                                                  MenuArt::Coin(), engine::Color::White())
                                    ->gameObject();
    coin->AddComponent<ImageCoin>();
    return coin;
}

std::shared_ptr<const engine::AnimatorController> CoinBounce() {
    auto controller = std::make_shared<engine::AnimatorController>();
    // Idle holds the icon at its size, so a bounce cut short settles at once.
    controller->AddState({"Idle",
                          {.name = "Idle",
                           .duration = 1,
                           .motions = {{.part = "", .scale = {{{0, Uniform(1)}}}}},
                           .events = {}},
                          true});
    // An icon of 56 swells to about 78, dips to about 52 and is back at 56 after 0.36 seconds. The
    // pulse begins and ends at full size, so neither end shows a jump.
    controller->AddState({"Scale",
                          {.name = "Scale",
                           .duration = 0.5f,
                           .motions = {{.part = "",
                                        .scale = {{{0, Uniform(1)},
                                                   {0.12f, Uniform(1.4f)},
                                                   {0.26f, Uniform(0.92f)},
                                                   {0.36f, Uniform(1)}}}}},
                           .events = {}},
                          true});
    // These triggers are the only state changes set up here; the end of the Scale clip does not by
    // itself lead back to Idle.
    controller->AddTransition({"", "Scale", "TriggerScale"});
    controller->AddTransition({"", "Idle", "TriggerIdle"});
    return controller;
}

}  // namespace

void RegisterCoinTemplates() {
    engine::Resources::RegisterTemplate(
        kTemplateImageCoin, [](engine::Transform* parent) -> engine::GameObject* {
            return parent ? BuildImageCoin(parent)
                          : nullptr;  // a user-interface coin needs a canvas to fly on
        });
}

// Adds two components on every call, so call it once for each icon. The animator has its
// controller before CanvasImageCoin joins it.
CanvasImageCoin* AddCoinBounce(engine::GameObject& icon) {
    icon.AddComponent<engine::Animator>()->controller = CoinBounce();
    return icon.AddComponent<CanvasImageCoin>();
}

}  // namespace tarrow
