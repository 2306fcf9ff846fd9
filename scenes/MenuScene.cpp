/*
 * Puts together the menu scene: managers and camera first, then one canvas with the menu's face,
 * the row of other apps, the shop and the promotion dialogs, in the order in which they lie over
 * each other. GameMenu receives the pointers to what it shows and hides and answers the main
 * buttons, while Scrollview does the same for the shop's list of sets and its ball panels. The
 * number of sets comes from LevelController's data, and both the face and the shop ask SetCount,
 * so their indices agree. Panels and cards that start hidden are switched off as soon as they are
 * built.
 */
#include "scenes/MenuScene.h"

#include "core/LevelController.h"
#include "meta/CameraController.h"
#include "meta/GameMenu.h"
#include "meta/ImagePlayer.h"
#include "meta/PanelImageWeapon.h"
#include "meta/ParamImagePlay.h"
#include "meta/Scrollview.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/Art.h"
#include "scenes/CrossPromoScreens.h"
#include "scenes/MenuArt.h"
#include "scenes/PersistentManagers.h"
#include "scenes/Widgets.h"

#include <array>
#include <string>

namespace tarrow {
namespace {

using engine::Color;
using engine::NewGameObject;
using engine::Vector2;
using namespace Widgets;

// The number of sets is an upper limit, and also the fallback when there is no data; the number of
// ball panels is fixed.
constexpr int kSetButtons = 3, kBallPanels = 4;
// The sets in the list are 300 wide, so this leaves 40 between neighbours.
constexpr float kSetSpacing = 340;
constexpr float kBallScale = 3;  // balls are 30 UI units by their bounds; shown three times that

// With no LevelController or an empty list the layout still gets three sets. Otherwise the count
// is capped at three: two sets in the data give 2, five give 3.
int SetCount() {
    const LevelController* data = LevelController::Instance();
    const int sets = data ? static_cast<int>(data->data.listParamPlay.size()) : 0;
    return sets > 0 ? std::min(sets, kSetButtons) : kSetButtons;
}

using SetArt = std::array<std::shared_ptr<engine::Sprite>, 2>;

// A set's pictures (open and locked), painted at their first draw: the menu shows the chosen set only, and
// the shop, closed at first, the others.
SetArt WhenShown(SetArt (*art)(int), int set) {
    // The lambdas hold the function pointer and the set by value, so they can run long after this
    // call. Asking for either look makes MenuArt paint the set's pair, and its cache spares the
    // second look a new painting.
    return {engine::Sprite::Painted([art, set] { return art(set)[0]; }),
            engine::Sprite::Painted([art, set] { return art(set)[1]; })};
}

// A picture that takes a press.
engine::Image* AddPressable(engine::Transform& parent, const std::string& name, Vector2 position, Vector2 size,
                            std::shared_ptr<engine::Sprite> sprite, std::function<void()> onClick) {
    engine::Image* image = AddImage(parent, name, position, size, std::move(sprite), Color::White(), true);
    image->gameObject().AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    return image;
}

// Returns the number's text and not the counter, since the number is what the owner updates; it
// reads "0" until then.
engine::Text* AddCoinCounter(engine::Transform& parent, const std::string& name, Vector2 position) {
    engine::Image* back = AddImage(parent, name, position, {300, 90}, Art::RoundedRect(300, 90, 45),
                                   Color::Hex(0x161B27));
    AddImage(back->transform(), "Coin", {-105, 0}, {64, 64}, MenuArt::Coin(), Color::White());
    engine::Text* count = AddText(back->transform(), "textCoin", {35, 0}, {200, 80}, 48, "0");
    count->color = kGold;
    return count;
}

// The menu's face: title, coins, the chosen set with its ball, the shop and play buttons, the policy link.
void AddMenuFace(engine::Transform& canvas, GameMenu& menu) {
    AddText(canvas, "Title", {0, 760}, {900, 180}, 140, "Tarrow");
    menu.textCoinMenu = AddCoinCounter(canvas, "CoinMenu", {360, 900});
    AddText(canvas, "LabelChosen", {0, 560}, {800, 70}, 44, "YOUR GUN")->color = kMuted;
    GameMenu* m = &menu;
    // The cards are stacked on one spot, one for each set, and stored in set order, so the index
    // in arrBttnPlayShowShop is the set's number. They use the open look alone.
    for (int i = 0; i < SetCount(); ++i) {
        engine::Image* card = AddPressable(canvas, "ButtonShowShop", {0, 220}, {560, 560},
                                           WhenShown(MenuArt::SetCard, i)[0], [m] { m->ShowShopPlay(); });
        AddImage(card->transform(), "Gun", {0, 0}, {400, 400}, WhenShown(MenuArt::SetGun, i)[0], Color::White());
        const LevelController* data = LevelController::Instance();
        // SetCount can give three when the data holds no sets, so the name is read only when the
        // entry exists.
        const std::string name = data && i < static_cast<int>(data->data.listParamPlay.size())
                                     ? data->data.listParamPlay[i].name
                                     : "";
        AddText(card->transform(), "Name", {0, -330}, {560, 80}, 56, name);
        menu.arrBttnPlayShowShop.push_back(&card->gameObject());
        card->gameObject().SetActive(false);  // the menu shows the chosen set's card when it starts
    }
    // The chosen ball stands on the set's card, where GetAnchorePosition puts it from this holder.
    engine::RectTransform* holder = AddRect(canvas, "ChosenBall", {0.5f, 0.5f}, {0, 520}, {0, 0});
    menu.imageWeapon = AddImage(*holder, "imageWeapon", {-87.2f, -411.9f}, {30, 30}, nullptr, Color::White());
    menu.imageWeapon->transform().SetLocalScale({kBallScale, kBallScale, 1});
    menu.imageWeapon->gameObject().SetActive(false);  // until the menu puts the chosen ball in
    AddButton(canvas, "ButtonShop", {0, -280}, "SHOP", kBlue, [m] { m->ShowShopPlay(); }, {420, 130});
    AddButton(canvas, "ButtonPlay", {0, -520}, "PLAY", kGreen, [m] { m->PlayGame(); }, {560, 180});
    // A button with a fully transparent face, so it looks like a line of text but still takes a
    // press over 420 by 80 units.
    engine::GameObject* policy =
        AddButton(canvas, "ButtonPolicy", {0, -860}, "Privacy policy", Color::Hex(0x000000, 0), [m] { m->OpenPolicy(); },
                  {420, 80});
    policy->GetComponentInChildren<engine::Text>(true)->fontSize = 34;
}

// A ball panel: background, then the ball, the buy button with its price and the select button, in the
// child order the panel reads them by; damage and percent under the ball.
PanelImageWeapon* AddBallPanel(engine::Transform& row, int index, Scrollview& list) {
    const std::string n = std::to_string(index);
    // Four panels 190 wide at a step of 205 stand at -307.5, -102.5, 102.5 and 307.5, centred on
    // the row with gaps of 15. They start with the empty background.
    engine::Image* back = AddImage(row, "PanelWeapon" + n, {-307.5f + 205 * index, 0}, {190, 330},
                                   MenuArt::BallPanel()[1], Color::White());
    auto* panel = back->gameObject().AddComponent<PanelImageWeapon>();
    panel->index = index;
    Scrollview* l = &list;
    // Child 0 of the panel, followed by the buy button as child 1 and the select button as child
    // 2. Anything new has to be added after these three.
    AddImage(back->transform(), "imageWeapon", {0, 78}, {30, 30}, nullptr, Color::White())
        ->transform()
        .SetLocalScale({kBallScale, kBallScale, 1});
    // Built with no caption: its own text becomes the price, moved to the right and narrowed below
    // to leave room for the coin. The coin is a child of the button, so it does not disturb the
    // panel's child order.
    engine::GameObject* buy = AddButton(back->transform(), "ButtonBuy" + n, {0, -115}, "", kGold,
                                        [l, panel] { l->BuyWeapon(*panel); }, {170, 80});
    engine::RectTransform* price = engine::RectTransform::Of(buy->GetComponentInChildren<engine::Text>(true)->gameObject());
    price->SetAnchoredPosition({18, 0});
    price->SetSizeDelta({120, 70});
    price->gameObject().GetComponent<engine::Text>()->fontSize = 40;
    AddImage(buy->transform(), "Coin", {-52, 0}, {44, 44}, MenuArt::Coin(), Color::White());
    // Stands on the same spot as the buy button, so there is room for one of the two at a time.
    AddPressable(back->transform(), "ButtonSelect" + n, {0, -115}, {90, 90}, MenuArt::SelectMark()[1],
                 [l, panel] { l->ClickBttnSelect(*panel); });
    panel->textDamage = AddText(back->transform(), "textDamage", {-45, -42}, {90, 50}, 38);
    panel->textPercent = AddText(back->transform(), "textPercent", {45, -42}, {90, 50}, 38);
    // The captions are children of the numbers, so they move and hide together with them.
    AddText(panel->textDamage->transform(), "LabelDamage", {0, 34}, {90, 30}, 22, "DMG")->color = kMuted;
    AddText(panel->textPercent->transform(), "LabelPercent", {0, 34}, {90, 30}, 22, "LUCK")->color = kMuted;
    return panel;
}

// The set information pop-up over the ball panels: name, chosen ball, damage and percent, three skills.
ParamImagePlay* AddSetInfo(engine::Transform& card) {
    // Sized to cover the ball panels and nothing else: it spans y from -262 to 218 on the card,
    // between the set list, which ends at 220, and the choose button, which starts at -265.
    engine::Image* back = AddImage(card, "prImgPlay", {0, -22}, {820, 480}, Art::RoundedRect(820, 480, 40),
                                   Color::Hex(0x1B2130), true);
    auto* info = back->gameObject().AddComponent<ParamImagePlay>();
    info->textName = AddText(back->transform(), "textName", {0, 195}, {760, 70}, 56);
    info->imageWeaponSelect = AddImage(back->transform(), "imageWeaponSelect", {-300, 100}, {30, 30}, nullptr,
                                       Color::White());
    info->imageWeaponSelect->transform().SetLocalScale({kBallScale, kBallScale, 1});
    AddText(back->transform(), "LabelDamage", {-120, 135}, {200, 36}, 28, "DAMAGE")->color = kMuted;
    info->textDamage = AddText(back->transform(), "textDamage", {-120, 85}, {200, 56}, 48);
    AddText(back->transform(), "LabelPercent", {120, 135}, {200, 36}, 28, "LUCK %")->color = kMuted;
    info->textPercent = AddText(back->transform(), "textPercent", {120, 85}, {200, 56}, 48);
    for (int k = 0; k < 3; ++k) {
        // The rows stand at y = 5, -93 and -191, a step of 98 for texts 96 high. Picture k and
        // text k are pushed in the same pass, so one index serves both lists.
        const float y = 5 - 98.f * k;
        info->arrImageSupport.push_back(
            AddImage(back->transform(), "ImageSupport" + std::to_string(k), {-320, y}, {84, 84}, nullptr, Color::White()));
        engine::Text* text = AddText(back->transform(), "TextSupport" + std::to_string(k), {60, y}, {620, 96}, 27);
        text->bold = false;
        info->arrTextDescriptionSupport.push_back(text);
    }
    back->gameObject().SetActive(false);
    return info;
}

// The list of sets: a masked viewport with the centre marker, and the content the sets stand in. The list's
// manager sits on the viewport, at the centre, and hears the viewport's drags.
Scrollview& AddSetList(engine::Transform& card) {
    // The image is fully transparent but takes presses, which lets a drag start in the gaps
    // between sets as well.
    engine::Image* view = AddImage(card, "ScrollviewPlay", {0, 420}, {840, 400}, nullptr, Color::Hex(0, 0), true);
    Scrollview& list = *view->gameObject().AddComponent<Scrollview>();
    view->gameObject().AddComponent<engine::RectMask2D>();
    // Hangs under the viewport and not the content, so it marks the middle while the sets move
    // past it.
    list.centerObject = AddRect(view->transform(), "centerObject", {0.5f, 0.5f}, {0, 0}, {10, 10});
    // A point without size that the sets hang from. Set i stands at 340 * i, so content at x = 0
    // has set 0 in the middle and content at x = -340 has set 1 there.
    engine::RectTransform* content = AddRect(view->transform(), "Content", {0.5f, 0.5f}, {0, 0}, {0, 0});
    list.panel = content;
    auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = content;
    // The list moves sideways only, stops when the finger lets go and has no limits of its own, so
    // Scrollview is left to decide where it comes to rest.
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    Scrollview* l = &list;
    for (int i = 0; i < SetCount(); ++i) {
        // Inside the loop, card is the pair of pictures and hides the parameter of the same name.
        const SetArt card = WhenShown(MenuArt::SetCard, i), gun = WhenShown(MenuArt::SetGun, i);
        engine::Image* face = AddImage(*content, "ImagePlay" + std::to_string(i), {kSetSpacing * i, 0}, {300, 300},
                                       card[0], Color::White(), true);
        AddImage(face->transform(), "Gun", {0, 0}, {220, 220}, gun[0], Color::White());
        auto* set = face->gameObject().AddComponent<ImagePlayer>();
        set->index = i;
        // Both looks, open first, go to the set's component; the images above start with the open
        // one.
        set->arrSpriteImage = card;
        set->arrSpriteImageChild = gun;
        face->gameObject().AddComponent<engine::Button>()->onClick.AddListener([l, set] { l->ClickImagePlay(*set); });
        // Pushed in the order of the index, so bttn[i] is the set whose index is i.
        list.bttn.push_back(set);
    }
    return list;
}

void AddShop(engine::Transform& canvas, GameMenu& menu) {
    // AddPanel fills this reference in, and the card it returns is what the shop's contents are
    // placed on.
    engine::Ref<engine::GameObject> shop;
    engine::Transform& card = AddPanel(canvas, "panelShopPlay", shop, 1560);
    menu.panelShopPlay = shop;
    AddText(card, "TitleShop", {0, 700}, {560, 100}, 72, "GUN SHOP");
    GameMenu* m = &menu;
    AddButton(card, "ButtonCancelShop", {370, 700}, "X", kGrey, [m] { m->CancelShopPlay(); }, {100, 100});
    // The list comes before the ball panels because their buttons call into it.
    Scrollview* list = &AddSetList(card);
    engine::RectTransform* row = AddRect(card, "PanelsWeapon", {0.5f, 0.5f}, {0, -20}, {840, 330});
    for (int i = 0; i < kBallPanels; ++i) list->arrPanelWeapon.push_back(AddBallPanel(*row, i, *list));
    list->arrSpritePanelWeapon = MenuArt::BallPanel();
    list->arrSpriteButtonSelect = MenuArt::SelectMark();
    list->buttonSelectPlay = AddButton(card, "ButtonSelectPlay", {0, -330}, "CHOOSE", kGreen,
                                       [list] { list->ClickSelectPlay(); }, {420, 130});
    AddText(card, "LabelHint", {0, -520}, {800, 120}, 32,
            "Drag the sets sideways. Press a set to see its skills.")
        ->color = kMuted;
    // Added to the card last, so the pop-up lies over the ball panels it covers.
    list->prImgPlay = AddSetInfo(card);
    // Over the shop, so the balance shows while the player buys.
    engine::Image* coins = AddImage(canvas, "imageCoin", {0, 0}, {0, 0}, nullptr, Color::Hex(0, 0));
    menu.textCoin = AddCoinCounter(coins->transform(), "CoinShop", {360, 900});
    menu.imageCoin = &coins->gameObject();
    coins->gameObject().SetActive(false);
}

}  // namespace

void BuildMenuScene(engine::Scene&) {
    // The managers come first, before SetCount and the set names look for LevelController's data.
    AddPersistentManagers();
    AddMainCamera(Color::Hex(0x1E2433))->gameObject().AddComponent<CameraController>();  // the backdrop fills a narrow screen's width

    engine::GameObject* canvas = NewGameObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Passes presses and drags on to the buttons and the list; without it the canvas would be
    // drawn but would not respond.
    NewGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    auto* menu = NewGameObject("GameMenu")->AddComponent<GameMenu>();
    AddMenuFace(canvas->transform(), *menu);
    AddOtherAppsRow(canvas->transform(), {0, -715});
    AddShop(canvas->transform(), *menu);
    // Comes last, so the dialogs lie over the menu and the shop.
    AddPromoDialogs(canvas->transform());
}

}  // namespace tarrow
