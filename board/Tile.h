// A numbered block of the board: balls lower its number, and at zero it breaks with its kind's behaviour.
#pragma once

#include "board/Node.h"
#include "core/Color32.h"
#include "core/EventCallback.h"
#include "core/ParamTile.h"
#include "core/ListenerTable.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioSource;
class GameObject;
class Sprite;
class SpriteRenderer;
class TextRenderer;
class Transform;
}  // namespace engine

namespace tarrow {

class CanvasTextAdd;

class Tile : public engine::Component {
public:
    // Tile kinds with a behaviour of their own.
    static constexpr int kHalf = 6, kDouble = 7, kBomb = 8, kMoving = 9, kTeleport = 10, kGrowing = 11,
                         kSpawner = 12;

    engine::Ref<engine::TextRenderer> textNumber;           // shows `number`
    int32_t number = 0;                                     // hits left; never below 0
    int32_t numberDefault = 0;                              // the number the tile was created with
    int32_t indexTile = 0;                                  // tile kind
    Node gridPosition;                                      // the cell the board table holds it under
    Color32 color32;                                        // colour of its break effect
    engine::Ref<engine::SpriteRenderer> theSpriteRenderer;  // the picture, on the second child
    float speed = 0.5f;         // sliding speed of a moving tile; its sign is the direction
    float size = 0;             // half the picture's width
    int32_t addNumberTile = 0;  // ends of turn counted by a growing or spawning tile; kept across reuse
    std::shared_ptr<engine::Sprite> spriteHit, spriteDefault;
    bool checkHit = false;  // the picture is bumped up after a hit
    float timeHit = 0;      // seconds left of the hit picture
    EventFramework::EventCallback AcOnEndTurn;
    engine::Ref<engine::GameObject> objectChildSprite;  // the second child: the picture, bumped on a hit
    engine::Ref<engine::GameObject> rescueMark;         // on the picture, shown on the level's rescue kind

    // Places the tile on the board under `Parent` (world position kept) with its pictures, colour, number
    // (trunc(NumberTile × the kind's multiplier)) and cell; growing and spawning kinds start listening.
    void Init(std::shared_ptr<engine::Sprite> TheSprite, std::shared_ptr<engine::Sprite> TheSpriteHit,
              Color32 ColorSelect, int NumberTile, int IndexTile, Node GridPosition,
              engine::Transform* Parent);
    // The same with the pictures and colour of the kind's record, its pictures looked up by name.
    void Init(const ParamTile& param, int NumberTile, int IndexTile, Node GridPosition, engine::Transform* Parent);
    // number = numberDefault = trunc(numberTile × the kind's multiplier), shown; indexTile = IndexTile, its
    // rescue mark shown when that is the level's rescue kind.
    void SetNumber(int numberTile, int IndexTile);
    // Registers a fresh end-of-turn listener for the growing and spawning kinds; nothing for the others.
    void OnGenerator();
    // A ball's or laser's hit: sound, number down (not below 0), popup, OnAddScore, then a break or the
    // hit picture; a teleport tile left at exactly half its number jumps to a free cell.
    void HitTile(int damage, engine::AudioSource* audio);
    // Shows the hit picture for `timeDelay` seconds, without the bump.
    void SetSpriteHit(float timeDelay);
    int GetNumberDefault() const { return numberDefault; }
    // The picture shown now.
    std::shared_ptr<engine::Sprite> GetSprite() const;
    // The tile breaks: its kind's behaviour, the break effect, back to the pool, OnBreakTile, the
    // vibration and, for the rescue kind, OnAddRescue.
    void DeactivateObject();
    // Break in the completion sweep: effect, pool, OnBreakTile and the key removed; nothing else.
    void DeactivateObject_Complete();
    // The double kind's break: up to two tiles beside it, then its key removed.
    void DeactivateObjectDouble();
    // The bomb kind's break: the board's bomb routine, which removes the key when it ends.
    void DeactivateObjectBoomb();
    // Removes the tile's key from the board table only.
    void DeactivateObjectDefault();
    // The growing and spawning kinds act at every second end of turn they count.
    void OnEndTurn();

    // Width in world units of a popup's text box: "+1 Weapon" fits it at full size.
    static constexpr float kNewsWidth = 2.6f;

    // Shows `text` on a floating text of pool slot 3 just above `position`, its x moved at random by up
    // to 0.5 either way, as the extra-ball item does; kept whole inside the walls.
    static void ShowTextAddNumber(engine::Vector3 position, const std::string& text);

protected:
    // Takes the picture child, its renderer and the half width of the picture.
    void Awake() override;
    // Slides a moving tile and runs down the hit picture.
    void Update() override;
    // Leaves the end-of-turn event (growing and spawning kinds) and lets go of its damage popup.
    void OnDisable() override;

private:
    bool ListensToEndTurn() const { return indexTile == kGrowing || indexTile == kSpawner; }
    void ShowNumber();
    void Slide();
    void ShowBreakEffect();
    void ReturnToPool();
    // The hit's damage over the tile, added to the last hit's popup when that is still young.
    void ShowDamage(int damage);

    engine::Ref<CanvasTextAdd> damagePopup;  // the last damage popup this tile took from the pool
    int damagePopupShown = 0;                // its showing then, to tell it was not retaken since

    EventFramework::ListenerTable listeners_{{EventFramework::EventID::OnEndTurn, &AcOnEndTurn}};
};

}  // namespace tarrow
