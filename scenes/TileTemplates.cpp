#include "scenes/TileTemplates.h"

#include "board/Item.h"
#include "board/ItemRotate.h"
#include "board/ItemStyle.h"
#include "board/Tile.h"
#include "board/Tile_Half.h"
#include "core/DataTile.h"
#include "core/GameLayers.h"
#include "core/LevelController.h"
#include "core/ObjectPools.h"
#include "core/SpriteLibrary.h"
#include "platform/loop/RunCache.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/Drawing.h"
#include "scenes/PlayArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace tarrow {
namespace {

using engine::Color;
using engine::NewGameObject;
using engine::Vector2;
using namespace Drawing;

constexpr float kPixelsPerUnit = 100;
constexpr int kTilePixels = 130;  // the 1.3 tile
constexpr int kItemPixels = 100;

// A small sign on a special tile saying what it does, in the band above or below the number.
Shape KindMark(int kind) {
    switch (kind) {
        case Tile::kDouble:  // two blocks: it splits in two
            return Union({RoundBox({-11, 43}, {8, 8}, 3), RoundBox({11, 43}, {8, 8}, 3)});
        case Tile::kBomb:  // a bomb with its fuse
            return Union({Circle({-2, 40}, 11), Segment({4, 48}, {13, 55}, 2.5f)});
        case Tile::kMoving:  // left and right arrows: it slides
            return Union({Polygon({{-40, -44}, {-26, -35}, {-26, -53}}),
                          Polygon({{40, -44}, {26, -35}, {26, -53}}), Segment({-26, -44}, {26, -44}, 2.5f)});
        case Tile::kTeleport:  // a portal
            return Union({Ring({0, 43}, 12, 3.5f), Circle({0, 43}, 4)});
        case Tile::kGrowing:  // an up arrow: its number grows
            return Union({Polygon({{0, 57}, {-13, 42}, {13, 42}}), Segment({0, 44}, {0, 30}, 4)});
        case Tile::kSpawner:  // dots on its four sides: it spawns beside itself
            return Union({Circle({0, 49}, 6), Circle({0, -49}, 6), Circle({-49, 0}, 6), Circle({49, 0}, 6)});
        default:
            return [](Vector2) { return 1e9f; };
    }
}

// The body of a block: a darker rim, a face that lightens towards the top and a soft gloss.
void PaintBlock(Canvas& canvas, const Shape& outline, Color face, float rim) {
    // A dark face gets a light rim, so it still stands out on the dark board.
    const Color rimColor =
        Luminance(face) < 0.25f ? Mix(face, Color::White(), 0.35f) : Mix(face, Color::Black(), 0.3f);
    canvas.Fill(outline, rimColor);
    canvas.Fill(Grow(outline, -rim), [face](Vector2 p) {
        const float t = std::clamp(p.y / kTilePixels + 0.5f, 0.f, 1.f);
        return Mix(Mix(face, Color::Black(), 0.12f), Mix(face, Color::White(), 0.18f), t);
    });
}

std::shared_ptr<engine::Sprite> TileSprite(int kind, Color face, const std::string& name) {
    return Painted(name, kTilePixels, kTilePixels, [kind, face](Canvas& canvas) {
        PaintBlock(canvas, RoundBox({0, 0}, {65, 65}, 18), face, 6);
        canvas.Fill(RoundBox({0, 38}, {50, 14}, 10), WithAlpha(Color::White(), 0.16f));
        const Color mark =
            Luminance(face) > 0.6f ? Mix(face, Color::Black(), 0.55f) : WithAlpha(Color::White(), 0.9f);
        canvas.Fill(KindMark(kind), mark);
        if (kind == Tile::kBomb) canvas.Fill(Circle({14, 56}, 5), Color::Hex(0xFFB300));  // the lit fuse
    });
}

// The hit picture: the same block, flashed towards white.
Color HitFace(Color face) {
    return Mix(face, Color::White(), 0.45f);
}

// Corners of the half-tile shape `shape` (0 to 3) in world units: the square with one corner cut off.
std::vector<Vector2> HalfCorners(int shape) {
    const float h = kTilePixels / kPixelsPerUnit / 2;
    std::vector<Vector2> corners = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    corners.erase(corners.begin() + (shape + 2) % 4);  // keep the right angle at corner `shape`
    return corners;
}

Vector2 Centroid(const std::vector<Vector2>& points) {
    Vector2 sum;
    for (Vector2 p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

std::shared_ptr<engine::Sprite> HalfSprite(int shape, Color face) {
    std::vector<Vector2> pixels;
    for (Vector2 corner : HalfCorners(shape)) pixels.push_back(corner * kPixelsPerUnit);
    return Painted("TileHalf" + std::to_string(shape), kTilePixels, kTilePixels, [=](Canvas& canvas) {
        PaintBlock(canvas, Polygon(std::move(pixels)), face, 6);
    });
}

// The round frame every item sits in: a dark disc with a coloured ring.
void ItemFrame(Canvas& canvas, Color accent) {
    canvas.Fill(Circle({0, 0}, 46), WithAlpha(Mix(accent, Color::Black(), 0.75f), 0.85f));
    canvas.Fill(Ring({0, 0}, 43, 6), accent);
}

Shape Arrowhead(Vector2 tip, Vector2 direction, float size) {
    const Vector2 d = direction.Normalized(), side{-d.y, d.x};
    const Vector2 back = tip - d * size;
    return Polygon({tip, back + side * (size * 0.7f), back - side * (size * 0.7f)});
}

// Spiral arms: negative on the arms, fading out towards the rim.
Shape Swirl() {
    return [](Vector2 p) {
        const float r = p.Magnitude(), angle = std::atan2(p.y, p.x);
        const float arms = std::sin(3 * angle + r * 0.16f);
        return (0.35f - arms) * 6 + std::max(r - 36, 0.f);
    };
}

// Item `kind`'s picture on a canvas of kItemPixels.
void PaintItem(Canvas& c, int kind) {
    const Color white = Color::White();
    switch (kind) {
        case Item_Weapon: {  // "+1": one more ball
            ItemFrame(c, Color::Hex(0x66BB6A));
            c.Fill(Union({Segment({-28, 0}, {-6, 0}, 4), Segment({-17, -11}, {-17, 11}, 4),
                          Segment({14, -20}, {14, 20}, 4.5f), Segment({14, 20}, {4, 12}, 4)}),
                   white);
            break;
        }
        case Item_Set: {  // double chevron up: a stronger ball
            ItemFrame(c, Color::Hex(0xFFA726));
            c.Fill(Union({Segment({-18, -4}, {0, 14}, 5), Segment({0, 14}, {18, -4}, 5),
                          Segment({-18, -22}, {0, -4}, 5), Segment({0, -4}, {18, -22}, 5)}),
                   Color::Hex(0xFFE082));
            break;
        }
        case Item_Rotate: {  // four arrows out
            ItemFrame(c, Color::Hex(0xB39DDB));
            for (Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}})
                c.Fill(Union({Segment(d * 8, d * 26, 3.5f), Arrowhead(d * 36, d, 12)}), white);
            break;
        }
        case Item_Lasers: {  // a lightning bolt across, with the beam's two ends
            ItemFrame(c, Color::Hex(0xEF5350));
            const std::vector<Vector2> bolt = {{-30, 0}, {-14, 9}, {-4, -9}, {8, 9}, {18, -9}, {30, 0}};
            std::vector<Shape> strokes;
            for (std::size_t i = 1; i < bolt.size(); ++i)
                strokes.push_back(Segment(bolt[i - 1], bolt[i], 3.5f));
            strokes.push_back(Arrowhead({40, 0}, {1, 0}, 10));
            strokes.push_back(Arrowhead({-40, 0}, {-1, 0}, 10));
            c.Fill(Union(std::move(strokes)), Color::Hex(0xFFEB3B));
            break;
        }
        case Item_BlackHole: {  // a swirl
            ItemFrame(c, Color::Hex(0x7E57C2));
            c.Fill(Circle({0, 0}, 40), Color::Hex(0x120A24));
            c.Fill(Swirl(), Color::Hex(0xB388FF));
            c.Fill(Circle({0, 0}, 7), Color::Black());
            break;
        }
        case Item_add1Weapon: {  // a ball that forks into two paths
            ItemFrame(c, Color::Hex(0x4DD0E1));
            c.Fill(Union({Segment({0, -14}, {-16, 6}, 3.5f), Segment({0, -14}, {16, 6}, 3.5f),
                          Arrowhead({-24, 16}, {-1, 1}, 12), Arrowhead({24, 16}, {1, 1}, 12)}),
                   white);
            c.Fill(Circle({0, -20}, 9), Color::Hex(0xB2EBF2));
            break;
        }
        case Item_Weight: {  // a weight
            ItemFrame(c, Color::Hex(0x90A4AE));
            c.Fill(Union({Polygon({{-22, -22}, {22, -22}, {14, 8}, {-14, 8}}), Ring({0, 14}, 10, 5)}),
                   Color::Hex(0xCFD8DC));
            break;
        }
        default: {  // three bullets: the machine gun
            ItemFrame(c, Color::Hex(0xA1887F));
            for (float x : {-16.f, 0.f, 16.f}) c.Fill(Segment({x, -16}, {x, 14}, 5), Color::Hex(0xFFCC80));
            break;
        }
    }
}

std::shared_ptr<engine::Sprite> ItemSprite(int kind) {
    return Painted("Item" + std::to_string(kind), kItemPixels, kItemPixels,
                   [kind](Canvas& canvas) { PaintItem(canvas, kind); });
}

// An arrow pointing along +x, white, to be tinted by its renderer.
std::shared_ptr<engine::Sprite> ArrowSprite() {
    return Painted("ItemRotateArrow", 40, 40, [=](Canvas& canvas) {
        canvas.Fill(Union({Segment({-14, 0}, {4, 0}, 4), Arrowhead({18, 0}, {1, 0}, 16)}), Color::White());
    });
}

// The tile table's break colours, which the pictures share: a block breaks in its own colour. Read once a
// run, when the first tile picture is painted.
struct TileFaces {
    std::vector<Color> byKind;
};

TileFaces ReadTileFaces() {
    std::string reportedByTheController;  // a broken table stops the start with the controller's line
    const DataTile table = DataTile::Load(LevelController::DataFolder() / "DataTile.json", &reportedByTheController);
    TileFaces faces;
    for (const ParamTile& param : table.listParamTile) faces.byKind.push_back(param.color32.ToColor());
    return faces;
}

Color Face(int kind) {
    const std::vector<Color>& faces = engine::RunCache::Current().Get<TileFaces>(ReadTileFaces).byKind;
    return kind < static_cast<int>(faces.size()) ? faces[kind] : Color::Hex(0x9E9E9E);
}

engine::SpriteRenderer* AddRenderer(engine::Transform& parent, const char* name,
                                    std::shared_ptr<engine::Sprite> sprite, int order) {
    auto* renderer = NewGameObject(name, &parent)->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = order;
    return renderer;
}

// The number on a tile: white and bold with a dark outline, legible on every face colour.
void AddNumber(engine::Transform& picture, Vector2 at, float characterSize, Vector2 box) {
    engine::GameObject* object = NewGameObject("Number", &picture);
    object->transform().SetLocalPosition({at.x, at.y, 0});
    auto* text = object->AddComponent<engine::TextRenderer>();
    text->text = "0";
    text->characterSize = characterSize;
    text->boxSize = box;
    text->bold = true;
    text->outline = Color{0, 0, 0, 0.6f};
    text->sortingOrder = 3;
}

// Root of a tile: tagged and layered for the balls' casts. Children: a shadow, then the picture (the second
// child, which a hit bumps up) carrying the number.
engine::GameObject* TileRoot(const char* name, engine::Transform* parent,
                             std::shared_ptr<engine::Sprite> picture, engine::Transform*& pictureOut) {
    engine::GameObject* root = NewGameObject(name, parent);
    root->tag = GameLayers::kTile;
    root->SetLayer(GameLayers::Number(GameLayers::kTile));
    auto* shadow = AddRenderer(root->transform(), "Shadow", picture, 0);
    shadow->color = Color{0, 0, 0, 0.35f};
    shadow->transform().SetLocalPosition({0, -0.07f, 0});
    pictureOut = &AddRenderer(root->transform(), "Sprite", std::move(picture), 1)->transform();
    return root;
}

engine::GameObject* MakeTile(engine::Transform* parent) {
    engine::Transform* picture = nullptr;
    engine::GameObject* root = TileRoot("Tile", parent, SpriteLibrary::Find("Tile0"), picture);
    AddNumber(*picture, {0, 0}, 0.52f, {1.2f, 0.7f});
    // In the upper right corner, clear of the number and of the kind's sign; shown on the rescue kind.
    engine::SpriteRenderer* mark = AddRenderer(*picture, "RescueMark", PlayArt::RescueMark(), 4);
    mark->transform().SetLocalPosition({0.46f, 0.46f, 0});
    mark->transform().SetLocalScale({0.68f, 0.68f, 1});
    mark->gameObject().SetActive(false);
    root->AddComponent<engine::BoxCollider2D>()->SetSize(
        {kTilePixels / kPixelsPerUnit, kTilePixels / kPixelsPerUnit});
    root->AddComponent<Tile>();
    return root;
}

engine::GameObject* MakeTileHalf(engine::Transform* parent, int shape,
                                 std::shared_ptr<engine::Sprite> sprite) {
    engine::Transform* picture = nullptr;
    engine::GameObject* root = TileRoot("TileHalf", parent, std::move(sprite), picture);
    const std::vector<Vector2> corners = HalfCorners(shape);
    AddNumber(*picture, Centroid(corners), 0.4f, {0.75f, 0.5f});
    root->AddComponent<engine::PolygonCollider2D>()->SetPoints(corners);
    root->AddComponent<Tile_Half>();
    return root;
}

engine::GameObject* ItemRoot(const char* name, engine::Transform* parent) {
    engine::GameObject* root = NewGameObject(name, parent);
    root->tag = GameLayers::kItem;
    root->SetLayer(GameLayers::Number(GameLayers::kItem));
    // Smaller than the picture: a ball must really pass over the item to take it.
    root->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
    return root;
}

engine::GameObject* MakeItem(engine::Transform* parent) {
    engine::GameObject* root = ItemRoot("Item", parent);
    root->AddComponent<engine::SpriteRenderer>()->sortingOrder = 1;
    root->AddComponent<Item>();
    return root;
}

engine::GameObject* MakeItemRotate(engine::Transform* parent, int slot, std::shared_ptr<engine::Sprite> hub,
                                   std::shared_ptr<engine::Sprite> arrow) {
    engine::GameObject* root = ItemRoot("ItemRotate", parent);
    AddRenderer(root->transform(), "Hub", std::move(hub), 1);
    std::vector<engine::Ref<engine::GameObject>> arrows;
    for (Vector2 direction : ItemRotate::Directions(slot)) {
        auto* renderer = AddRenderer(root->transform(), "Arrow", arrow, 2);
        const Vector2 at = direction.Normalized() * 0.3f;
        renderer->transform().SetLocalPosition({at.x, at.y, 0});
        renderer->transform().SetLocalAngle(std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg);
        arrows.push_back(&renderer->gameObject());
    }
    auto* item = root->AddComponent<ItemRotate>();
    item->arrObjectChild = std::move(arrows);
    for (const auto& child : item->arrObjectChild)
        child->GetComponent<engine::SpriteRenderer>()->color = item->colorDefault.ToColor();
    return root;
}

// The rotate items' centre: a small lavender disc.
std::shared_ptr<engine::Sprite> HubSprite() {
    return Painted("ItemRotateHub", 50, 50, [=](Canvas& canvas) {
        canvas.Fill(Circle({0, 0}, 20), Color::Hex(0x4527A0));
        canvas.Fill(Ring({0, 0}, 18, 5), Color::Hex(0xB39DDB));
    });
}

// The pictures of the half tiles and items, drawn once per run when the play view first needs them: drawing
// them takes longer than a scene build, and the start and the menu show none of them.
struct TileArt {
    std::shared_ptr<engine::Sprite> hub, arrow;
    std::vector<std::shared_ptr<engine::Sprite>> halves, items;
};

TileArt DrawTileArt() {
    TileArt art;
    art.hub = HubSprite();
    art.arrow = ArrowSprite();
    for (int shape = 0; shape < static_cast<int>(kTemplateTileHalf.size()); ++shape)
        art.halves.push_back(HalfSprite(shape, Face(Tile::kHalf)));
    for (int kind = Item_Weapon; kind <= Item_MachineGun; ++kind) art.items.push_back(ItemSprite(kind));
    return art;
}

const TileArt& Art() {
    return engine::RunCache::Current().Get<TileArt>(DrawTileArt);
}

// The tile table's pictures, each painted when it is first looked up.
void RegisterTilePictures() {
    for (int kind = 0; kind <= Tile::kSpawner; ++kind) {
        if (kind == Tile::kHalf) continue;  // half tiles carry their picture in their templates
        const std::string name = "Tile" + std::to_string(kind);
        SpriteLibrary::RegisterPainted(name, [kind, name] { return TileSprite(kind, Face(kind), name); });
        SpriteLibrary::RegisterPainted(name + "_Hit", [kind, hit = name + "_Hit"] {
            return TileSprite(kind, HitFace(Face(kind)), hit);
        });
    }
}

}  // namespace

void RegisterTileTemplates() {
    RegisterTilePictures();
    engine::Resources::RegisterTemplate(kTemplateTile, MakeTile);
    for (int shape = 0; shape < static_cast<int>(kTemplateTileHalf.size()); ++shape)
        engine::Resources::RegisterTemplate(kTemplateTileHalf[shape], [shape](engine::Transform* parent) {
            return MakeTileHalf(parent, shape, Art().halves[shape]);
        });
    engine::Resources::RegisterTemplate(kTemplateItem, MakeItem);
    for (int i = 0; i < static_cast<int>(kTemplateItemRotate.size()); ++i) {
        const int slot = ObjectPools::SlotItemRotate0 + i;
        engine::Resources::RegisterTemplate(kTemplateItemRotate[i], [slot](engine::Transform* parent) {
            return MakeItemRotate(parent, slot, Art().hub, Art().arrow);
        });
    }
}

std::vector<std::shared_ptr<engine::Sprite>> ItemSprites() {
    return Art().items;
}

}  // namespace tarrow
