// UI controls on a screen canvas and on a world-space one: layout from anchors, the hit test, buttons,
// sliders, scroll views, fills.
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Where a UI object sits, in canvas units (the 1080 × 1920 reference).
struct Layout {
    // The defaults describe a box of 100 × 100 units centred in its parent, so a test names just
    // the fields that differ.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Offset of the pivot from the anchors, not of the box's centre.
    Vector2 position{0, 0};
    // A size delta, added to the span between the anchors: with equal anchors it is the size
    // itself, while {-40, -40} stretched over the 1080 × 1920 canvas gives 1040 × 1880.
    Vector2 size{100, 100};
};

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// Notes the drag and press events that reach its object.
class DragRecorder : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> seen;
    void OnBeginDrag(PointerEventData&) override { seen.push_back("begin"); }
    void OnEndDrag(PointerEventData&) override { seen.push_back("end"); }
};

// A 540 × 960 screen (half the reference) with one canvas and an event system.
class UiTest : public ::testing::Test {
protected:
    // The window is sized before the canvas is made, and At() relies on this size: its centre
    // (270, 480) and its factor of 0.5 hold for 540 × 960 alone. Fixtures that override SetUp have
    // to call this one first.
    void SetUp() override {
        Screen::SetWindowSize(540, 960);
        canvas = NewGameObject<RectTransform>("canvas")->AddComponent<Canvas>();
        NewGameObject("events")->AddComponent<EventSystem>();
    }
    // The window size is static and outlives the fixture, and some cases leave it at 1080 × 1920.
    void TearDown() override { Screen::SetWindowSize(540, 960); }

    // Without a parent the object goes directly under the fixture's canvas. It carries no graphic,
    // so the hit test does not report it; Box() adds the Image that makes an object hittable.
    RectTransform* Make(const std::string& name, const Layout& l, Transform* parent = nullptr) {
        auto* r =
            RectTransform::Of(*NewGameObject<RectTransform>(name, parent ? parent : &canvas->transform()));
        r->SetAnchorMin(l.anchorMin);
        r->SetAnchorMax(l.anchorMax);
        r->SetPivot(l.pivot);
        r->SetSizeDelta(l.size);
        r->SetAnchoredPosition(l.position);
        return r;
    }
    Image* Box(const std::string& name, const Layout& l, Transform* parent = nullptr) {
        return Make(name, l, parent)->gameObject().AddComponent<Image>();
    }
    // Buttons made here share the one clicks counter, so a test with several of them learns how
    // many clicks there were but not which button took them.
    Button* MakeButton(const std::string& name, const Layout& l, Transform* parent = nullptr) {
        Image* image = Box(name, l, parent);
        auto* button = image->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        return button;
    }
public:
    // The screen point of a canvas position measured from the screen's centre.
    static Vector2 At(Vector2 canvasUnits) { return Vector2{270, 480} + canvasUnits * 0.5f; }

protected:
    // Keeps the order of RaycastAll, topmost first, which the tests compare as a whole.
    std::vector<std::string> NamesUnder(Vector2 screen) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::RaycastAll(screen)) names.push_back(r.gameObject->name);
        return names;
    }
    // Takes one of the Input::Inject functions for finger 0 and runs a frame, so that the event
    // has been handled on return and successive touches fall into different frames.
    void Touch(void (*inject)(int, Vector2), Vector2 screen) {
        inject(0, screen);
        engine.RunFrames(1);
    }
    // Moves start at i = 1, one step away from the press, and the last one lands exactly on the
    // end point. The release comes a frame later at that same point, so a drag of n steps takes n
    // + 2 frames. The cast keeps i / steps from being an integer division.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Touch(Input::InjectTouchDown, from);
        for (int i = 1; i <= steps; ++i)
            Touch(Input::InjectTouchMove, Vector2::Lerp(from, to, float(i) / steps));
        Touch(Input::InjectTouchUp, to);
    }

    Engine engine;
    Canvas* canvas = nullptr;
    int clicks = 0;
};

}  // namespace

// ---- layout ----

struct LayoutCase {
    // Becomes the suffix of the test's name, so it must be unique within the list and made of
    // letters, digits or underscores.
    const char* name;
    Layout layout;
    Rect screen;  // expected, in pixels at 540 × 960
};

class UiLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayoutTest, RectangleOnTheHalfSizeScreen) {
    ExpectRect(Make("r", GetParam().layout)->screenRect(), GetParam().screen);
}

// Coordinates grow upwards from the bottom left, and pixels are half the canvas units. For the top
// right corner the anchor is (1080, 1920) and the offset puts the pivot at (1060, 1900); 200 × 100
// units hanging left and down from it start at (860, 1800), which is (430, 900) in pixels. For the
// off-centre pivot the lower left corner itself stands at (540 + 10, 960 + 10), hence (275, 485).
INSTANTIATE_TEST_SUITE_P(
    Anchors, UiLayoutTest,
    ::testing::Values(LayoutCase{"Centred", {.size = {200, 100}}, {220, 455, 100, 50}},
                      LayoutCase{"TopRightCornerByItsPivot",
                                 {.anchorMin = {1, 1},
                                  .anchorMax = {1, 1},
                                  .pivot = {1, 1},
                                  .position = {-20, -20},
                                  .size = {200, 100}},
                                 {430, 900, 100, 50}},
                      LayoutCase{"StretchedWithAMargin",
                                 {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -40}},
                                 {10, 10, 520, 940}},
                      LayoutCase{"BottomBandRaised",
                                 {.anchorMin = {0, 0},
                                  .anchorMax = {1, 0},
                                  .pivot = {0.5f, 0},
                                  .position = {0, 50},
                                  .size = {0, 300}},
                                 {0, 25, 540, 150}},
                      LayoutCase{"PivotOffCentreAtTheCentreAnchor",
                                 {.pivot = {0, 0}, .position = {10, 10}},
                                 {275, 485, 50, 50}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A match of 0 takes the width's ratio to the reference and 1 the height's. Between them the blend
// is geometric: 1080 × 480 has ratios 1 and 0.25, and a match of 0.5 gives sqrt(1 × 0.25) = 0.5,
// where a plain average would give 0.625.
TEST_F(UiTest, ScaleMatchesTheWidthOfTheReference) {
    struct Case {
        Vector2 screen;
        float match, scale;
    } cases[] = {{{540, 960}, 0, 0.5f},
                 {{1080, 1920}, 0, 1},
                 {{1080, 960}, 0, 1},
                 {{1080, 960}, 1, 0.5f},
                 {{1080, 480}, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UiTest, ChildrenFollowTheScreenAndTheirParentsSize) {
    RectTransform* panel = Make("panel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    RectTransform* corner = Make(
        "corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {100, 100}}, panel);
    ExpectRect(corner->screenRect(), {490, 910, 50, 50});

    // 100 units are 50 pixels at this scale, so the panel's top right corner moves to (490, 910)
    // and the 50-pixel child hanging from it starts at (440, 860).
    panel->SetSizeDelta({-200, -200});  // 100 units in from each edge
    ExpectRect(corner->screenRect(), {440, 860, 50, 50});

    Screen::SetWindowSize(1080, 1920);
    // At the full reference size the scale is 1, so the same layout now reads 1080 - 100 - 100 =
    // 880 across and 1920 - 100 - 100 = 1720 up.
    canvas->Fit(Screen::size());
    ExpectRect(corner->screenRect(), {880, 1720, 100, 100});
}

TEST_F(UiTest, ANewChildSitsAtItsAnchorsBeforeAnyLayoutPass) {
    RectTransform* list = Make("list", {.pivot = {0.5f, 1}, .size = {400, 800}});  // hangs from its top edge
    // Made without Make(), which would set the layout explicitly; here the values a new
    // RectTransform starts with are under test. The list spans 160 to 960 units in height, so its
    // middle is 560 and the item starts at 510 units, or 255 pixels. Sitting on the list's pivot
    // it would start at 455.
    auto* item = RectTransform::Of(*NewGameObject<RectTransform>("item", list));
    ExpectRect(item->screenRect(), {245, 255, 50, 50});  // centred in the list, not on its pivot
}

TEST_F(UiTest, APositionSetThroughTheTransformBecomesTheAnchoredPosition) {
    RectTransform* r = Make("r", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}});
    // The parent's origin is its centre, so its lower left corner is (-540, -960) in local terms.
    // Both anchors and the pivot are at that corner, which leaves exactly (30, 40) as the anchored
    // position.
    r->SetLocalPosition({-540 + 30, -960 + 40, 0});  // canvas space is centred on the screen
    EXPECT_EQ(r->anchoredPosition(), (Vector2{30, 40}));
    canvas->Fit(Screen::size());
    EXPECT_EQ(r->anchoredPosition(), (Vector2{30, 40})) << "a relayout keeps the move";
    EXPECT_EQ(Vector2(r->localPosition()), (Vector2{-510, -920}));
}

// ---- hit test ----

TEST_F(UiTest, RaycastListsTopmostFirstAndSkipsWhatCannotBeHit) {
    Image* back = Box("back", {.size = {400, 400}});
    Box("backChild", {.size = {200, 200}}, &back->transform());
    Box("front", {.size = {300, 300}});
    // Stays in the list: a fully transparent image still takes hits, unlike the three 1000-unit
    // boxes below it, which are out for other reasons.
    Box("invisible", {.size = {100, 100}})->color = Color::Clear();
    Box("notTarget", {.size = {1000, 1000}})->raycastTarget = false;
    Image* hiddenParent = Box("hiddenParent", {.position = {500, 0}, .size = {10, 10}});
    Box("underHidden", {.size = {1000, 1000}}, &hiddenParent->transform());
    hiddenParent->gameObject().SetActive(false);
    Box("disabledImage", {.size = {1000, 1000}})->SetEnabled(false);

    // A second root canvas with a higher order; its box covers x from -200 to -100, where it
    // overlaps front and back.
    auto* upperCanvas = NewGameObject<RectTransform>("upper")->AddComponent<Canvas>();
    upperCanvas->sortingOrder = 1;
    Box("onUpperCanvas", {.position = {-150, 0}, .size = {100, 100}}, &upperCanvas->transform());

    using Names = std::vector<std::string>;
    EXPECT_EQ(NamesUnder(At({0, 0})), (Names{"invisible", "front", "backChild", "back"}));
    EXPECT_EQ(NamesUnder(At({80, 80})), (Names{"front", "backChild", "back"}));
    EXPECT_EQ(NamesUnder(At({-140, 0})), (Names{"onUpperCanvas", "front", "back"}));
    EXPECT_EQ(NamesUnder(At({180, 180})), (Names{"back"}));
    // Beyond back's edge at 200 but inside the three big boxes, so any of them would show up here
    // if it were not skipped.
    EXPECT_EQ(NamesUnder(At({450, 0})), Names{});
}

TEST_F(UiTest, CanvasesAreHitInSortingOrderAndEqualOnesInCreationOrder) {
    const int orders[] = {2, -1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        // This local hides the fixture's canvas, so the boxes in the loop go on the new canvases
        // and not on the shared one.
        auto* canvas = NewGameObject<RectTransform>("canvas" + std::to_string(i))->AddComponent<Canvas>();
        canvas->sortingOrder = orders[i];
        Box("on" + std::to_string(i), {.size = {100, 100}}, &canvas->transform());
    }
    // A canvas nested in another is part of the outer one, wherever its own order would put it.
    GameObject* nested = NewGameObject<RectTransform>("nested", &Canvas::RootCanvases().front()->transform());
    // Order 5 would put onNested at the head of the list if the nested canvas counted by itself;
    // expected is a place near the end, above on1 alone.
    nested->AddComponent<Canvas>()->sortingOrder = 5;
    Box("onNested", {.size = {100, 100}}, &nested->transform());
    using Names = std::vector<std::string>;
    // Canvases 0 and 2 share order 2, and the one created later is on top. Orders 1 and 0 follow,
    // and -1 comes last.
    EXPECT_EQ(NamesUnder(At({0, 0})), (Names{"on2", "on0", "on4", "on3", "onNested", "on1"}));
}

TEST_F(UiTest, AMaskHidesWhatLiesOutsideItFromTheHitTest) {
    Image* view = Box("view", {.size = {200, 200}});
    view->gameObject().AddComponent<RectMask2D>();
    // Three times as wide as the view: it reaches x = 300 while the mask ends at 100, so a point
    // at 200 is on the box yet outside the mask.
    Box("long", {.size = {600, 100}}, &view->transform());
    EXPECT_EQ(NamesUnder(At({90, 0})).front(), "long");
    EXPECT_TRUE(NamesUnder(At({200, 0})).empty()) << "outside the mask";
}

TEST_F(UiTest, PointerOverUiForTheMouseAndForEachFinger) {
    // 200 units at the bottom edge are 100 pixels, so of the points used below y = 10 and y = 50
    // are on the bar and y = 500 is not.
    Box("bar", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 200}});
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    EXPECT_FALSE(events->IsPointerOverGameObject()) << "no mouse yet, though (0, 0) is on the bar";

    Input::InjectTouchDown(4, {100, 50});
    Input::InjectTouchDown(5, {100, 500});
    engine.RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(4));
    EXPECT_FALSE(events->IsPointerOverGameObject(5));
    EXPECT_FALSE(events->IsPointerOverGameObject(6)) << "no such finger";

    // The first move makes the mouse count as present; the call without a finger number asks about
    // the mouse.
    Input::InjectMouseMove({10, 10});
    engine.RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

// A stretched box inside the bare panel "left", hit-tested once so that every cached rectangle is warm,
// then changed as play changes a layout; the hit test follows with no layout pass in between.
struct LayoutChange {
    const char* name;
    // A plain function pointer, so the lambdas in the list cannot capture and have to reach what
    // they change through the parameters or static functions.
    void (*change)(RectTransform& left, RectTransform& right, RectTransform& box);
    std::optional<Vector2> on;  // screen pixels where the box is hit after the change (none: nowhere)
    Vector2 off;                // and where it no longer is
};

class UiLayoutChangeTest : public UiTest, public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(UiLayoutChangeTest, TheHitTestFollowsWithoutALayoutPass) {
    RectTransform* left = Make("left", {.position = {-200, 0}, .size = {200, 200}});
    RectTransform* right = Make("right", {.position = {200, 0}, .size = {400, 400}});
    Image* box = Box("box", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, left);
    using Names = std::vector<std::string>;
    // Besides checking the start, this is the read that fills the caches. Dropping it would let
    // stale rectangles go unnoticed.
    ASSERT_EQ(NamesUnder(At({-200, 0})), Names{"box"});
    GetParam().change(*left, *right, *box->rectTransform());
    if (GetParam().on) {
        EXPECT_EQ(NamesUnder(*GetParam().on), Names{"box"});
    }
    // Empty, not just without the box: the bare panels have no graphic to hit.
    EXPECT_EQ(NamesUnder(GetParam().off), Names{});
}

// The box has stretched anchors and no extra size, so it takes on the size of whatever parent it
// gets. Moved with its place kept, it stays centred at -200 but grows to right's 400 units,
// covering -400 to 0; that is why -350 is a hit. After the window is resized the scale is 1, so
// the box is centred at pixel 540 - 200 = 340 although nothing calls Fit.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiLayoutChangeTest,
    ::testing::Values(
        LayoutChange{"ParentResized", [](RectTransform& l, RectTransform&, RectTransform&) { l.SetSizeDelta({600, 200}); },
                     UiTest::At({50, 0}), UiTest::At({-200, 150})},
        LayoutChange{"ParentSlidesIn", [](RectTransform& l, RectTransform&, RectTransform&) { l.SetAnchoredPosition({-200, 500}); },
                     UiTest::At({-200, 500}), UiTest::At({-200, 0})},
        LayoutChange{"ParentMovedThroughItsTransform",
                     [](RectTransform& l, RectTransform&, RectTransform&) { l.SetLocalPosition({-200, -500, 0}); },
                     UiTest::At({-200, -500}), UiTest::At({-200, 0})},
        LayoutChange{"ParentAnchoredElsewhere",
                     [](RectTransform& l, RectTransform&, RectTransform&) {
                         // Both anchors go to the right edge, 540 units from the centre. The
                         // anchored position of -200 is kept, so the panel's centre ends up at
                         // 340.
                         l.SetAnchorMin({1, 0.5f});
                         l.SetAnchorMax({1, 0.5f});
                     },
                     UiTest::At({340, 0}), UiTest::At({-200, 0})},
        LayoutChange{"MovedToAnotherParent", [](RectTransform&, RectTransform& r, RectTransform& b) { b.SetParent(&r, false); },
                     UiTest::At({350, 0}), UiTest::At({-200, 0})},
        LayoutChange{"MovedToAnotherParentKeepingItsPlace",
                     [](RectTransform&, RectTransform& r, RectTransform& b) { b.SetParent(&r, true); },
                     UiTest::At({-350, 0}), UiTest::At({100, 0})},
        LayoutChange{"ParentHidden",
                     [](RectTransform& l, RectTransform&, RectTransform&) { l.gameObject().SetActive(false); },
                     std::nullopt, UiTest::At({-200, 0})},
        LayoutChange{"ParentHiddenAndShownAgain",
                     [](RectTransform& l, RectTransform&, RectTransform& b) {
                         // The image is switched off and on while its parent is inactive and
                         // active again, so the two kinds of hiding overlap and the box has to be
                         // hit again once both are undone.
                         l.gameObject().SetActive(false);
                         b.gameObject().GetComponent<Image>()->SetEnabled(false);
                         l.gameObject().SetActive(true);
                         b.gameObject().GetComponent<Image>()->SetEnabled(true);
                     },
                     UiTest::At({-200, 0}), UiTest::At({50, 0})},
        LayoutChange{"WindowResized", [](RectTransform&, RectTransform&, RectTransform&) { Screen::SetWindowSize(1080, 1920); },
                     Vector2{340, 960}, UiTest::At({-200, 0})}),
    [](const ::testing::TestParamInfo<LayoutChange>& info) { return std::string(info.param.name); });

// A top band "inner" in "middle" in "outer", each stretched in its parent, with a bare panel "other" beside
// them; both readers (the rectangle, and the screen rectangle through the layout) are warmed, the layout
// changed, and the first read after the change, whichever reader it is, sees it.
struct RectChange {
    const char* name;
    void (*change)(RectTransform& outer, RectTransform& middle, RectTransform& inner, RectTransform& other);
    // Measured from the inner's pivot in canvas units: with the pivot at the top right corner x
    // and y are negative, and moving the object does not change it.
    Rect rect;    // the inner's own rectangle after the change
    Rect screen;  // and its screen rectangle, in pixels
};

class UiRectChangeTest : public UiTest, public ::testing::WithParamInterface<RectChange> {};

TEST_P(UiRectChangeTest, TheNextReadSeesIt) {
    for (bool rectFirst : {true, false}) {
        SCOPED_TRACE(rectFirst ? "rectangle read first" : "screen rectangle read first");
        // The window case leaves 1080 × 1920 behind from the first pass, so the start is restored
        // before the second. Each pass builds new objects, and the checks go through their
        // pointers, so those of the earlier pass do not matter.
        Screen::SetWindowSize(540, 960);
        canvas->Fit(Screen::size());
        RectTransform* outer = Make("outer", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-80, -80}});
        RectTransform* middle =
            Make("middle", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-200, -200}}, outer);
        RectTransform* inner = Make(
            "inner", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {-100, 200}}, middle);
        RectTransform* other = Make("other", {.size = {400, 400}});
        // The outer is 1080 - 80 = 1000 wide, the middle 800 and the inner 700. The middle's top
        // right corner is at (940, 1780) units; the inner hangs from it and starts at (240, 1580),
        // or (120, 790) in pixels.
        ExpectRect(inner->rect(), {-700, -200, 700, 200});
        ExpectRect(inner->screenRect(), {120, 790, 350, 100});
        GetParam().change(*outer, *middle, *inner, *other);
        // Reading one rectangle could refresh what the other depends on, so the first read after
        // the change differs between the passes.
        if (rectFirst) ExpectRect(inner->rect(), GetParam().rect);
        ExpectRect(inner->screenRect(), GetParam().screen);
        ExpectRect(inner->rect(), GetParam().rect);
    }
}

// With its lower anchor at the bottom, the inner is 1640 + 200 = 1840 units high and hangs from
// 1780, so it ends at -60, or -30 pixels. With its pivot at (0, 0), the same zero offset is
// counted from the left end of the anchor span, so the box starts at x = 140 units and stands
// above the middle's top edge. Resizing the grandparent by 200 narrows the middle to 600 and the
// inner to 500, and the right edge moves in by 100 units.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiRectChangeTest,
    ::testing::Values(
        RectChange{"OwnSize", [](RectTransform&, RectTransform&, RectTransform& i, RectTransform&) { i.SetSizeDelta({-300, 100}); },
                   {-500, -100, 500, 100}, {220, 840, 250, 50}},
        RectChange{"OwnPivot", [](RectTransform&, RectTransform&, RectTransform& i, RectTransform&) { i.SetPivot({0, 0}); },
                   {0, 0, 700, 200}, {70, 890, 350, 100}},
        RectChange{"OwnAnchors",
                   [](RectTransform&, RectTransform&, RectTransform& i, RectTransform&) { i.SetAnchorMin({0, 0}); },
                   {-700, -1840, 700, 1840}, {120, -30, 350, 920}},
        RectChange{"OwnPosition",
                   [](RectTransform&, RectTransform&, RectTransform& i, RectTransform&) { i.SetAnchoredPosition({-100, -100}); },
                   {-700, -200, 700, 200}, {70, 740, 350, 100}},
        RectChange{"ParentResized",
                   [](RectTransform&, RectTransform& m, RectTransform&, RectTransform&) { m.SetSizeDelta({-400, -400}); },
                   {-500, -200, 500, 200}, {170, 740, 250, 100}},
        RectChange{"GrandparentResized",
                   [](RectTransform& o, RectTransform&, RectTransform&, RectTransform&) { o.SetSizeDelta({-280, -80}); },
                   {-500, -200, 500, 200}, {170, 790, 250, 100}},
        RectChange{"ParentMovedToAnotherParent",
                   [](RectTransform&, RectTransform& m, RectTransform&, RectTransform& other) { m.SetParent(&other, false); },
                   {-100, -200, 100, 200}, {270, 430, 50, 100}},
        RectChange{"MovedToAnotherParent",
                   [](RectTransform&, RectTransform&, RectTransform& i, RectTransform& other) { i.SetParent(&other, false); },
                   {-300, -200, 300, 200}, {220, 480, 150, 100}},
        RectChange{"WindowResized",
                   [](RectTransform&, RectTransform&, RectTransform&, RectTransform&) {
                       Screen::SetWindowSize(1080, 1920);
                       // The change function captures nothing, so it finds the canvas through the
                       // world. The Fit comes after the resize, as it takes the new window size.
                       World::Current().FindObjectOfType<Canvas>()->Fit(Screen::size());
                   },
                   {-700, -200, 700, 200}, {240, 1580, 700, 200}}),
    [](const ::testing::TestParamInfo<RectChange>& info) { return std::string(info.param.name); });

// ---- buttons ----

TEST_F(UiTest, ButtonClicksOnReleaseOverItself) {
    struct Case {
        const char* name;
        Vector2 releaseAt;
        bool interactable;
        int clicks;
    } cases[] = {{"released on it", At({10, 0}), true, 1},
                 {"released elsewhere", At({400, 0}), true, 0},
                 {"not interactable", At({0, 0}), false, 0}};
    for (const Case& c : cases) {
        Button* button = MakeButton(c.name, {.size = {200, 200}});
        button->interactable = c.interactable;
        // The counter is shared by the cases, so it starts again from zero for each.
        clicks = 0;
        Touch(Input::InjectTouchDown, At({0, 0}));
        Touch(Input::InjectTouchUp, c.releaseAt);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // The next button takes the same place, and the object is gone only once a frame has
        // ended, hence the frame that follows.
        Destroy(&button->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(UiTest, ButtonClicksWithTheMouseAndThroughItsOwnChildren) {
    Button* button = MakeButton("button", {.size = {200, 200}});
    Box("label", {.size = {100, 50}}, &button->transform());
    // Press and release are injected before any frame runs; the click must come through although
    // both are waiting at once.
    Input::InjectMouseDown(At({0, 0}));
    Input::InjectMouseUp(At({0, 0}));
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 1) << "pressed on the child, handled by the button";
}

TEST_F(UiTest, ACoverOverAButtonTakesItsTouchesEvenWhenTransparent) {
    MakeButton("button", {.size = {200, 200}});
    // A later sibling of the button, not a child: it is on top, and a touch it takes does not
    // travel up to the button as one on a label inside it would.
    Box("lock", {.size = {200, 200}})->color = Color::Clear();
    Touch(Input::InjectTouchDown, At({0, 0}));
    Touch(Input::InjectTouchUp, At({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ButtonUnderAnInactiveParentIsNotPressed) {
    Image* panel = Box("panel", {.size = {400, 400}});
    MakeButton("button", {.size = {200, 200}}, &panel->transform());
    // Only the panel is switched off; the button's own state is left alone, so its parent's state
    // has to count.
    panel->gameObject().SetActive(false);
    Touch(Input::InjectTouchDown, At({0, 0}));
    Touch(Input::InjectTouchUp, At({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ButtonTintShowsPressedAndDisabled) {
    Button* button = MakeButton("button", {.size = {200, 200}});
    auto* image = button->GetComponent<Image>();
    Touch(Input::InjectTouchDown, At({0, 0}));
    EXPECT_EQ(image->drawnColor(), button->colors.pressedColor);
    Touch(Input::InjectTouchUp, At({0, 0}));
    EXPECT_EQ(image->drawnColor(), button->colors.normalColor);
    button->interactable = false;
    // The field is set directly, and the disabled tint is looked for after the next frame.
    engine.RunFrames(1);
    EXPECT_EQ(image->drawnColor(), button->colors.disabledColor);
    EXPECT_EQ(image->color, Color::White()) << "the tint leaves the colour field alone";
}

// ---- slider ----

TEST_F(UiTest, SliderValueStaysInRangeAndReportsChanges) {
    auto* slider = Make("slider", {.size = {400, 40}})->gameObject().AddComponent<Slider>();
    // No size of its own: its width comes from the anchors, which the slider moves.
    RectTransform* fill = Make("fill", {.size = {0, 0}}, &slider->transform());
    slider->fillRect = fill;
    slider->minValue = 2;
    slider->maxValue = 6;
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });

    struct Case {
        float set, value;
    } cases[] = {{4, 4}, {10, 6}, {-3, 2}, {2, 2}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << "set " << c.set;
    }
    // Four calls but three reports: -3 is clamped to 2, so the following 2 changes nothing. The
    // clamped values are reported, not the requested ones.
    EXPECT_EQ(reported, (std::vector<float>{4, 6, 2})) << "setting the same value again is no change";
    slider->SetValue(3);
    // (3 - 2) / (6 - 2) = 0.25, the share of the range and not of the maximum.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f) << "the fill reaches the value";

    slider->wholeNumbers = true;
    // Rounded to the nearest whole number; cutting off the fraction would give 4.
    slider->SetValue(4.6f);
    EXPECT_FLOAT_EQ(slider->value(), 5);
}

TEST_F(UiTest, SliderFollowsThePointer) {
    // Made with Box() because a pointer can only reach the slider through a graphic. It covers
    // -200 to 200, so 100 is 300 / 400 of the way, and -300 lies beyond its start and is held at 0
    // in the default range.
    auto* slider = Box("slider", {.size = {400, 40}})->gameObject().AddComponent<Slider>();
    Touch(Input::InjectTouchDown, At({100, 0}));  // three quarters along
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Touch(Input::InjectTouchMove, At({-300, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 0) << "dragged past the start";
}

// ---- scroll view ----

class UiScrollTest : public UiTest {
protected:
    // A view 400 units high over content 1200 high leaves 800 units hidden, the figure the scroll
    // tests work with. The mask, the scroll view and the recorder share one object, so a drag that
    // scrolls also reaches the recorder.
    void SetUp() override {
        UiTest::SetUp();
        Image* view = Box("view", {.size = {400, 400}});
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        recorder = view->gameObject().AddComponent<DragRecorder>();
        content =
            Make("content", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 1200}},
                 &view->transform());
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) { positions.push_back(p.y); });
        // The item's centre is 100 units below the content's top, which is at 200, so the tests
        // press it at At({0, 100}).
        MakeButton(
            "item",
            {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -100}, .size = {300, 100}},
            content);
    }
    // The content hangs from the view's top edge by its own top, so this is 0 at the top end and
    // grows to 800 at the bottom end.
    float top() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    DragRecorder* recorder = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(UiScrollTest, DragOnAnItemMovesTheContentWithoutClickingIt) {
    // Without inertia the content stays where the drag left it, so an exact position can be
    // checked.
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "the top end is in view";
    Vector2 item = At({0, 100});
    Drag(item, item + Vector2{0, 100}, 4);  // 25-pixel steps; a pixel is 2 canvas units
    EXPECT_NEAR(top(), 150, 0.01f) << "the content follows from where the drag began, one step in";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"begin", "end"}));
    ASSERT_FALSE(positions.empty());
    // The normalised position is 1 at the top, and 1 - 150 / 800 = 0.8125.
    EXPECT_NEAR(positions.back(), 0.8125f, 1e-4f) << "150 of the 800 hidden units";
}

TEST_F(UiScrollTest, AMoveBelowTheThresholdIsStillAClick) {
    Vector2 item = At({0, 100});
    // Five pixels do not start a drag, while the 20 used in EdgesHoldByMovementType do; the
    // threshold has to stay between the two.
    Drag(item, item + Vector2{0, 5}, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(top(), 0);
    EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(UiScrollTest, EdgesHoldByMovementType) {
    struct Case {
        ScrollRect::MovementType type;
        // The upper bound while the finger holds the content past its end, and the place it
        // settles after the release. Elastic has to give by at least one unit and then come back
        // to 0.
        float whileHeldAtMost, atRest;
    } cases[] = {{ScrollRect::MovementType::Clamped, 0, 0},
                 {ScrollRect::MovementType::Elastic, -1, 0},
                 {ScrollRect::MovementType::Unrestricted, -260, -260}};
    for (const Case& c : cases) {
        scroll->movementType = c.type;
        scroll->inertia = false;
        // The cases share one content, so it is put back at its top end before the next pull.
        content->SetAnchoredPosition({0, 0});
        Vector2 from = At({0, 0});
        Touch(Input::InjectTouchDown, from);
        Touch(Input::InjectTouchMove, from + Vector2{0, -20});   // past the threshold: the drag begins
        // The first 20 pixels are used up by the threshold; the other 130 count, and at 2 units a
        // pixel they make 260.
        Touch(Input::InjectTouchMove, from + Vector2{0, -150});  // pulls the top end 260 units down
        EXPECT_LE(top(), c.whileHeldAtMost);
        EXPECT_GE(top(), -260.01f);
        Touch(Input::InjectTouchUp, from + Vector2{0, -150});
        engine.RunFrames(120);
        EXPECT_NEAR(top(), c.atRest, 0.5f);
    }
}

TEST_F(UiScrollTest, InertiaGlidesOnAndStops) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Starts below the item, inside the view, and pulls upwards, away from the top end, so there
    // is hidden content left to glide into.
    Drag(At({0, -150}), At({0, -50}), 5);
    float released = top();
    engine.RunFrames(5);
    EXPECT_GT(top(), released) << "still gliding after the release";
    engine.RunFrames(600);
    float rest = top();
    // One more frame without any movement shows that the glide has really ended and is not just
    // slow.
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(top(), rest);
    EXPECT_LE(rest, 800) << "clamped at the bottom end";
}

// The content's place is (1 - n) × 800. It moves at once, as top() shows right after each call,
// while the listener hears of it in the next frame, once and with the last of the two values.
TEST_F(UiScrollTest, NormalizedPositionPlacesTheContent) {
    engine.RunFrames(1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(top(), 800, 0.01f) << "the bottom end is in view";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(top(), 400, 0.01f);
    engine.RunFrames(1);
    ASSERT_EQ(positions.size(), 1u) << "one report for the frame";
    EXPECT_NEAR(positions.back(), 0.5f, 1e-4f);
}

// ---- drawing ----

namespace {

// Area and unit-coordinate bounds of what a draw list covers.
struct Coverage {
    float area = 0;
    // The bounds start inside out, so the first vertex sets both ends; with no vertices the
    // minimum stays above the maximum.
    float uvMinX = 1, uvMaxX = 0, uvMinY = 1, uvMaxY = 0;
};

// Adds up the triangles as half the cross product of two edges, without its sign, so winding does
// not matter; overlapping triangles count twice. The bounds take in the vertices of a command
// whether or not an index uses them.
Coverage Covered(const DrawList& list) {
    Coverage c;
    for (const DrawCommand& command : list.commands()) {
        for (std::size_t i = 0; i + 2 < command.indices.size(); i += 3) {
            const Vertex& a = command.vertices[command.indices[i]];
            const Vertex& b = command.vertices[command.indices[i + 1]];
            const Vertex& d = command.vertices[command.indices[i + 2]];
            Vector2 u = b.position - a.position, v = d.position - a.position;
            c.area += std::fabs(u.x * v.y - u.y * v.x) / 2;
        }
        for (const Vertex& v : command.vertices) {
            c.uvMinX = std::min(c.uvMinX, v.uv.x), c.uvMaxX = std::max(c.uvMaxX, v.uv.x);
            c.uvMinY = std::min(c.uvMinY, v.uv.y), c.uvMaxY = std::max(c.uvMaxY, v.uv.y);
        }
    }
    return c;
}

struct FillCase {
    const char* name;
    Image::Type type;
    Image::FillMethod method;
    // Counted differently by method: horizontally 0 is the left and 1 the right, vertically 1 is
    // the top, and for a radial fill 0 is the bottom and 2 the top.
    int origin;
    float amount;
    float area;  // fraction of the rectangle
    Rect uv;     // the unit-coordinate box covered (empty: nothing drawn)
};

}  // namespace

class UiFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFillTest, FilledPartCoversItsShare) {
    const FillCase& c = GetParam();
    Image* image = Box("bar", {.size = {400, 200}});
    image->type = c.type;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    DrawList list;
    canvas->DrawOverlay(list, Screen::size());
    Coverage covered = Covered(list);
    // The 400 × 200 units are 200 × 100 pixels, so a quarter fill has to cover 5000 square pixels.
    EXPECT_NEAR(covered.area, c.area * 200 * 100, 0.5f);
    // With nothing drawn the bounds keep their inside-out start values and cannot be compared.
    if (c.area == 0) return;
    EXPECT_NEAR(covered.uvMinX, c.uv.x, 1e-4f);
    EXPECT_NEAR(covered.uvMaxX, c.uv.x + c.uv.width, 1e-4f);
    EXPECT_NEAR(covered.uvMinY, c.uv.y, 1e-4f);
    EXPECT_NEAR(covered.uvMaxY, c.uv.y + c.uv.height, 1e-4f);
}

using FT = Image::Type;
using FM = Image::FillMethod;
// Radial fills run clockwise here: a quarter from the bottom is the lower left quadrant. An eighth
// from the top is a triangle from the centre to the top middle and the top right corner; it covers
// half of the upper right quadrant but touches its far corners, so the bounds are the whole
// quadrant while the area is 0.125.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiFillTest,
    ::testing::Values(
        FillCase{"SimpleIgnoresTheAmount", FT::Simple, FM::Horizontal, 0, 0.25f, 1, {0, 0, 1, 1}},
        FillCase{"HorizontalFromTheLeft", FT::Filled, FM::Horizontal, 0, 0.25f, 0.25f, {0, 0, 0.25f, 1}},
        FillCase{"HorizontalFromTheRight", FT::Filled, FM::Horizontal, 1, 0.25f, 0.25f, {0.75f, 0, 0.25f, 1}},
        FillCase{"VerticalFromTheTop", FT::Filled, FM::Vertical, 1, 0.5f, 0.5f, {0, 0.5f, 1, 0.5f}},
        FillCase{
            "RadialQuarterFromTheBottom", FT::Filled, FM::Radial360, 0, 0.25f, 0.25f, {0, 0, 0.5f, 0.5f}},
        FillCase{
            "RadialEighthFromTheTop", FT::Filled, FM::Radial360, 2, 0.125f, 0.125f, {0.5f, 0.5f, 0.5f, 0.5f}},
        FillCase{"RadialThreeQuarters", FT::Filled, FM::Radial360, 0, 0.75f, 0.75f, {0, 0, 1, 1}},
        FillCase{"Empty", FT::Filled, FM::Horizontal, 0, 0, 0, {}},
        FillCase{"OverfullIsFull", FT::Filled, FM::Radial360, 0, 1.5f, 1, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(UiTest, DrawingFollowsTheHierarchyAndCutsToMasks) {
    Image* view = Box("view", {.size = {200, 200}});
    view->color = Color::Clear();  // hit, but not drawn
    view->gameObject().AddComponent<RectMask2D>();
    Box("wide", {.size = {400, 100}}, &view->transform());
    // Not a child of the view, so the mask does not cut it although it is wider.
    Text* label = Make("label", {.size = {300, 80}})->gameObject().AddComponent<Text>();
    label->text = "Play";
    label->fontSize = 40;

    DrawList list;
    canvas->DrawOverlay(list, Screen::size());
    // The view's transparent image adds no command, which leaves the wide box and the text. Stops
    // here on any other count, as the second command is read below.
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_NEAR(Covered(list).area, 100 * 50, 0.5f) << "the wide image cut to the 100-pixel view";
    const DrawCommand& text = list.commands()[1];
    EXPECT_EQ(text.text, "Play");
    // The font size is in canvas units, and the scale of 0.5 turns 40 into 20 pixels.
    EXPECT_EQ(text.style.pixelSize, 20);
    ExpectRect(text.box, {195, 460, 150, 40});
}

TEST_F(UiTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    Image* image = Box("picture", {.size = {200, 200}});
    // Twice as wide as high, so the width of 200 is the limit and the height shrinks to 100,
    // centred on the pivot.
    image->sprite = Sprite::FromPixels("wide", 4, 2, std::vector<uint32_t>(8, 0xFFFFFFFF));
    image->preserveAspect = true;
    Rect drawn = image->drawnRect();
    ExpectRect(drawn, {-100, -50, 200, 100});
}

// ---- world space ----

// A world-space canvas two units square centred at (0, 10), a world unit to 100 canvas units, with a button
// a unit square at its centre; the camera, 10 units high, starts at the origin.
class UiWorldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* eye = NewGameObject("camera");
        eye->tag = "MainCamera";
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // Half the height of the view: the camera shows 10 world units, from -5 to 5 while it
        // stands at the origin.
        camera->orthographicSize = 5;
        GameObject* root = NewGameObject<RectTransform>("world");
        world = root->AddComponent<Canvas>();
        world->renderMode = Canvas::RenderMode::WorldSpace;
        world->worldPosition = {0, 10};
        // Below the fixture's canvas, so screen controls are hit before the ones in the world.
        world->sortingOrder = -1;
        RectTransform::Of(*root)->SetSizeDelta({200, 200});
        button = MakeButton("inWorld", {.size = {100, 100}}, &root->transform());
        engine.RunFrames(1);
    }
    // The frame lets the world canvas follow the camera before anything is read.
    void LookAt(float y) {
        camera->transform().SetPosition({0, y, -10});
        engine.RunFrames(1);
    }

    Camera* camera = nullptr;
    Canvas* world = nullptr;
    Button* button = nullptr;
};

TEST_F(UiWorldTest, ControlsArePlacedAndHitInWorldUnitsThroughTheCamera) {
    const Vector2 middle{270, 480};
    EXPECT_TRUE(NamesUnder(middle).empty()) << "the button stands 10 units above the view";
    LookAt(10);
    EXPECT_EQ(NamesUnder(middle), std::vector<std::string>{"inWorld"});
    // 96 pixels a world unit at 960 pixels for 10 units: the button is one unit square on the screen.
    ExpectRect(RectTransform::Of(button->gameObject())->screenRect(), {222, 432, 96, 96});
    LookAt(10.5f);
    // The camera rose by half a unit, so the button drops by 48 pixels, from 432 to 384.
    ExpectRect(RectTransform::Of(button->gameObject())->screenRect(), {222, 384, 96, 96});
    camera->orthographicSize = 10;  // twice as much world on the screen: half the size, half the offset
    engine.RunFrames(1);
    // Now 48 pixels a unit: the button's centre is 24 pixels below the middle, at 456, and its
    // lower edge another 24 down, at 432.
    ExpectRect(RectTransform::Of(button->gameObject())->screenRect(), {246, 432, 48, 48});
    // A world position, so it gives (0, 10) although the camera stands at 10.5 and has been zoomed
    // out.
    const Vector2 at = world->WorldPointOf(button->transform());
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 10, 1e-4f);
}

TEST_F(UiWorldTest, AWorldButtonClicksAndAScreenCanvasStaysOverItWhereverTheCameraIs) {
    LookAt(10);
    Touch(Input::InjectTouchDown, {270, 480});
    Touch(Input::InjectTouchUp, {270, 480});
    EXPECT_EQ(clicks, 1);
    Box("cover", {.size = {100, 100}});  // on the screen canvas, drawn over the world's
    engine.RunFrames(1);
    // At 10.2 the button is about 19 pixels lower but, reaching 48 pixels from its centre, still
    // under the tested point, so the cover has to win over it in both positions.
    for (float y : {10.f, 10.2f}) {
        LookAt(y);
        const std::vector<std::string> names = NamesUnder({270, 480});
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "cover") << "camera at " << y;
    }
    // The screen canvas does not depend on the camera, so the cover is still centred on the
    // screen.
    ExpectRect(RectTransform::Of(canvas->transform().Find("cover")->gameObject())->screenRect(), {245, 455, 50, 50});
}
