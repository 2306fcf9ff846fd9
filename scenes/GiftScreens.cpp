/*
 * Builds the gift boxes on the map, the panel that presents an opened one, and the three-page
 * rating prompt, and connects their buttons to the game. AddGiftBox registers each box with the
 * map and AddGiftAndRatePanels creates the gift panel; WireGiftBoxes joins the two, so it must run
 * after both. The panel buttons keep plain pointers to the level or the prompt, which must outlive
 * them.
 */
#include "scenes/GiftScreens.h"

#include "level_play/GameLevel.h"
#include "level_play/GiftBox.h"
#include "level_play/RateGame.h"
#include "meta/GameMap.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/loop/RunCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/GiftArt.h"
#include "scenes/MapArt.h"
#include "scenes/Tweens.h"
#include "scenes/Widgets.h"

#include <string>

namespace tarrow {
namespace {

using engine::Color;
using engine::Vector2;
using namespace Widgets;

constexpr Vector2 kBoxSize{220, 220};
// The opened box stands larger on the panel than on the map.
constexpr float kOnPanel = 1.6f;

// The pages of a card share one place and size, so they would cover each other if more than one
// were shown.
engine::Transform& AddPage(engine::Transform& card, const std::string& name, bool shown) {
    engine::Transform& page = *AddRect(card, name, {0.5f, 0.5f}, {0, 0}, {860, 900});
    page.gameObject().SetActive(shown);
    return page;
}

// The text's rectangle is one and a half times the font size high: 60 for the default 40.
void AddLine(engine::Transform& page, const std::string& name, float y, const std::string& text,
             float size = 40) {
    AddText(page, name, {0, y}, {800, size * 1.5f}, size, text)->color = kMuted;
}

}  // namespace

void AddGiftBox(engine::Transform& map, GameMap& gameMap, int set, Vector2 position) {
    // The root image has no sprite and a clear colour, so it shows nothing itself; it gives the
    // box its 220 by 220 area and carries the animation, the GiftBox and the button.
    engine::Image* root =
        AddImage(map, "GiftBox" + std::to_string(set), position, kBoxSize, nullptr, Color::Clear(), true);
    engine::GameObject& object = root->gameObject();
    engine::Image* glow =
        AddImage(root->transform(), "Glow", {0, 20}, {300, 300}, GiftArt::Glow(), Color::White());
    glow->color.a = 0;  // lit by the opening
    // Added after the glow so that the box is drawn in front of it. The child names here must
    // spell the paths Box/Body, Box/Lid and Glow, by which the clips and skins find their parts.
    engine::Transform& box = *AddRect(root->transform(), GiftArt::kBox, {0.5f, 0.5f}, {0, -20}, {210, 190});
    AddImage(box, "Body", {0, -30}, {180, 130}, nullptr, Color::White());
    AddImage(box, "Lid", {0, 45}, {210, 110}, nullptr, Color::White());

    auto* skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::MadeOnceARun<GiftArt::Skeleton>());
    // Body and lid start without sprites; this turns the attachment names of the chosen skin into
    // pictures. A part without an Image is passed over.
    skeleton->showAttachment = [](engine::Transform& part, const std::string& attachment) {
        if (auto* image = part.gameObject().GetComponent<engine::Image>())
            image->sprite = GiftArt::Attachment(attachment);
    };
    // Lets the clips' alpha curves for the glow reach its image colour, which starts at alpha 0.
    skeleton->BindColor(GiftArt::kGlow, Tweens::ColorOf(*glow));
    auto* gift = object.AddComponent<GiftBox>();
    gift->indexPlayShow = set;
    gift->skill_Character = GiftArt::SkinOf(set);
    // Copied in the order of kAnimations: rest, wiggle, open, opened. GiftBox tells them apart by
    // index.
    for (int i = 0; i < 4; ++i) gift->arrAnim[i] = GiftArt::kAnimations[i];
    object.AddComponent<engine::Button>()->onClick.AddListener([gift] { gift->ClickButton(); });
    object.SetActive(false);  // shown by the map once its gift is earned
    gameMap.arrGiftBox.emplace_back(gift);
}

void WireGiftBoxes(GameMap& map, const GameLevel& level) {
    // Without the gift panel there is nothing to link, and the boxes stay as they were. If the
    // panel has no caption under that path, the boxes get a null textGift but still get the panel.
    if (!level.panelGiftBox) return;
    engine::Transform* caption = level.panelGiftBox->transform().Find("Card/textGift");
    for (const auto& box : map.arrGiftBox) {
        if (!box) continue;
        box->panelShowCharacter = level.panelGiftBox;
        box->textGift = caption ? caption->gameObject().GetComponent<engine::Text>() : nullptr;
    }
}

void AddGiftAndRatePanels(engine::Transform& canvas, GameLevel& level) {
    GameLevel* c = &level;
    // The gift panel: its card's first child holds the opened box.
    engine::Transform& gift = AddPanel(canvas, "panelGiftBox", level.panelGiftBox, 1000);
    // At 1.6 times its size the 220-pixel holder covers 352 pixels, from y = -146 to 206, which
    // keeps it clear of the caption below and the title above.
    AddRect(gift, "BoxHolder", {0.5f, 0.5f}, {0, 30}, kBoxSize)->SetLocalScale(Tweens::Uniform(kOnPanel));
    AddText(gift, "TitleGift", {0, 410}, {760, 110}, 80, "A gift!")->color = kGold;
    // Starts empty. WireGiftBoxes finds this text by its name and hands it to the boxes, so a new
    // name must be changed there too.
    AddText(gift, "textGift", {0, -215}, {800, 70}, 48, "");
    AddButton(gift, "ButtonShopGift", {0, -370}, "TO THE SHOP", kGreen, [c] { c->ShowShopMenu(); },
              {460, 130});
    AddButton(gift, "ButtonCloseGift", {350, 420}, "X", kGrey, [c] { c->CancelPanelGiftBox(); }, {100, 100});

    engine::Transform& rate = AddPanel(canvas, "panelRate", level.panelRate, 900);
    // Added before the pages because their buttons capture it. It sits on the panel itself, not on
    // a page, so hiding a page leaves it active.
    auto* prompt = level.panelRate->AddComponent<RateGame>();
    engine::Transform& ask = AddPage(rate, "imageRate", true);
    AddText(ask, "TitleRate", {0, 330}, {760, 100}, 72, "Enjoying Tarrow?")->color = kGold;
    // The five stars stand 120 apart, from x = -240 to 240, centred on the card. They are plain
    // images without a click handler.
    for (int i = 0; i < 5; ++i)
        AddImage(ask, "StarRate" + std::to_string(i + 1), {-240.f + 120 * i, 170}, {110, 110},
                 MapArt::StarSmall(), Color::White());
    AddLine(ask, "LineRate", 20, "Tell us how you like the game.");
    AddButton(ask, "ButtonYesRate", {0, -150}, "YES!", kGreen, [prompt] { prompt->Yes_Rate(); }, {460, 130});
    AddButton(ask, "ButtonNotReadyRate", {0, -310}, "NOT REALLY", kGrey,
              [prompt] { prompt->NotReady_Rate(); }, {460, 120});
    engine::Transform& yes = AddPage(rate, "imageYes", false);
    AddText(yes, "TitleYes", {0, 300}, {760, 100}, 72, "Thank you!")->color = kGold;
    AddLine(yes, "LineYes1", 140, "Would you rate Tarrow");
    AddLine(yes, "LineYes2", 80, "in the store?");
    AddButton(yes, "ButtonOkSure", {0, -120}, "OK, SURE", kGreen, [prompt] { prompt->Ok_sure(); },
              {460, 130});
    AddButton(yes, "ButtonNoThank", {0, -290}, "NO, THANKS", kGrey, [prompt] { prompt->No_thank(); },
              {460, 120});
    engine::Transform& notReady = AddPage(rate, "imageNotReady", false);
    AddText(notReady, "TitleNotReady", {0, 300}, {760, 100}, 64, "Thanks for telling us")->color = kGold;
    AddLine(notReady, "LineNotReady1", 140, "We keep making Tarrow better,");
    AddLine(notReady, "LineNotReady2", 80, "level by level.");
    // Closes through the same call as NO, THANKS on the page before.
    AddButton(notReady, "ButtonCloseRate", {0, -200}, "OK", kBlue, [prompt] { prompt->No_thank(); },
              {460, 130});
    // The prompt needs all three pages to switch between them, so a page added above must be
    // handed over here as well.
    prompt->imageRate = &ask.gameObject();
    prompt->imageYes = &yes.gameObject();
    prompt->imageNotReady = &notReady.gameObject();
}

}  // namespace tarrow
