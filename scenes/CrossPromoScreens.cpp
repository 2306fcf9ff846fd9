/*
 * Lays out the menu's row of other games and its two dialogs, and wires their buttons to the
 * components that do the work. The row is a hidden scroll view, filled at run time with buttons
 * made from a registered template. The generator and OtherApp sit on a separate active object and
 * reach the view through the generator's fields. Each dialog button calls a method of the one
 * DialogManager.
 */
#include "scenes/CrossPromoScreens.h"

#include "crosspromo/ButtonGameOtherApp.h"
#include "crosspromo/DialogManager.h"
#include "crosspromo/GeneratorOtherApps.h"
#include "crosspromo/OtherApp.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/Art.h"
#include "scenes/RowLayout.h"
#include "scenes/Widgets.h"

namespace tarrow {
namespace {

using engine::Color;
using engine::Vector2;
using namespace Widgets;

constexpr float kAppSize = 120;
constexpr Vector2 kRowSize{1000, 200};
constexpr float kNameWidth = 210;

// One game of the row: its picture (grey until the cache answers) over its name.
engine::GameObject* BuildButtonOtherApp(engine::Transform* parent) {
    engine::GameObject* button = engine::NewGameObject<engine::RectTransform>("ButtonOtherApp", parent);
    engine::RectTransform::Of(*button)->SetSizeDelta({kAppSize, kAppSize});
    engine::RectTransform::Of(*button)->SetAnchoredPosition({0, 22});  // the name goes under it
    auto* picture = button->AddComponent<engine::Image>();
    picture->sprite = Art::RoundedRect(200, 200, 36);
    picture->color = kGrey;
    auto* app = button->AddComponent<ButtonGameOtherApp>();
    // The listener keeps a plain pointer, which holds because the button and the component it
    // calls live on the same object.
    button->AddComponent<engine::Button>()->onClick.AddListener([app] { app->Onclick(); });
    // The text is centred 84 below the picture's middle and is 40 high. With the button raised by
    // 22, picture and name together reach from 82 above the row's middle to 82 below it, inside
    // the viewport's 90 either way.
    AddText(button->transform(), "Name", {0, -kAppSize / 2 - 24}, {kNameWidth, 40}, 22)->color = kMuted;
    return button;
}

}  // namespace

void RegisterCrossPromoTemplates() {
    engine::Resources::RegisterTemplate(kButtonOtherAppTemplate, BuildButtonOtherApp);
}

GeneratorOtherApps& AddOtherAppsRow(engine::Transform& canvas, Vector2 position) {
    engine::Image* view = AddImage(canvas, "ScroviewGeneratorOtherApp", position, kRowSize,
                                   Art::RoundedRect(1000, 330, 40), Color::Hex(0x161B27), true);
    engine::RectTransform* viewport =
        AddRect(view->transform(), "Viewport", {0.5f, 0.5f}, {0, 0}, {kRowSize.x - 40, kRowSize.y - 20});
    // Cuts off the buttons that scroll past the viewport, which is 960 by 180 after the margins.
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    // Starts with no width, as it has no buttons yet. Anchor and pivot both lie on the left edge,
    // so widening the row extends it to the right and the first button stays in place.
    engine::RectTransform* row = AddRect(*viewport, "GeneratorOtherApp", {0, 0.5f}, {0, 0}, {0, kRowSize.y - 20});
    row->SetPivot({0, 0.5f});
    // Set again after the pivot change so that the row's left edge is exactly on the viewport's.
    row->SetAnchoredPosition({0, 0});
    // 210 - 120 + 20 gives a gap of 110 between pictures. Their centres are then 230 apart, which
    // leaves 20 between names 210 wide.
    row->gameObject().AddComponent<RowLayout>()->spacing = kNameWidth - kAppSize + 20;  // names stay apart
    auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = row;
    scroll->viewport = viewport;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    view->gameObject().SetActive(false);

    // The builder and the service stand outside the hidden view so that they run while it is hidden.
    engine::GameObject* service = engine::NewGameObject("OtherApp", &canvas);
    auto* generator = service->AddComponent<GeneratorOtherApps>();
    generator->ScroviewGeneratorOtherApp = &view->gameObject();
    generator->GeneratorOtherApp = &row->gameObject();
    // Only the path is stored, so RegisterCrossPromoTemplates has to run before the generator asks
    // for a button.
    generator->ButtonOtherApp = kButtonOtherAppTemplate;
    // Added last, when the generator beside it already has all its fields.
    service->AddComponent<OtherApp>();
    return *generator;
}

DialogManager& AddPromoDialogs(engine::Transform& canvas) {
    engine::GameObject* holder = engine::NewGameObject("DialogManager", &canvas);
    // Made before the panels, because they are stored in its fields and the button callbacks
    // capture its pointer. The manager must therefore live as long as the buttons do.
    auto* manager = holder->AddComponent<DialogManager>();

    engine::Transform& update = AddPanel(canvas, "dialogPBM", manager->dialogPBM, 620);
    AddText(update, "Title", {0, 220}, {760, 90}, 60, "New version");
    manager->textDialogPBM = AddText(update, "textDialogPBM", {0, 40}, {760, 220}, 40);
    AddButton(update, "ButtonUpdatePBM", {-190, -210}, "UPDATE", kGreen, [manager] { manager->UpdatePBM(); });
    AddButton(update, "ButtonCancelPBM", {190, -210}, "LATER", kGrey, [manager] { manager->CancelPBM(); });

    engine::Transform& promo = AddPanel(canvas, "dialogAds", manager->dialogAds, 820);
    // Both sizes must be set before the picture is added, since its rectangle is taken from them.
    manager->widthCanvas = 760;
    manager->heightCanvas = 560;
    engine::Image* picture = AddImage(promo, "imageDialogAds", {0, 70}, {manager->widthCanvas, manager->heightCanvas},
                                      nullptr, Color::White(), true);
    // The picture itself is a button too and does the same as PLAY.
    picture->gameObject().AddComponent<engine::Button>()->onClick.AddListener([manager] { manager->OpenUrlAds(); });
    manager->imageDialogAds = picture;
    AddButton(promo, "ButtonOpenAds", {-190, -320}, "PLAY", kGreen, [manager] { manager->OpenUrlAds(); });
    AddButton(promo, "ButtonCancelAds", {190, -320}, "CLOSE", kGrey, [manager] { manager->CancelAds(); });
    return *manager;
}

}  // namespace tarrow
