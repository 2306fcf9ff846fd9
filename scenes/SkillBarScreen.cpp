#include "scenes/SkillBarScreen.h"

#include "core/SpriteLibrary.h"
#include "platform/loop/RunCache.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "scenes/Art.h"
#include "scenes/BoardTemplates.h"
#include "scenes/MenuArt.h"
#include "scenes/PlayScene.h"
#include "scenes/SkillArt.h"
#include "scenes/Widgets.h"
#include "skills/ButtonSkill.h"
#include "skills/PanelShopSkillSupport.h"

#include <string>

namespace tarrow {
namespace {

using engine::Color;
using engine::Vector2;
using namespace Widgets;

// The strip under the floor: the bar rests at its middle, a hidden panel just below the screen.
constexpr Vector2 kPanelShown{0, -840};
constexpr Vector2 kPanelHidden{0, -1110};
constexpr Vector2 kPanelSize{1080, 240};
constexpr float kButton = 200;
constexpr float kBarButtonX[3] = {-280, 0, 280};
// The level at which each bar position opens.
constexpr int kOpenLevel[3] = {5, 10, 15};
constexpr Color kButtonFace = Color::Hex(0x3A4560);

using SkillIconArray = decltype(SkillArt::SkillIcons());

// The skill icons, painted together on the first look-up of any of them, once a run: the play view shows
// them all, the start and the menu none.
const SkillIconArray& PaintedSkillIcons() {
    struct Icons {
        SkillIconArray sprites;
    };
    return engine::RunCache::Current().Get<Icons>([] { return Icons{SkillArt::SkillIcons()}; }).sprites;
}

std::shared_ptr<engine::Sprite> SkillIcon(int index) {
    return SpriteLibrary::Find("Skill" + std::to_string(index));
}

engine::Transform& AddPanelStrip(engine::Transform& canvas, const std::string& name, Vector2 position) {
    engine::Transform& strip = AddRect(canvas, name, {0.5f, 0.5f}, position, kPanelSize)->transform();
    AddImage(strip, "Back", {0, 0}, {960, 220}, Art::RoundedRect(960, 220, 40), Color::Hex(0x161B27, 0.85f));
    return strip;
}

// A square button for a picture.
engine::Button* AddIconButton(engine::Transform& parent, const std::string& name, Vector2 position) {
    engine::Image* face = AddImage(parent, name, position, {kButton, kButton},
                                   Art::RoundedRect(static_cast<int>(kButton), static_cast<int>(kButton), 36),
                                   kButtonFace, true);
    return face->gameObject().AddComponent<engine::Button>();
}

// A picture button with a caption under the picture, for the panel that comes in during a volley.
void AddCaptionedButton(engine::Transform& panel, const std::string& name, Vector2 position,
                        std::shared_ptr<engine::Sprite> icon, const std::string& caption,
                        std::function<void()> onClick) {
    engine::Button* button = AddIconButton(panel, name, position);
    button->onClick.AddListener(std::move(onClick));
    AddImage(button->transform(), "Image", {0, 12}, {SkillArt::kIconSize, SkillArt::kIconSize},
             std::move(icon), Color::White());
    AddText(button->transform(), "Label", {0, -76}, {190, 44}, 34, caption);
}

// Children in the order ButtonSkill reads them: picture, stock badge, lock overlay. The highlight stands
// behind the button, so its glow frames the button without covering the badge.
ButtonSkill* AddSkillButton(engine::Transform& bar, SkillItem& controller, int position) {
    const Vector2 at{kBarButtonX[position], 0};
    engine::Image* aura =
        AddImage(bar, "AuraButtonSkill" + std::to_string(position), at, {kButton + 40, kButton + 40},
                 SkillArt::Highlight(static_cast<int>(kButton) + 40), kGold);
    aura->gameObject().SetActive(false);
    engine::Button* face = AddIconButton(bar, "ButtonSkill" + std::to_string(position), at);
    engine::Transform& t = face->transform();
    AddImage(t, "Image", {0, 0}, {SkillArt::kIconSize, SkillArt::kIconSize}, SkillIcon(0), Color::White());
    // Inside the button's square, so the lock overlay covers it too.
    engine::Image* badge = AddImage(t, "Number", {62, -62}, {72, 72}, Art::Disc(72), kGold);
    engine::Text* number = AddText(badge->transform(), "textNumber", {0, 0}, {72, 72}, 42);
    number->color = kOutline;
    number->outlineColor = Color::Clear();
    // The lock takes the touches itself, so a locked button is never pressed; it is opaque, so nothing of
    // the skill under it shows.
    engine::Image* lock =
        AddImage(t, "imageBlock", {0, 0}, {kButton, kButton}, SkillArt::LockedSlot(), Color::White(), true);
    lock->gameObject().AddComponent<engine::Button>();
    AddImage(lock->transform(), "Padlock", {0, 22}, {96, 96}, SkillArt::Padlock(), Color::White());
    AddText(lock->transform(), "LevelOpen", {0, -62}, {190, 50}, 34,
            "Lv " + std::to_string(kOpenLevel[position]))
        ->color = kMuted;
    // Added last, so it finds its children when it wakes.
    auto* button = face->gameObject().AddComponent<ButtonSkill>();
    button->textNumber = number;
    button->AuraButtonSkill = &aura->gameObject();
    face->onClick.AddListener([&controller, button] { controller.ClickButtonSkill(*button); });
    return button;
}

engine::GameObject* AddSkillPanel(engine::Transform& canvas, SkillItem& controller) {
    engine::Transform& bar = AddPanelStrip(canvas, "PanelSkill", kPanelShown);
    for (int i = 0; i < 3; ++i)
        controller.arrButtonSkillSupport.push_back(AddSkillButton(bar, controller, i));
    return &bar.gameObject();
}

// Fast-forward and the magnet: both are for balls already in flight, so they share the panel that comes in
// while a volley flies.
engine::GameObject* AddFastForwardPanel(engine::Transform& canvas, SkillItem& controller) {
    engine::Transform& panel = AddPanelStrip(canvas, "PanelFastForward", kPanelHidden);
    SkillItem* c = &controller;
    AddCaptionedButton(panel, "ButtonFastForward", {-150, 0}, SkillArt::FastForward(), "x5",
                       [c] { c->Fast_Forward(); });
    AddCaptionedButton(panel, "ButtonMagnet", {150, 0}, SkillArt::Magnet(), "Recall",
                       [c] { c->ClickBttnMagnet(); });
    return &panel.gameObject();
}

// One offer: the skill's picture, the uses it gives and its price; the whole card is the buy button.
void AddOffer(engine::Transform& card, PanelShopSkillSupport& shop, int offer) {
    PanelShopSkillSupport* s = &shop;
    engine::GameObject* button =
        AddButton(card, "ButtonBuySkill" + std::to_string(offer), {-260.f + 260 * offer, -260}, "", kBlue,
                  [s, offer] { s->BuyItemSupport(offer); }, {240, 400});
    engine::Transform& t = button->transform();
    engine::Image* picture =
        AddImage(t, "Image", {0, 95}, {SkillArt::kIconSize, SkillArt::kIconSize}, nullptr, Color::White());
    picture->preserveAspect = true;
    shop.arrImageItemSupportX[offer] = picture;
    AddText(t, "Count", {0, -30}, {220, 70}, 56,
            "x" + std::to_string(PanelShopSkillSupport::kNumberItemBuy[offer]));
    engine::Image* price =
        AddImage(t, "Price", {0, -135}, {210, 80}, Art::RoundedRect(210, 80, 40), Color::Hex(0x0D1018, 0.5f));
    AddImage(price->transform(), "Coin", {-62, 0}, {50, 50}, MenuArt::Coin(), Color::White());
    shop.arrTextCoinX[offer] = AddText(price->transform(), "textCoin", {24, 0}, {130, 70}, 44, "0");
}

void AddShop(engine::Transform& canvas, GameLevel& level) {
    engine::Transform& card = AddPanel(canvas, "panelShopItemSupport", level.panelShopItemSupport, 1080);
    auto* shop = level.panelShopItemSupport->AddComponent<PanelShopSkillSupport>();
    engine::Image* top = AddImage(card, "imageItemSupportTop", {0, 330},
                                  {SkillArt::kIconSize, SkillArt::kIconSize}, nullptr, Color::White());
    top->transform().SetLocalScale({1.4f, 1.4f, 1});
    shop->imageItemSupportTop = top;
    // Three lines of 40 hold the longest description.
    shop->textDescriptionTop = AddText(card, "textDescriptionTop", {0, 135}, {760, 190}, 40);
    for (int offer = 0; offer < 3; ++offer) AddOffer(card, *shop, offer);
    GameLevel* c = &level;
    AddButton(card, "ButtonCloseShopSkill", {350, 460}, "X", kGrey, [c] { c->CancelShopItemSupport(); },
              {100, 100});
}

// The balance as the shop shows it: over the header's coins, above the shop's backdrop, and kept up to date
// by every change of the balance.
void AddCoinCounter(engine::Transform& canvas, GameLevel& level) {
    // Right of the header's last star, which it would hide otherwise.
    engine::Image* counter =
        AddImage(canvas, "imageCoinAll", {405, 890}, {220, 90}, Art::RoundedRect(220, 90, 45), kPanel, true);
    AddImage(counter->transform(), "Coin", {-65, 0}, {60, 60}, MenuArt::Coin(), Color::White());
    level.textCoinAll =
        AddText(counter->transform(), "textCoinAll", {30, 0}, {140, 70}, 44, std::to_string(GameLevel::coin));
    level.imageCoinAll = &counter->gameObject();
    counter->gameObject().SetActive(false);
}

// White sparks flying out past the button's edge, where the bar's face does not hide them.
engine::GameObject* BuildEffClickSkill(engine::Transform* parent) {
    engine::ParticleSystem* sparks = NewPooledBurst(parent, "EffClickSkill", Color::Hex(0xFFF59D), 14);
    sparks->startLifetime = {0.3f, 0.45f};
    sparks->startSpeed = {4, 6};
    sparks->startSize = {0.15f, 0.25f};
    sparks->endSizeMultiplier = 0.3f;
    return &sparks->gameObject();
}

}  // namespace

void RegisterSkillBarTemplates() {
    for (std::size_t i = 0; i < std::tuple_size_v<SkillIconArray>; ++i)
        SpriteLibrary::RegisterPainted("Skill" + std::to_string(i), [i] { return PaintedSkillIcons()[i]; });
    engine::Resources::RegisterTemplate(kTemplateEffClickSkill, BuildEffClickSkill);
}

SkillItem& AddSkillBarScreen(engine::Transform& canvas, GameLevel& level) {
    auto* controller = engine::NewGameObject("SkillItem", &canvas)->AddComponent<SkillItem>();
    for (int i = 0; i < 7; ++i) controller->arrSpriteSkillSupport.push_back(SkillIcon(i));
    controller->skill = AddSkillPanel(canvas, *controller);
    controller->ButtonSupport = AddFastForwardPanel(canvas, *controller);
    AddShop(canvas, level);
    AddCoinCounter(canvas, level);
    return *controller;
}

}  // namespace tarrow
