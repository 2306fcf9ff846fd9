// Drawing as a person would see it: small scenes rendered to PNG screenshots whose pixels are read back,
// the camera's screen/world mapping, particles in game time, and the display's failures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/Picture.h"
#include "support/ScopedEnv.h"

using namespace engine;

namespace {

// Packed as 0xRRGGBBAA, so the last FF is full opacity. Color::Hex below takes 0xRRGGBB, without
// alpha.
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF;
constexpr uint32_t kYellow = 0xFFFF00FF, kMagenta = 0xFF00FFFF, kCyan = 0x00FFFFFF, kWhite = 0xFFFFFFFF;
const Color kBackground = Color::Hex(0x000080);

// Takes the packed colour apart from the highest byte down: 0xFFFF00FF gives r 255, g 255, b 0, a
// 255.
Rgba Bytes(uint32_t rgba) {
    return {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xFF),
            static_cast<int>((rgba >> 8) & 0xFF), static_cast<int>(rgba & 0xFF)};
}

std::string Describe(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The display's frame as a PNG read back. The file is named by the test and the process, so runs side by
// side never read each other's half-written picture.
Picture ScreenshotOf(Display& display, const std::string& name) {
    auto file = std::filesystem::temp_directory_path() /
                ("tarrow_render_" + name + "_" + std::to_string(getpid()) + ".png");
    // A failed save is recorded but does not stop the helper, so callers that need the picture
    // check loaded() themselves.
    EXPECT_TRUE(display.SaveScreenshot(file));
    Picture picture(file);
    std::filesystem::remove(file);
    return picture;
}

// The 100 after the pixels is pixels per world unit, so the default sprite is 1 × 1 unit and, with
// its pivot in the middle, reaches half a unit to each side of its object.
std::shared_ptr<Sprite> Solid(uint32_t rgba, int width = 100, int height = 100,
                              Vector2 pivot = {0.5f, 0.5f}) {
    return Sprite::FromPixels("solid", width, height, std::vector<uint32_t>(width * height, rgba), 100,
                              pivot);
}

// Left half `left`, right half `right`.
std::shared_ptr<Sprite> Halves(uint32_t left, uint32_t right, Vector2 pivot) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) pixels.push_back(x < 50 ? left : right);
    return Sprite::FromPixels("halves", 100, 100, pixels, 100, pivot);
}

// A 2 × 2 sheet of frames: lower-left yellow, lower-right magenta, upper-left cyan, upper-right white.
std::shared_ptr<Sprite> Sheet() {
    // Pixel rows run from the top down, so y < 20 is the upper half. Texture coordinates run the
    // other way, from the lower left, which is why {0, 0} picks yellow in the line and quad tests.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.push_back(y < 20 ? (x < 20 ? kCyan : kWhite) : (x < 20 ? kYellow : kMagenta));
    return Sprite::FromPixels("sheet", 40, 40, pixels);
}

class TextOverlay : public Overlay {
public:
    std::string text;
    Rect box;
    TextStyle style;
    void DrawOverlay(DrawList& list, Vector2) override { list.Text(text, box, style); }
};

class FillOverlay : public Overlay {
public:
    Color color;
    void DrawOverlay(DrawList& list, Vector2 screenSize) override {
        // A quad without a sprite is a plain fill. It covers just the left half, so a test can see
        // what lies under it on the right.
        list.Quad(nullptr, Rect{0, 0, screenSize.x / 2, screenSize.y}, color);
    }
};

EngineOptions WithOffscreenDisplay() {
    EngineOptions options;
    options.openDisplay = true;
    return options;
}

class RenderTest : public ::testing::Test {
protected:
    // The engine must stay declared before the camera: the camera's initializer creates a game
    // object, which needs the engine's world.
    Engine engine{WithOffscreenDisplay()};
    Camera* camera = MakeCamera();

    // Every camera made here carries the MainCamera tag, so tests about the choice of main camera
    // have to take the tag away where they want none.
    static Camera* MakeCamera(Vector3 at = {0, 0, -10}) {
        GameObject* object = NewGameObject("Main Camera");
        object->tag = "MainCamera";
        object->transform().SetPosition(at);
        auto* c = object->AddComponent<Camera>();
        c->backgroundColor = kBackground;
        return c;
    }
    // Places a sprite in the world; pixels appear when a picture is taken. The renderer belongs to
    // its game object, so callers may change it but must not delete it.
    static SpriteRenderer* Draw(std::shared_ptr<Sprite> sprite, Vector2 at, int order = 0) {
        GameObject* object = NewGameObject(sprite->name);
        object->transform().SetPosition(at);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        // Moved only here, after the object was named from sprite->name; moving it earlier would
        // leave a null pointer to read from.
        renderer->sprite = std::move(sprite);
        renderer->sortingOrder = order;
        return renderer;
    }
    static TextOverlay* Write(std::string text, Rect box, TextStyle style = {}) {
        auto* overlay = NewGameObject("text")->AddComponent<TextOverlay>();
        overlay->text = std::move(text);
        overlay->box = box;
        overlay->style = style;
        return overlay;
    }
    Picture Shoot() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised tests have names such as "Overlap/0"; the slash would be read as a
        // directory in the file's path.
        std::replace(name.begin(), name.end(), '/', '_');
        // No frame is run here, so game time does not advance between pictures, and the particle
        // tests can count their frames exactly.
        return ScreenshotOf(*engine.display(), name);
    }
    // Gives pixels with the origin at the lower left, the form in which the tests look them up.
    // Testing through world positions keeps them free of the camera's zoom.
    Vector2 ScreenOf(Vector2 world) const { return camera->WorldToScreenPoint(world); }
    Rgba Background() const {
        return {Color::Byte(kBackground.r), Color::Byte(kBackground.g), Color::Byte(kBackground.b), 255};
    }
};

}  // namespace

TEST_F(RenderTest, ScreenshotShowsBackgroundSpritesLineAndText) {
    // Stops the test with the startup error if no display opened, because everything after this
    // uses the display.
    ASSERT_NE(engine.display(), nullptr) << engine.startupError();
    // Red covers x from -0.5 to 0.5 and blue from 0 to 1. So -0.3 shows red alone, 0.25 the
    // overlap and 0.8 blue alone.
    Draw(Solid(kRed), {0, 0}, 1);
    Draw(Solid(kBlue), {0.5f, 0}, 2);
    auto* line = NewGameObject("line")->AddComponent<LineRenderer>();
    const Vector3 ends[2] = {{-2, -3, 0}, {2, -3, 0}};
    line->SetPositions(ends);
    // A width of 0.3 around y = -3 reaches from -3.15 to -2.85; the point tested at -3.3 lies just
    // outside.
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = line->endColor = Color::Hex(0x00FF00);
    Write("Tarrow", {20, 800, 300, 100});

    Picture shot = Shoot();
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 960);
    EXPECT_TRUE(Near(shot.At(ScreenOf({3, 3})), Background()));
    EXPECT_TRUE(Near(shot.At(ScreenOf({-0.3f, 0})), Bytes(kRed)));
    EXPECT_TRUE(Near(shot.At(ScreenOf({0.25f, 0})), Bytes(kBlue))) << "the higher sortingOrder is on top";
    EXPECT_TRUE(Near(shot.At(ScreenOf({0.8f, 0})), Bytes(kBlue)));
    EXPECT_TRUE(Near(shot.At(ScreenOf({0, -3})), Bytes(kGreen)));
    EXPECT_TRUE(Near(shot.At(ScreenOf({0, -3.3f})), Background())) << "the line is 0.3 wide";
    Rect ink = shot.Ink(Background());
    EXPECT_GT(ink.width, 0) << "the text left pixels";
}

// The layer and order of each of two overlapping squares, and the colour that must win where they
// overlap. Red is always created first, so a win for red cannot come from creation order.
struct StackCase {
    int redLayer, redOrder, blueLayer, blueOrder;
    uint32_t onTop;
};

class StackingTest : public RenderTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackingTest, OverlapShowsTheRendererDrawnLast) {
    const StackCase& c = GetParam();
    SpriteRenderer* red = Draw(Solid(kRed), {0, 0}, c.redOrder);
    red->sortingLayer = c.redLayer;
    SpriteRenderer* blue = Draw(Solid(kBlue), {0.5f, 0}, c.blueOrder);
    blue->sortingLayer = c.blueLayer;
    EXPECT_TRUE(Near(Shoot().At(ScreenOf({0.25f, 0})), Bytes(c.onTop)));
}

// In the last row red has the higher order, 5, but its layer -1 is below blue's layer 0, so blue
// wins: negative layers sort as numbers, and the order counts within a layer only.
INSTANTIATE_TEST_SUITE_P(Orders, StackingTest,
                         ::testing::Values(StackCase{0, 1, 0, 2, kBlue},  // higher order on top
                                           StackCase{0, 3, 0, 2, kRed},   // created first, still on top
                                           StackCase{0, 0, 0, 0, kBlue},  // equal: creation order
                                           StackCase{1, 0, 0, 9, kRed},   // the layer outranks the order
                                           StackCase{-1, 5, 0, 0, kBlue}));

// One way of combining a red square with the background: its material, its tint and the colour
// expected in the middle.
struct BlendCase {
    const char* name;
    Material material;
    Color color;
    Rgba expected;  // over the background (0, 0, 128)
};

class BlendTest : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, MaterialCombinesTheSpriteWithTheBackground) {
    SpriteRenderer* red = Draw(Solid(kRed), {0, 0});
    red->material = GetParam().material;
    red->color = GetParam().color;
    Rgba seen = Shoot().At(ScreenOf({0, 0}));
    EXPECT_TRUE(Near(seen, GetParam().expected)) << Describe(seen);
}

// Half transparency gives 255 × 0.5 = 128 red over 128 × 0.5 = 64 blue. Additive keeps the
// background and adds red, (255, 0, 128). Flash paints its own colour, white by default, whatever
// the sprite's pixels and tint are. The names become part of the test names, so they must be
// unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Materials, BlendTest,
    ::testing::Values(
        BlendCase{"Alpha", Material{}, Color::White(), {255, 0, 0, 255}},
        BlendCase{"HalfTransparent", Material{}, Color(1, 1, 1, 0.5f), {128, 0, 64, 255}},
        BlendCase{"Tinted", Material{}, Color(0.5f, 1, 1), {128, 0, 0, 255}},
        BlendCase{"Additive", Material::Additive(), Color::White(), {255, 0, 128, 255}},
        BlendCase{"FlashIgnoresTheTint", Material::Flash(), Color(0.2f, 0.2f, 0.2f), {255, 255, 255, 255}},
        BlendCase{"FlashInColour", Material::Flash(Color::Hex(0x00FF00)), Color::White(), {0, 255, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, FlipMirrorsAboutThePivotAndTransformPlacesTheSprite) {
    // A pivot at the left edge puts the sprite wholly to the right of its object: red from 0 to
    // 0.5, blue from 0.5 to 1. Mirrored about that pivot, red takes -0.5 to 0 and blue -1 to -0.5.
    // A flip about the sprite's middle would leave it on the right side.
    SpriteRenderer* plain = Draw(Halves(kRed, kBlue, {0, 0.5f}), {0, 2});
    SpriteRenderer* flipped = Draw(Halves(kRed, kBlue, {0, 0.5f}), {0, 0});
    flipped->flipX = true;
    SpriteRenderer* turned = Draw(Solid(kGreen, 200, 100), {0, -3});
    turned->transform().SetAngle(90);
    turned->transform().SetLocalScale({1, 0.5f, 1});

    Picture shot = Shoot();
    EXPECT_TRUE(Near(shot.At(ScreenOf({0.25f, 2})), Bytes(kRed)));
    EXPECT_TRUE(Near(shot.At(ScreenOf({0.75f, 2})), Bytes(kBlue)));
    EXPECT_TRUE(Near(shot.At(ScreenOf({-0.25f, 0})), Bytes(kRed)));
    EXPECT_TRUE(Near(shot.At(ScreenOf({-0.75f, 0})), Bytes(kBlue)));
    EXPECT_TRUE(Near(shot.At(ScreenOf({0.25f, 0})), Background()));
    // 2 × 1 units, half as tall, a quarter turn: 0.5 wide and 2 tall.
    EXPECT_TRUE(Near(shot.At(ScreenOf({0, -3.9f})), Bytes(kGreen)));
    // Turned, the sprite reaches only 0.25 to each side, so 0.4 is outside. Unturned it would
    // reach 1 and cover this point.
    EXPECT_TRUE(Near(shot.At(ScreenOf({0.4f, -3})), Background()));
    Bounds bounds = turned->bounds();
    EXPECT_NEAR(bounds.size.x, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.size.y, 2, 1e-4f);
    EXPECT_NEAR(bounds.center.y, -3, 1e-4f);
    EXPECT_NEAR(plain->bounds().center.x, 0.5f, 1e-4f);
    EXPECT_NEAR(flipped->bounds().center.x, -0.5f, 1e-4f);
}

TEST_F(RenderTest, ChangedPixelsAreUploadedAgain) {
    SpriteRenderer* renderer = Draw(Solid(kRed), {0, 0});
    // This first picture matters: it gets the red pixels uploaded, so the second shows green only
    // if the change of version leads to a new upload.
    EXPECT_TRUE(Near(Shoot().At(ScreenOf({0, 0})), Bytes(kRed)));
    uint64_t before = renderer->sprite->version();
    ASSERT_TRUE(renderer->sprite->SetPixels(std::vector<uint32_t>(100 * 100, kGreen)));
    EXPECT_NE(renderer->sprite->version(), before);
    EXPECT_TRUE(Near(Shoot().At(ScreenOf({0, 0})), Bytes(kGreen)));
}

TEST_F(RenderTest, APaintedSpriteIsPaintedWhenFirstDrawnAndLetsGoOfItsPixelsOnceUploaded) {
    // Counts the runs of every painter in this test, so it shows not only that the pixels are
    // right but also when they were made.
    int paints = 0;
    auto painted = Sprite::Painted("late", 100, 100, [&paints] {
        ++paints;
        return std::vector<uint32_t>(100 * 100, kGreen);
    });
    const uint64_t version = painted->version();
    EXPECT_EQ(painted->worldSize().x, 1) << "its size is known before it is painted";
    Draw(painted, {0, 0});
    // The hidden sprite's painter raises the same counter, so painting a sprite that is not drawn
    // would make the count of 1 below fail.
    Draw(Sprite::Painted("hidden", 2, 2, [&paints] { return std::vector<uint32_t>(4, ++paints); }), {1, 0})
        ->gameObject()
        .SetActive(false);
    EXPECT_EQ(paints, 0) << "made, not yet drawn";
    EXPECT_TRUE(Near(Shoot().At(ScreenOf({0, 0})), Bytes(kGreen)));
    // The second picture has to come from the texture already uploaded; painting again would raise
    // the count to 2.
    EXPECT_TRUE(Near(Shoot().At(ScreenOf({0, 0})), Bytes(kGreen)));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(painted->GetPixel(5, 5), kGreen);
    EXPECT_EQ(paints, 2) << "the pixels were let go once uploaded; a read paints them again";
    EXPECT_EQ(painted->version(), version) << "painting late is no change to upload again";

    // This painter fills the sprite with the counter's small value, which is never kRed, so a late
    // painting over the set pixels would show at once.
    auto unread = Sprite::Painted("unread", 2, 2, [&paints] { return std::vector<uint32_t>(4, ++paints); });
    ASSERT_TRUE(unread->SetPixels(std::vector<uint32_t>(4, kRed)));
    EXPECT_EQ(unread->GetPixel(1, 1), kRed) << "pixels set over a sprite not yet painted stay";
    Draw(unread, {-1, 0});
    Shoot();
    // Painted pixels can be let go after the upload because their painter can make them again. Set
    // pixels have no such source and would be lost.
    EXPECT_EQ(unread->GetPixel(1, 1), kRed) << "set pixels are the sprite's own: drawing keeps them";
}

TEST_F(RenderTest, HiddenAndDisabledRenderersAreNotDrawn) {
    // Two ways to hide, tested apart: switching off the whole object and switching off just its
    // renderer.
    SpriteRenderer* inactive = Draw(Solid(kRed), {-1, 0});
    inactive->gameObject().SetActive(false);
    SpriteRenderer* disabled = Draw(Solid(kRed), {1, 0});
    disabled->SetEnabled(false);
    Picture shot = Shoot();
    EXPECT_TRUE(Near(shot.At(ScreenOf({-1, 0})), Background()));
    EXPECT_TRUE(Near(shot.At(ScreenOf({1, 0})), Background()));
}

// The part of the sheet laid along the line: `scale` is how much of it the line spans, `offset`
// where that part begins, both as fractions of the sheet.
struct LineTextureCase {
    Vector2 scale, offset;
    float x;  // where along the line (from -2 to 2) to look
    uint32_t expected;
};

class LineTextureTest : public RenderTest, public ::testing::WithParamInterface<LineTextureCase> {};

TEST_P(LineTextureTest, OffsetAndScalePickTheFrameAndTileTheTexture) {
    auto* line = NewGameObject("bolt")->AddComponent<LineRenderer>();
    const Vector3 ends[2] = {{-2, 0, 0}, {2, 0, 0}};
    line->SetPositions(ends);
    line->startWidth = line->endWidth = 1;
    line->material.mainTexture = Sheet();
    line->material.mainTextureScale = GetParam().scale;
    line->material.mainTextureOffset = GetParam().offset;
    Rgba seen = Shoot().At(ScreenOf({GetParam().x, 0}));
    EXPECT_TRUE(Near(seen, Bytes(GetParam().expected))) << Describe(seen);
}

// Along the line u = (x + 2) / 4 × scale + offset. With scale 2, x = -1.5 gives 0.25, the left
// half and yellow; x = -0.5 gives 0.75, magenta; x = 0.5 gives 1.25, which wraps to 0.25 and is
// yellow again. Across the middle v = 0.5 × 0.5 = 0.25, the lower row, unless the offset raises
// it.
INSTANTIATE_TEST_SUITE_P(Frames, LineTextureTest,
                         ::testing::Values(LineTextureCase{{0.5f, 0.5f}, {0, 0}, 0, kYellow},
                                           LineTextureCase{{0.5f, 0.5f}, {0.5f, 0}, 0, kMagenta},
                                           LineTextureCase{{0.5f, 0.5f}, {0, 0.5f}, 0, kCyan},
                                           LineTextureCase{{0.5f, 0.5f}, {0.5f, 0.5f}, 0, kWhite},
                                           // twice along the line: the sheet repeats
                                           LineTextureCase{{2, 0.5f}, {0, 0}, -1.5f, kYellow},
                                           LineTextureCase{{2, 0.5f}, {0, 0}, -0.5f, kMagenta},
                                           LineTextureCase{{2, 0.5f}, {0, 0}, 0.5f, kYellow},
                                           LineTextureCase{{2, 0.5f}, {0, 0}, 1.5f, kMagenta}));

TEST_F(RenderTest, LineKeepsItsWidthAroundABendAndInLocalSpace) {
    GameObject* object = NewGameObject("line");
    object->transform().SetPosition({0, 2, 0});
    auto* line = object->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    // In local space these points move with the object at (0, 2): the line runs from (-2, 2) to
    // (0, 2) and then down to (0, 0).
    const Vector3 points[3] = {{-2, 0, 0}, {0, 0, 0}, {0, -2, 0}};
    line->SetPositions(points);
    line->startWidth = line->endWidth = 0.4f;
    Picture shot = Shoot();
    Rgba white = Bytes(kWhite);
    EXPECT_TRUE(Near(shot.At(ScreenOf({-1, 2})), white));
    EXPECT_TRUE(Near(shot.At(ScreenOf({0, 1})), white));
    // Half the width is 0.2, so the outer corner reaches (0.2, 2.2). Two separate bars that just
    // met at the bend would leave a notch here.
    EXPECT_TRUE(Near(shot.At(ScreenOf({0.15f, 2.15f})), white)) << "the outer corner of the bend is filled";
    EXPECT_TRUE(Near(shot.At(ScreenOf({-1, 2.3f})), Background()));
    line->SetPositionCount(0);
    EXPECT_TRUE(Near(Shoot().At(ScreenOf({-1, 2})), Background())) << "a cleared line draws nothing";
}

TEST_F(RenderTest, CamerasDrawInDepthOrderWithTheirMasks) {
    Draw(Solid(kRed), {0, 0});
    // Far from the main camera, so neither sees the other's objects by chance. What lies 1.5 to
    // the right of its centre lands on the same pixel as x = 1.5 does for the main camera, which
    // is why ScreenOf can be used for both.
    Camera* second = MakeCamera({100, 100, -10});
    // The greater depth draws this camera second. As it clears nothing, the main camera's picture
    // stays beneath it.
    second->depth = 1;
    second->clearFlags = CameraClearFlags::Nothing;
    second->cullingMask = 1u << 5;
    // The masks are opposites: bit 5 is the layer of the green square, left out here and the sole
    // one the second camera draws.
    camera->cullingMask = ~(1u << 5);
    Draw(Solid(kGreen), {101.5f, 100})->gameObject().SetLayer(5);
    Draw(Solid(kBlue), {101.5f, 103});

    Picture shot = Shoot();
    EXPECT_TRUE(Near(shot.At(ScreenOf({0, 0})), Bytes(kRed)))
        << "a camera that clears nothing keeps the frame";
    EXPECT_TRUE(Near(shot.At(ScreenOf({1.5f, 0})), Bytes(kGreen)));
    EXPECT_TRUE(Near(shot.At(ScreenOf({1.5f, 3})), Background()))
        << "layer 0 is not in the second camera's mask";
}

TEST_F(RenderTest, OverlaysDrawOverTheWorldInSortingOrder) {
    Draw(Solid(kRed, 1000, 1000), {0, 0});
    // Created first but sorted last, so green can only win through sortingOrder; creation order
    // alone would put yellow on top.
    auto* top = NewGameObject("top")->AddComponent<FillOverlay>();
    top->color = Color::Hex(0x00FF00);
    top->sortingOrder = 2;
    auto* below = NewGameObject("below")->AddComponent<FillOverlay>();
    below->color = Color::Hex(0xFFFF00);
    below->sortingOrder = 1;
    Picture shot = Shoot();
    EXPECT_TRUE(Near(shot.At(100, 480), Bytes(kGreen)));
    EXPECT_TRUE(Near(shot.At(400, 480), Bytes(kRed)));
}

TEST_F(RenderTest, ADrawOffsetMovesTheCamerasPictureOnlyNotTheOverlaysNorTheMapping) {
    Draw(Solid(kRed), {0, 0});
    auto* ui = NewGameObject("ui")->AddComponent<FillOverlay>();  // the left half of the screen
    ui->color = Color::Hex(0x00FF00);
    camera->drawOffset = {1.5f, 0};
    Picture shot = Shoot();
    EXPECT_TRUE(Near(shot.At(ScreenOf({1.5f, 0})), Bytes(kRed)));
    // At 0.3 the red square would still be seen if it had not moved, and the overlay, which ends
    // at the middle of the screen, does not hide the point.
    EXPECT_TRUE(Near(shot.At(ScreenOf({0.3f, 0})), Background())) << "nothing left where it stood";
    EXPECT_TRUE(Near(shot.At(100, 480), Bytes(kGreen))) << "the overlay stays put";
    // The mapping must ignore the offset, or a touch during a shifted picture would miss by 1.5
    // units.
    const Vector3 touched = camera->ScreenToWorldPoint(ScreenOf({0, 0}));
    EXPECT_NEAR(touched.x, 0, 1e-4f) << "a touch still maps to where the object is";
}

// A rectangle of the sheet drawn by hand as two triangles, its corners listed from `start` on (a cut UI
// polygon starts where the cut leaves it), so both ways of painting a quad are seen.
struct QuadCase {
    // `name` becomes the test's name. `uv` is the part of the sheet as fractions from the lower
    // left, and a negative width mirrors it.
    const char* name;
    Rect uv;
    Color color;
    int start;
    Rgba lowerLeft, lowerRight, upperLeft, upperRight;  // the rectangle's quarters, over (0, 0, 128)
};

class SheetQuadOverlay : public Overlay {
public:
    QuadCase quad;
    void DrawOverlay(DrawList& list, Vector2) override {
        const Rect& uv = quad.uv;
        const Vertex corners[4] = {{{100, 100}, quad.color, {uv.x, uv.y}},
                                   {{340, 100}, quad.color, {uv.x + uv.width, uv.y}},
                                   {{340, 340}, quad.color, {uv.x + uv.width, uv.y + uv.height}},
                                   {{100, 340}, quad.color, {uv.x, uv.y + uv.height}}};
        Vertex listed[4];
        // Rotates the list without changing the shape. The triangles share the diagonal from the
        // first listed corner to the third, so an odd start splits the rectangle along the other
        // diagonal than an even one.
        for (int i = 0; i < 4; ++i) listed[i] = corners[(quad.start + i) % 4];
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        list.Triangles(sheet.get(), listed, indices);
    }
    // The draw list is handed a bare pointer, so the overlay itself keeps the sheet alive while it
    // is drawn.
    std::shared_ptr<Sprite> sheet = Sheet();
};

class QuadTest : public RenderTest, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(QuadTest, AQuadShowsItsPartOfTheSpriteStretchedTintedAndBlended) {
    NewGameObject("quad")->AddComponent<SheetQuadOverlay>()->quad = GetParam();
    Picture shot = Shoot();
    const QuadCase& c = GetParam();
    // The rectangle runs from 100 to 340, so 160 and 280 are the middles of its halves, far from
    // the seams between colours. The points at 90 and 350 lie 10 pixels outside.
    EXPECT_TRUE(Near(shot.At(160, 160), c.lowerLeft)) << Describe(shot.At(160, 160));
    EXPECT_TRUE(Near(shot.At(280, 160), c.lowerRight)) << Describe(shot.At(280, 160));
    EXPECT_TRUE(Near(shot.At(160, 280), c.upperLeft)) << Describe(shot.At(160, 280));
    EXPECT_TRUE(Near(shot.At(280, 280), c.upperRight)) << Describe(shot.At(280, 280));
    EXPECT_TRUE(Near(shot.At(90, 220), Background())) << "nothing outside the rectangle";
    EXPECT_TRUE(Near(shot.At(350, 220), Background())) << "nothing outside the rectangle";
}

constexpr Rgba kSheetYellow{255, 255, 0, 255}, kSheetMagenta{255, 0, 255, 255}, kSheetCyan{0, 255, 255, 255},
    kSheetWhite{255, 255, 255, 255};

// Half of yellow over (0, 0, 128) is (128, 128, 64); half of magenta has blue (255 + 128) / 2 =
// 191. A red tint keeps the red channel alone, so cyan turns black. "Mirrored" starts at u = 1 and
// goes back to 0, which swaps left and right. "APart" starts at u = 0.5 in the lower row, all
// magenta.
INSTANTIATE_TEST_SUITE_P(
    Quads, QuadTest,
    ::testing::Values(
        QuadCase{"Whole", {0, 0, 1, 1}, Color::White(), 0, kSheetYellow, kSheetMagenta, kSheetCyan, kSheetWhite},
        QuadCase{"ListedFromTheUpperRight", {0, 0, 1, 1}, Color::White(), 2, kSheetYellow, kSheetMagenta,
                 kSheetCyan, kSheetWhite},
        QuadCase{"ListedFromTheLowerRight", {0, 0, 1, 1}, Color::White(), 1, kSheetYellow, kSheetMagenta,
                 kSheetCyan, kSheetWhite},
        QuadCase{"APart", {0.5f, 0, 0.5f, 0.5f}, Color::White(), 0, kSheetMagenta, kSheetMagenta, kSheetMagenta,
                 kSheetMagenta},
        QuadCase{"HalfTransparent", {0, 0, 1, 1}, Color(1, 1, 1, 0.5f), 0, {128, 128, 64, 255},
                 {128, 0, 191, 255}, {0, 128, 191, 255}, {128, 128, 191, 255}},
        QuadCase{"TintedRed", {0, 0, 1, 1}, Color(1, 0, 0), 3, {255, 0, 0, 255}, {255, 0, 0, 255},
                 {0, 0, 0, 255}, {255, 0, 0, 255}},
        QuadCase{"Mirrored", {1, 0, -1, 1}, Color::White(), 0, kSheetMagenta, kSheetYellow, kSheetWhite,
                 kSheetCyan},
        QuadCase{"MirroredHalfTransparent", {1, 0, -1, 1}, Color(1, 1, 1, 0.5f), 0, {128, 0, 191, 255},
                 {128, 128, 64, 255}, {128, 128, 191, 255}, {0, 128, 191, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// An edge marked false must be clearly away from the ink, so a text that filled its whole box
// would fail as well.
struct AlignCase {
    TextAnchor anchor;
    bool left, right, top, bottom;  // which box edges the ink must lie close to
};

class TextAlignTest : public RenderTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, TextSitsWhereItsAlignmentPutsItInTheBox) {
    const Rect box{40, 300, 460, 400};
    TextStyle style;
    style.pixelSize = 40;
    style.alignment = GetParam().anchor;
    Write("Tarrow", box, style);
    Rect ink = Shoot().Ink(Background());
    ASSERT_GT(ink.width, 40);
    // 0.45 × 40 = 18 pixels, small against a box of 460 × 400, so text set to one side cannot
    // count as close to the other.
    float slack = 0.45f * style.pixelSize;  // the font's line box is taller than its letters
    auto close = [slack](float a, float b) { return std::abs(a - b) <= slack; };
    EXPECT_EQ(close(ink.x, box.x), GetParam().left);
    EXPECT_EQ(close(ink.x + ink.width, box.x + box.width), GetParam().right);
    // Screen y grows upwards, so the top edge is y + height and the bottom edge is y.
    EXPECT_EQ(close(ink.y + ink.height, box.y + box.height), GetParam().top);
    EXPECT_EQ(close(ink.y, box.y), GetParam().bottom);
    EXPECT_TRUE(box.Contains({ink.x, ink.y}) && box.Contains({ink.x + ink.width, ink.y + ink.height}));
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, true, false, true, false},
                                           AlignCase{TextAnchor::MiddleCenter, false, false, false, false},
                                           AlignCase{TextAnchor::LowerRight, false, true, false, true},
                                           AlignCase{TextAnchor::MiddleLeft, true, false, false, false},
                                           AlignCase{TextAnchor::UpperRight, false, true, true, false}));

TEST_F(RenderTest, TextIsSmoothAndOutlinedOnlyWhenAsked) {
    // White text over a blue of 128 never mixes to less than 128 blue, so pixels below 60 can only
    // come from the black outline.
    auto dark = [](Rgba c) { return c.b < 60; };
    // Red is 0 in the background and 255 in the letters, so a value between them is a pixel where
    // the two were blended.
    auto partial = [](Rgba c) { return c.r > 40 && c.r < 215; };  // anti-aliased edge pixels
    TextStyle style;
    style.pixelSize = 48;
    TextOverlay* text = Write("Tarrow 42", {20, 400, 500, 160}, style);
    Picture plain = Shoot();
    // The plus turns the lambda into a plain function pointer, which a lambda without captures
    // allows.
    EXPECT_EQ(plain.Count(+dark), 0);
    EXPECT_GT(plain.Count(+partial), 20) << "blended glyph edges";
    text->style.outline = Color::Black();
    text->style.outlineWidth = 3;
    EXPECT_GT(Shoot().Count(+dark), 200);
}

TEST_F(RenderTest, WorldTextSitsOnItsObjectAndScalesWithIt) {
    auto* number = NewGameObject("tile number")->AddComponent<TextRenderer>();
    number->text = "88";
    number->characterSize = 0.6f;
    number->transform().SetPosition({-2, 1, 0});
    Rect ink = Shoot().Ink(Background());
    ASSERT_GT(ink.width, 0);
    Vector2 centre = ScreenOf({-2, 1});
    EXPECT_NEAR(ink.Center().x, centre.x, 6);
    EXPECT_NEAR(ink.Center().y, centre.y, 6);
    // A line of 0.6 units times 0.72 gives digits of about 0.43 units, converted to pixels by the
    // camera's scale.
    EXPECT_NEAR(ink.height, 0.6f * 0.72f * camera->pixelsPerUnit(), 12) << "digits stand about 0.72 of a line high";
    // A scale of zero is a size the text may really have while its object grows, so it must draw
    // nothing and not fail.
    number->transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(Shoot().Ink(Background()).width, 0) << "a tile grown from nothing shows no number yet";
}

TEST_F(RenderTest, ShrinkToFitKeepsLongTextInsideItsBox) {
    const Rect box{170, 400, 200, 60};
    TextStyle style;
    style.pixelSize = 48;
    // With wrapping on, the text could go to a second line; off, its width has to give way.
    style.wrap = false;
    TextOverlay* text = Write("123456789012", box, style);
    // Shows first that the text is too wide for the box; without this, fitting inside it later
    // would prove nothing.
    EXPECT_GT(Shoot().Ink(Background()).width, box.width);
    text->style.shrinkToFit = true;
    Rect ink = Shoot().Ink(Background());
    // Guards against passing with text shrunk to almost nothing: it must still fill more than half
    // of the box.
    EXPECT_GT(ink.width, box.width / 2);
    EXPECT_LE(ink.width, box.width);
    EXPECT_GE(ink.x, box.x);
}

TEST_F(RenderTest, ParticlesDrawAndDieInGameTime) {
    GameObject* object = NewGameObject("sparks");
    auto* sparks = object->AddComponent<ParticleSystem>();
    sparks->startLifetime = 1.2f;
    // Without speed the particles stay on their object, so one point in the middle shows whether
    // they are there.
    sparks->startSpeed = 0;
    sparks->startSize = 1;
    sparks->startColor = Color::Hex(0xFF0000);
    sparks->burstCount = 5;
    sparks->duration = 0.5f;
    EXPECT_TRUE(sparks->IsAlive()) << "playing from activation";
    engine.RunFrames(1);
    EXPECT_EQ(sparks->particleCount(), 5) << "the burst leaves with the settings made after activation";
    EXPECT_TRUE(Near(Shoot().At(ScreenOf({0, 0})), Bytes(kRed)));

    // The time scale is shared by everything, so it must be set back before game time can go on.
    // The 120 frames would be 2 seconds, longer than the lifetime of 1.2.
    Time::timeScale = 0;
    engine.RunFrames(120);
    EXPECT_TRUE(sparks->IsAlive()) << "paused game time does not age particles";
    Time::timeScale = 1;
    // Together with the first frame this makes 67 frames of 1/60 second, about 1.12 seconds and
    // just under the lifetime. The 12 frames after it reach 79, about 1.32, just past it.
    engine.RunFrames(66);  // 1.1 s
    EXPECT_TRUE(sparks->IsAlive());
    engine.RunFrames(12);  // 1.3 s
    EXPECT_FALSE(sparks->IsAlive());
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_TRUE(Near(Shoot().At(ScreenOf({0, 0})), Background()));
}

TEST_F(RenderTest, ParticleSystemIsAliveWhileAChildStillHasParticles) {
    GameObject* parent = NewGameObject("effect");
    auto* outer = parent->AddComponent<ParticleSystem>();
    // The outer system sends out nothing and has no duration, so any life reported for it must
    // come from the child.
    outer->burstCount = 0;
    outer->duration = 0;
    auto* inner = NewGameObject("inner", &parent->transform())->AddComponent<ParticleSystem>();
    inner->startLifetime = 2;
    engine.RunFrames(30);
    // With false the system answers for itself; without an argument it counts its children too.
    // After half a second the child's particles, which live for 2, are still there.
    EXPECT_FALSE(outer->IsAlive(false));
    EXPECT_TRUE(outer->IsAlive());
    parent->SetActive(false);
    EXPECT_FALSE(outer->IsAlive()) << "hiding the effect clears its particles";
    // Showing the parent again restarts the child as well, and its burst leaves in the next frame.
    // Equality rules out old particles being counted along with the new.
    parent->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(inner->particleCount(), inner->burstCount) << "showing it again plays it again";
}

TEST_F(RenderTest, GravityPullsParticlesDown) {
    GameObject* object = NewGameObject("fall");
    object->transform().SetPosition({0, 3, 0});
    auto* sparks = object->AddComponent<ParticleSystem>();
    sparks->startSpeed = 0;
    sparks->startLifetime = 5;
    sparks->startSize = 0.5f;
    sparks->gravityModifier = 1;
    engine.RunFrames(60);  // 1 s: about 4.9 units down
    // The particles are all that is drawn, and they fall together from one point, so the middle of
    // the ink is their height.
    Rect ink = Shoot().Ink(Background());
    float y = camera->ScreenToWorldPoint(Vector2{0, ink.y + ink.height / 2}).y;
    // From rest, half of 9.81 × 1² is about 4.9, so the fall from y = 3 ends near -1.9. The
    // tolerance allows for moving in steps of a frame.
    EXPECT_NEAR(y, 3 - 4.9f, 0.3f);
}

// A screen pixel and the world point it shows, measured from the camera's own position.
struct CornerCase {
    Vector2 screen, world;
};

class CameraCornerTest : public RenderTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CameraCornerTest, ScreenCornersMapToTheViewAndBack) {
    camera->orthographicSize = 6;
    // Moved off the origin so that a mapping that forgot the camera's position fails: the
    // lower-left corner is (-3.375 + 1, -6 + 2) = (-2.375, -4).
    camera->transform().SetPosition({1, 2, -10});
    const CornerCase& c = GetParam();
    Vector3 world = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x + 1, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y + 2, 1e-4f);
    // The z of the result is the camera's own, not that of the plane the sprites stand on.
    EXPECT_NEAR(world.z, -10, 1e-4f);
    Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
}

// 540 × 960 with half height 6: 80 pixels a unit, 3.375 units either side.
INSTANTIATE_TEST_SUITE_P(Corners, CameraCornerTest,
                         ::testing::Values(CornerCase{{0, 0}, {-3.375f, -6}},
                                           CornerCase{{540, 0}, {3.375f, -6}},
                                           CornerCase{{540, 960}, {3.375f, 6}},
                                           CornerCase{{0, 960}, {-3.375f, 6}},
                                           CornerCase{{270, 480}, {0, 0}}));

TEST_F(RenderTest, MainCameraPrefersTheTagAndSkipsInactiveCameras) {
    // The older camera loses its tag, so the tag has to beat creation order for the new one to be
    // chosen. Once the tagged camera is off, an untagged one will do.
    camera->gameObject().tag = "Untagged";
    Camera* tagged = MakeCamera();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Cameras that come back keep their place by creation, not by when they came back; a tag changed later
// counts; a destroyed camera and a finished world leave nothing behind.
TEST_F(RenderTest, MainCameraFollowsCamerasThatComeAndGo) {
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // On again, it takes back first place, although `second` has now been active for longer.
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), second);
    // A frame is run before asking again so that the destruction has been carried out. After that
    // no tagged camera is left, and the untagged one is the fallback.
    Destroy(&second->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(Camera::main(), camera);
}

TEST(MainCameraTest, AWorldMadeAfterAnotherFindsOnlyItsOwnCameras) {
    {
        // The inner scope ends the first engine before the next begins, so a camera kept in shared
        // state would be found by the next world.
        Engine first;
        NewGameObject("camera")->AddComponent<Camera>();
        ASSERT_NE(Camera::main(), nullptr);
    }
    Engine next;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* camera = NewGameObject("camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
}

TEST(ScreenTest, HeadlessScreenIsTheConfiguredSize) {
    EngineOptions options;
    options.display.width = 300;
    options.display.height = 500;
    Engine engine(options);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 500);
    // No display is opened here: the camera takes its size from the options, and 300 / 500 gives
    // the aspect of 0.6.
    auto* camera = NewGameObject("camera")->AddComponent<Camera>();
    EXPECT_EQ(camera->pixelWidth(), 300);
    EXPECT_NEAR(camera->aspect(), 0.6f, 1e-6f);
}

// A window asked larger than the screen opens inside its usable part, in the same shape, with the game area
// centred in it at the phone's shape.
TEST(WindowTest, AWindowTallerThanTheScreenOpensInsideItInTheSameShape) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverLeaks;
#endif
    // The last argument, 0, leaves a driver already named in the environment in place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EngineOptions options;
    options.headless = false;
    options.display.width = 1080;
    // 7680 high, meant to exceed the usable height, so the window has to be scaled down; its shape
    // must stay at 1080 / 7680, about 0.14.
    options.display.height = 1920 * 4;
    options.display.aspect = 9.f / 16;
    Engine engine(options);
    if (!engine.display()) GTEST_SKIP() << engine.startupError();
    SDL_Rect usable{};
    // Asked after the engine has opened its window, because SDL knows the display's bounds only
    // once its video part is running.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    const Vector2 window = Screen::windowSize();
    EXPECT_LE(window.y, usable.h);
    EXPECT_NEAR(window.x / window.y, 1080.f / (1920 * 4), 0.01f);
    const Rect area = Screen::area();
    // 9 / 16 is wider than the window's shape, so the area is limited by the window's width and
    // leaves room above and below.
    EXPECT_NEAR(area.width / area.height, 9.f / 16, 0.01f);
    EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= window.x && area.y + area.height <= window.y);
}

// Each renderer setting opens a window that draws the same frame; "accelerated" opens the card's renderer
// or says in one line that it cannot. Kept out of the leak check for the same reason as the window test
// below.
TEST(WindowTest, EachRendererChoiceDrawsTheSameFrame) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverLeaks;
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // SDL reads this variable as its choice of renderer, and it would outweigh the setting tested
    // here. The guard lasts for the whole test.
    ScopedEnv settingDecides("SDL_RENDER_DRIVER", nullptr);  // the tests' main asks for software
    for (WindowRenderer choice :
         {WindowRenderer::Software, WindowRenderer::Accelerated, WindowRenderer::Auto}) {
        SCOPED_TRACE(static_cast<int>(choice));
        EngineOptions options;
        options.headless = false;
        options.display.fitScreen = false;
        options.display.renderer = choice;
        // Made anew in each round and destroyed at its end, so the window of one choice is gone
        // before the next opens.
        Engine engine(options);
        // A machine without an accelerated renderer is no failure, provided the message starts
        // with the stated reason and tells what to set instead. The other two choices must open.
        if (!engine.display() && choice == WindowRenderer::Accelerated) {
            EXPECT_EQ(engine.startupError().find("cannot open an accelerated renderer: "), 0u)
                << engine.startupError();
            EXPECT_NE(engine.startupError().find("set renderer to auto or software"), std::string::npos);
            continue;
        }
        ASSERT_NE(engine.display(), nullptr) << engine.startupError();
        // "auto" gets no check of its name, since either kind of renderer may be what it finds.
        const std::string name = engine.display()->rendererName();
        if (choice == WindowRenderer::Software) {
            EXPECT_EQ(name, "software");
        }
        if (choice == WindowRenderer::Accelerated) {
            EXPECT_NE(name, "software");
        }
        auto* camera = NewGameObject("camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -10});
        camera->backgroundColor = kBackground;
        NewGameObject("red")->AddComponent<SpriteRenderer>()->sprite = Solid(kRed);
        // Runs a real frame, so the window itself is drawn before the picture is read back.
        engine.RunFrames(1);
        Picture shot = ScreenshotOf(*engine.display(), name);
        ASSERT_TRUE(shot.loaded()) << name;
        EXPECT_TRUE(Near(shot.At(270, 480), Bytes(kRed))) << name;
        EXPECT_TRUE(Near(shot.At(10, 10), {0, 0, 128, 255})) << name;
    }
}

TEST(DisplayTest, MissingFontGivesOneClearLine) {
    DisplayOptions options;
    options.fontFile = "/nonexistent/Tarrow.ttf";
    std::string error;
    EXPECT_EQ(Display::OpenHeadless(options, &error), nullptr);
    EXPECT_NE(error.find("cannot open the font /nonexistent/Tarrow.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("install fonts-dejavu-core or set font_file"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // A failed opening must leave no current display behind for later code to draw on.
    EXPECT_EQ(Display::Current(), nullptr);
}

TEST(DisplayTest, MissingPictureIsNullAndNamesTheFile) {
    std::vector<std::string> lines;
    // The sink refers to the local `lines`, so the previous one is put back before the first
    // ASSERT, which could leave the test early.
    Log::Sink previous = Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(Sprite::Load("/nonexistent/ball.png"), nullptr);
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/ball.png"), std::string::npos);
}

TEST(DisplayTest, DownloadedBytesDecodeIntoTheSamePixels) {
    // The first pixel is half transparent, so losing or premultiplying the alpha on the way
    // through the file would show.
    auto original = Sprite::FromPixels("two", 2, 1, {0xFF000080u, 0x00FF00FFu});
    auto file = std::filesystem::temp_directory_path() / ("tarrow_decode_" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(IMG_SavePNG(original->surface(), file.string().c_str()), 0);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    auto decoded = Sprite::Decode("download", bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->GetPixel(0, 0), 0xFF000080u);
    EXPECT_EQ(decoded->GetPixel(1, 0), 0x00FF00FFu);

    std::vector<std::string> lines;
    Log::Sink previous = Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    // A web page in place of a picture gives null and one log line with the name passed in, since
    // there is no file to point to.
    EXPECT_EQ(Sprite::Decode("promo.png", "<html>not found</html>"), nullptr);
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("promo.png"), std::string::npos);
}

// A real window on SDL's off-screen video driver: drawn by Present, read back, fed with pointer events.
// The off-screen driver's GL libraries leak a little as they load and draw, and are unloaded before the
// leak check runs, so their frames have no names to suppress: this test is kept out of the check. The same
// engine code runs under the check in every headless test.
TEST(WindowTest, WindowDrawsAndTurnsPointerEventsIntoInput) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverLeaks;
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EngineOptions options;
    options.headless = false;
    options.display.fitScreen = false;  // the pixel checks below need the exact size
    Engine engine(options);
    if (!engine.display()) GTEST_SKIP() << engine.startupError();
    auto* camera = NewGameObject("camera")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
    camera->backgroundColor = kBackground;
    auto* red = NewGameObject("red")->AddComponent<SpriteRenderer>();
    red->sprite = Solid(kRed);
    engine.RunFrames(1);
    Picture shot = ScreenshotOf(*engine.display(), "window");
    ASSERT_TRUE(shot.loaded());
    EXPECT_TRUE(Near(shot.At(270, 480), Bytes(kRed)));
    EXPECT_TRUE(Near(shot.At(10, 10), {0, 0, 128, 255}));

    // Events are queued before the frame that is to read them. SDL counts mouse pixels from the
    // top left; the game takes the pixel's middle from the lower left, so (100, 200) becomes
    // (100.5, 960 - 200.5 = 759.5).
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 200;
    SDL_PushEvent(&press);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // An arbitrary id from the device, which the game must turn into its own numbering.
    finger.tfinger.fingerId = 77;
    // SDL gives fingers as fractions of the window, from the top: 0.25 × 540 = 135 across, and (1
    // - 0.75) × 960 = 240 up from the bottom.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    SDL_PushEvent(&finger);
    engine.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 100.5f, 1e-3f);
    EXPECT_NEAR(Input::mousePosition().y, 960 - 200.5f, 1e-3f) << "lower-left origin";
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "fingers are numbered from 0";
    EXPECT_NEAR(Input::GetTouch(0).position.x, 135, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 240, 1e-3f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A false result from Frame is how the engine tells its caller to stop running.
    EXPECT_FALSE(engine.Frame());
}
