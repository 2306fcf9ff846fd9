/*
 * Runs a numbered block from its placing to its break. Init needs the renderer that Awake finds,
 * and sets the kind through SetNumber before OnGenerator reads it to decide on listening to the
 * end of turn. HitTile lowers `number`, then either starts the hit picture, which Update runs down
 * through timeHit and checkHit, or hands over to DeactivateObject. A break reaches the board table
 * through gridPosition, and its events are posted once the object is back in the pool.
 */
#include "board/Tile.h"

#include "board/BombBlast.h"
#include "board/EffBreakGem.h"
#include "board/MapLevel.h"
#include "core/AudioManager.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameHelper.h"
#include "core/GameLayers.h"
#include "core/ObjectPools.h"
#include "core/PlayField.h"
#include "core/SpriteLibrary.h"
#include "level_play/CanvasTextAdd.h"
#include "level_play/GameLevel.h"
#include "platform/physics/Physics2D.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tarrow {
namespace {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

// Breaks closer together than this sound once: a blast or a line of breaks stays one clear sound.
constexpr float kBreakSoundGap = 0.05f;

// Everything a ball's cast stops at; a moving tile turns at the same things.
engine::LayerMask CollisionMask() {
    // Asked for once, at the first call, and kept: Slide needs the mask every frame.
    static const engine::LayerMask mask = GameLayers::BallMask();
    return mask;
}

// A floating text from pool `slot` at `position`; null when the scene has no pools or no such template.
CanvasTextAdd* TakeTextAdd(int slot, engine::Vector3 position) {
    ObjectPools* pools = ObjectPools::Instance();
    engine::GameObject* popup = pools ? pools->GetPooledObject(slot, position, 0) : nullptr;
    return popup ? popup->GetComponent<CanvasTextAdd>() : nullptr;
}

}  // namespace

void Tile::ShowTextAddNumber(engine::Vector3 position, const std::string& text) {
    // The random shift comes before the clamp, so it cannot push the text back into a wall. The
    // clamp bounds the text's centre, hence half of kNewsWidth (1.3) is taken off the wall's x.
    const float x = engine::Random::Range(position.x - 0.5f, position.x + 0.5f);
    constexpr float kInside = PlayField::kRight - kNewsWidth / 2;  // beyond it the text would lie on a wall
    const engine::Vector3 at{std::clamp(x, -kInside, kInside), position.y + 0.7f, position.z};
    if (CanvasTextAdd* popup = TakeTextAdd(ObjectPools::SlotTextAdd, at)) popup->SetTextAddNumber(text);
}

void Tile::ShowDamage(int damage) {
    // A popup that takes the damage ends the call here; otherwise a new one is fetched and
    // remembered for the next hit.
    if (damagePopup && damagePopup->MergeDamage(damage, damagePopupShown)) return;
    const engine::Vector3 p = transform().position();
    const engine::Vector3 at{engine::Random::Range(p.x - 0.3f, p.x + 0.3f), p.y + 0.6f, p.z};
    damagePopup = TakeTextAdd(ObjectPools::SlotTextAdd, at);
    if (!damagePopup) return;
    damagePopup->SetDamage(damage);
    damagePopupShown = damagePopup->timesShown();
}

void Tile::Awake() {
    // Children count from 0, so the template needs at least two, the second with a sprite
    // renderer. The number text and the rescue mark may be missing; their users check for null.
    objectChildSprite = &transform().GetChild(1)->gameObject();
    theSpriteRenderer = objectChildSprite->GetComponent<engine::SpriteRenderer>();
    // Measured once from the template's picture; Init changes the picture but not this. A picture
    // 0.8 wide gives 0.4, and Slide then probes 0.45 from the centre.
    size = 0.5f * theSpriteRenderer->bounds().size.x;
    textNumber = gameObject().GetComponentInChildren<engine::TextRenderer>(true);
    if (engine::Transform* mark = objectChildSprite->transform().Find("RescueMark"))
        rescueMark = &mark->gameObject();
    AcOnEndTurn = EventFramework::EventCallback(this, &Tile::OnEndTurn);
}

void Tile::Init(const ParamTile& param, int NumberTile, int IndexTile, Node GridPosition,
                engine::Transform* Parent) {
    Init(SpriteLibrary::Find(param.spriteTile), SpriteLibrary::Find(param.spirteTile_Hit), param.color32,
         NumberTile, IndexTile, GridPosition, Parent);
}

void Tile::Init(std::shared_ptr<engine::Sprite> TheSprite, std::shared_ptr<engine::Sprite> TheSpriteHit,
                Color32 ColorSelect, int NumberTile, int IndexTile, Node GridPosition,
                engine::Transform* Parent) {
    transform().SetParent(Parent, true);
    spriteDefault = std::move(TheSprite);
    theSpriteRenderer->sprite = spriteDefault;
    spriteHit = std::move(TheSpriteHit);
    color32 = ColorSelect;
    SetNumber(NumberTile, IndexTile);
    // Only the tile's own note of its cell: the entry in the board table is not written here.
    gridPosition = GridPosition;
    OnGenerator();
}

void Tile::SetNumber(int numberTile, int IndexTile) {
    // Growth later changes only `number`, so numberDefault stays the base for the teleport half.
    number = numberDefault = MapLevel::HitNumber(IndexTile, numberTile);
    ShowNumber();
    indexTile = IndexTile;
    if (rescueMark) rescueMark->SetActive(IndexTile == MapLevel::indexRescue);
}

void Tile::ShowNumber() {
    if (textNumber) textNumber->text = std::to_string(number);
}

void Tile::OnGenerator() {
    // A tile that is already registered keeps its listener, so a second call cannot make it count
    // each end of turn twice.
    if (!ListensToEndTurn() || listeners_.registered()) return;
    AcOnEndTurn = EventFramework::EventCallback(this, &Tile::OnEndTurn);
    listeners_.Register();
}

void Tile::OnDisable() {
    // Without this a pooled tile would go on counting turns, and OnGenerator would take it for
    // registered at its next Init.
    listeners_.Remove();
    damagePopup = nullptr;  // back in the pool: the next life of this tile starts its own numbers
}

void Tile::HitTile(int damage, engine::AudioSource* audio) {
    // A tile already broken this frame is back in the pool: the hit has nothing left to strike.
    if (!gameObject().activeInHierarchy()) return;
    if (AudioManager* sound = AudioManager::Instance()) sound->PlayHit(audio);
    // With 3 left, a damage of 5 leaves 0, yet the popup shows the full 5. The score rises by 1 a
    // hit, whatever the damage.
    number = std::max(0, number - damage);
    ShowNumber();
    ShowDamage(damage);
    EventDispatcherExtension::PostEvent(this, EventID::OnAddScore, 1);
    // A break pools the tile, so the teleport test below asks again whether it is active: a tile
    // created with 1 has a half of 1 / 2 = 0, which its last hit would match. A tile of 7 jumps at
    // 3; going from 4 to 2 misses it.
    if (number <= 0) {
        DeactivateObject();
    } else {
        // The bump lasts until 0.05 is left, the hit picture until 0. A further hit starts both
        // again.
        timeHit = 0.1f;
        theSpriteRenderer->sprite = spriteHit;
        checkHit = true;
        objectChildSprite->transform().SetLocalPosition({0, 0.1f, 0});
    }
    // Only the exact half teleports: a hit that jumps over it does not.
    if (indexTile == kTeleport && gameObject().activeInHierarchy() && number == numberDefault / 2)
        if (MapLevel* map = MapLevel::Instance()) map->TelePortTile(gameObject());
}

void Tile::SetSpriteHit(float timeDelay) {
    timeHit = timeDelay;
    theSpriteRenderer->sprite = spriteHit;
}

std::shared_ptr<engine::Sprite> Tile::GetSprite() const {
    return theSpriteRenderer->sprite;
}

void Tile::Update() {
    // Comes before the early return, because a tile slides whether or not a hit picture is
    // showing.
    if (indexTile == kMoving) Slide();
    if (timeHit <= 0) return;
    timeHit -= engine::Time::deltaTime();
    // Both thresholds are tested in the same pass, so one long frame that takes 0.1 below 0 still
    // lowers the picture and restores its sprite.
    if (timeHit <= 0.05f && checkHit) {
        checkHit = false;
        objectChildSprite->transform().SetLocalPosition({0, 0, 0});
    }
    if (timeHit <= 0) {
        theSpriteRenderer->sprite = spriteDefault;
        timeHit = 0;
    }
}

void Tile::Slide() {
    // Off the tile layer for the probe, so the tile does not see itself.
    gameObject().SetLayer(engine::LayerMask::IgnoreRaycast);
    const engine::Vector2 from = transform().position();
    // A positive speed moves left, and the probe looks the same way. The sign flips before the
    // move, so the tile already heads away in this frame. gridPosition does not follow the slide;
    // the table keeps the original cell.
    if (engine::Physics2D::Raycast(from, {-speed, 0}, size + 0.05f, CollisionMask())) speed = -speed;
    gameObject().SetLayer(GameLayers::Number(GameLayers::kTile));
    transform().Translate({-speed * engine::Time::deltaTime(), 0, 0});
}

void Tile::OnEndTurn() {
    addNumberTile += 1;
    // Init does not reset the count, so a reused tile that stopped at 3 acts at its first end of
    // turn.
    if (addNumberTile % 2 != 0) return;
    if (indexTile == kSpawner) {
        if (MapLevel* map = MapLevel::Instance()) map->GeneratorTile(1, gameObject());
        SetSpriteHit(0.5f);
    } else if (indexTile == kGrowing) {
        // A third, rounded up, is added: 10 gains 4 and becomes 14, then gains 5 and becomes 19.
        // The division is in float because 10 / 3 in integers would already have lost the
        // fraction.
        const int n = static_cast<int>(std::ceil(static_cast<float>(number) / 3.f));
        number += n;
        ShowNumber();
        if (CanvasTextAdd* popup = TakeTextAdd(ObjectPools::SlotTextAddGrow, transform().position()))
            popup->SetTextAddHP(n);
    }
}

void Tile::DeactivateObject() {
    if (AudioManager* sound = AudioManager::Instance()) {
        if (indexTile == kBomb)
            sound->Play("Bomb");
        else
            sound->PlaySpaced("Break", kBreakSoundGap);
    }
    // Each kind removes its own key: the bomb leaves that to the board's routine, the others end
    // in DeactivateObjectDefault.
    if (indexTile == kBomb) {
        if (BombBlast* blast = BombBlast::Instance()) blast->Blast(transform().position());
        DeactivateObjectBoomb();
    } else if (indexTile == kDouble)
        DeactivateObjectDouble();
    else
        DeactivateObjectDefault();
    ShowBreakEffect();
    // Pooling turns the object off but keeps its fields, so the events below can still use `this`
    // and indexTile.
    ReturnToPool();
    EventDispatcherExtension::PostEvent(this, EventID::OnBreakTile);
    if (GameLevel* level = GameLevel::Instance(); level && level->isShowVibrate) GameHelper::Vibration(1);
    if (indexTile == MapLevel::indexRescue) EventDispatcherExtension::PostEvent(this, EventID::OnAddRescue);
}

void Tile::DeactivateObject_Complete() {
    ShowBreakEffect();
    ReturnToPool();
    // Unlike in DeactivateObject, the key is still in the table while this event is handled; it
    // goes last.
    EventDispatcherExtension::PostEvent(this, EventID::OnBreakTile);
    DeactivateObjectDefault();
}

void Tile::DeactivateObjectDouble() {
    // The key is removed afterwards, so this tile's cell still counts as taken in the table while
    // the new tiles are added.
    if (MapLevel* map = MapLevel::Instance()) map->GeneratorTile(2, gameObject());
    DeactivateObjectDefault();
}

void Tile::DeactivateObjectBoomb() {
    if (MapLevel* map = MapLevel::Instance()) map->DeactivateTileBoom(gameObject());
}

void Tile::DeactivateObjectDefault() {
    // Erases by cell without checking who stands there, so gridPosition must be updated whenever
    // the tile is given another cell.
    if (MapLevel* map = MapLevel::Instance()) map->dictionaryMap.erase(gridPosition);
}

void Tile::ShowBreakEffect() {
    ObjectPools* pools = ObjectPools::Instance();
    engine::GameObject* effect =
        pools ? pools->GetPooledObject(ObjectPools::SlotEffBreakGem, transform().position(), 0) : nullptr;
    if (EffBreakGem* gem = effect ? effect->GetComponent<EffBreakGem>() : nullptr)
        gem->SetColor(color32.ToColor());
}

void Tile::ReturnToPool() {
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->Deactivate(gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace tarrow
