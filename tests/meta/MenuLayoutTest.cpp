// The menu and the shop at the two phone sizes: every control and label inside the screen, and none of
// the shown ones on top of another of the same screen.
#include "core/LevelController.h"
#include "crosspromo/DialogManager.h"
#include "crosspromo/GeneratorOtherApps.h"
#include "meta/MenuFixture.h"
#include "platform/math/Rect.h"
#include "platform/render/Screen.h"

using namespace tarrow;

namespace {

struct Box {
    std::string name;
    float x0, y0, x1, y1;
};

Box ScreenBox(const engine::GameObject& object) {
    engine::Vector2 c[4];
    engine::RectTransform::Of(object)->GetWorldCorners(c);
    return {object.name, std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
            std::max(c[0].y, c[2].y)};
}

// The shown children of `parent` that take room on the screen (a holder of no size takes none).
std::vector<Box> ShownChildren(const engine::Transform& parent) {
    std::vector<Box> boxes;
    for (int i = 0; i < parent.childCount(); ++i) {
        const engine::GameObject& child = parent.GetChild(i)->gameObject();
        if (!child.activeInHierarchy() || !engine::RectTransform::Of(child)) continue;
        Box box = ScreenBox(child);
        if (box.x1 - box.x0 > 0.5f && box.y1 - box.y0 > 0.5f) boxes.push_back(box);
    }
    return boxes;
}

void ExpectApart(const std::vector<Box>& boxes, const std::string& where) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            // Boxes that only touch may cross by a rounding error at scales such as 607/540.
            constexpr float kTouch = 0.01f;
            const bool overlap = a.x0 + kTouch < b.x1 && b.x0 + kTouch < a.x1 && a.y0 + kTouch < b.y1 &&
                                 b.y0 + kTouch < a.y1;
            EXPECT_FALSE(overlap) << where << ": " << a.name << " overlaps " << b.name;
        }
}

void ExpectOnScreen(const std::vector<Box>& boxes, const std::string& where) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (const Box& b : boxes)
        EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= w && b.y1 <= h) << where << ": " << b.name << " leaves the screen";
}

class MenuLayoutTest : public MenuFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MenuLayoutTest, NothingShownOverlapsAndEverythingIsOnTheScreen) {
    engine.reset();
    engine::EngineOptions options = Options();
    options.display.width = GetParam().first;
    options.display.height = GetParam().second;
    engine = std::make_unique<engine::Engine>(options);
    engine::PlayerPrefs::SetInt("Coin", 120);
    OpenMenu();
    // The row of other games shown, full: more games than fit scroll inside it.
    LevelController::Instance()->listApp.assign(5, {"Tarrow Bubbles", "https://example.com", ""});
    GeneratorOtherApps::Instance()->Generate();
    Seconds(1);
    const engine::Transform& canvas = Shown("ButtonPlay")->transform().parent()->gameObject().transform();
    std::vector<Box> face = ShownChildren(canvas);
    ExpectApart(face, "menu");
    ExpectOnScreen(face, "menu");
    const engine::GameObject* row = GeneratorOtherApps::Instance()->GeneratorOtherApp.get();
    ASSERT_EQ(row->transform().childCount(), 5);
    std::vector<Box> games;
    for (engine::Transform* game : row->transform().children()) {
        games.push_back(ScreenBox(game->gameObject()));
        games.push_back(ScreenBox(game->GetChild(0)->gameObject()));  // its name
    }
    games.resize(6);  // the three games in view
    ExpectApart({games[0], games[2], games[4]}, "games");
    ExpectApart({games[1], games[3], games[5]}, "names");
    ExpectOnScreen(games, "games");
    // The update and the promotion dialogs, each on its own.
    DialogManager& dialogs = *DialogManager::Instance();
    for (engine::GameObject* dialog : {dialogs.dialogPBM.get(), dialogs.dialogAds.get()}) {
        dialog->SetActive(true);
        std::vector<Box> parts = ShownChildren(*dialog->transform().GetChild(0));
        ExpectApart(parts, dialog->name);
        ExpectOnScreen(parts, dialog->name);
        dialog->SetActive(false);
    }

    Press("ButtonShop");
    Seconds(1);
    const engine::Transform& card = *Shown("ButtonSelectPlay")->transform().parent();
    std::vector<Box> shop = ShownChildren(card);
    ExpectApart(shop, "shop");
    ExpectOnScreen(shop, "shop");
    for (const auto& panel : List().arrPanelWeapon) {
        std::vector<Box> parts = ShownChildren(panel->transform());
        ExpectApart(parts, panel->gameObject().name);
        ExpectOnScreen(parts, panel->gameObject().name);
    }
    Press("ImagePlay0");
    std::vector<Box> info = ShownChildren(List().prImgPlay->transform());
    ExpectApart(info, "pop-up");
    // The pop-up stands between the list and the confirm button.
    const Box popup = ScreenBox(List().prImgPlay->gameObject());
    for (const char* name : {"ButtonSelectPlay", "ScrollviewPlay"}) {
        const Box other = ScreenBox(*Shown(name));
        EXPECT_FALSE(popup.y0 < other.y1 && other.y0 < popup.y1) << "the pop-up covers " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MenuLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}, std::pair{1280, 720},
                                           std::pair{360, 1200}, std::pair{1920, 1080}));

}  // namespace
