/*
 * Builds the board's short-lived effects as object trees in code. The break burst is only
 * registered here, as a builder function that Resources holds under its template path, while
 * AddBombBlast builds its rings straight into the view it is given. AddBurst supplies the shared
 * particle defaults, and its callers then overwrite single fields on the system it returns, so
 * those changes have to come after the call.
 */
#include "scenes/BoardTemplates.h"

#include "board/BombBlast.h"
#include "board/DeactivateParticle.h"
#include "board/EffBreakGem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/Art.h"
#include "scenes/Drawing.h"
#include "scenes/PlayArt.h"

namespace tarrow {
namespace {

using engine::Color;
using engine::ParticleSystem;

// Above the tiles and items, below the gun's preview.
constexpr int kEffectOrder = 20;

engine::GameObject* BuildEffBreakGem(engine::Transform* parent) {
    engine::GameObject* root = engine::NewGameObject("EffBreakGem", parent);
    // A white flash where the tile stood; its children carry the rest.
    ParticleSystem* flash = AddBurst(*root, 1, 0.2f, 0.f, 1.5f);
    // With no speed the single particle stays where it is and swells from 1.5 to 2.1 while it
    // fades.
    flash->endSizeMultiplier = 1.4f;
    flash->startColor = Color(1, 1, 1, 0.8f);

    // Dust and Glints are created first so that they take child places 0 and 1. Adding or moving a
    // child ahead of Shards would shift the places that the tint relies on.
    ParticleSystem* dust = AddBurst(*engine::NewGameObject("Dust", &root->transform()), 6, {0.3f, 0.45f},
                                    {0.8f, 1.6f}, {0.25f, 0.4f});
    dust->startColor = Color(1, 1, 1, 0.5f);
    dust->endSizeMultiplier = 1.8f;
    ParticleSystem* glints = AddBurst(*engine::NewGameObject("Glints", &root->transform()), 5, {0.2f, 0.35f},
                                      {2.f, 3.f}, {0.06f, 0.1f});
    // Replaces the order AddBurst has just set, 20, with 21, so the glints draw over the dust and
    // shards.
    glints->sortingOrder = kEffectOrder + 1;

    // The two coloured systems, children 2 and 3, which EffBreakGem tints with the tile's colour.
    ParticleSystem* shards = AddBurst(*engine::NewGameObject("Shards", &root->transform()), 8, {0.5f, 0.7f},
                                      {2.f, 4.f}, {0.22f, 0.36f});
    shards->sprite = Art::RoundedRect(32, 32, 8);
    shards->gravityModifier = 0.4f;
    shards->endSizeMultiplier = 0.4f;
    ParticleSystem* sparks = AddBurst(*engine::NewGameObject("Sparks", &root->transform()), 12, {0.3f, 0.5f},
                                      {3.f, 6.f}, {0.1f, 0.18f});
    sparks->endSizeMultiplier = 0.3f;

    root->AddComponent<EffBreakGem>();
    root->AddComponent<DeactivateParticle>()->ps = flash;
    return root;
}

}  // namespace

ParticleSystem* AddBurst(engine::GameObject& object, int count, engine::MinMax lifetime, engine::MinMax speed,
                         engine::MinMax size) {
    auto* ps = object.AddComponent<ParticleSystem>();
    ps->duration = 0.1f;
    ps->burstCount = count;
    ps->startLifetime = lifetime;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->endColorMultiplier = Color(1, 1, 1, 0);
    ps->sortingOrder = kEffectOrder;
    return ps;
}

// Lifetime, speed and size keep the component's defaults here, so a caller that wants others sets
// them on the returned system. Order 30 lies above the break effect's 20 and 21.
ParticleSystem* NewPooledBurst(engine::Transform* parent, const std::string& name, Color color, int count) {
    engine::GameObject* effect = engine::NewGameObject(name, parent);
    auto* burst = effect->AddComponent<ParticleSystem>();
    burst->sprite = Art::Disc(40);
    burst->startColor = color;
    burst->burstCount = count;
    burst->duration = 0.2f;
    burst->sortingOrder = 30;
    effect->AddComponent<DeactivateParticle>()->ps = burst;
    return burst;
}

void AddBombBlast(engine::Transform& view) {
    engine::GameObject* root = engine::NewGameObject("BombBlast", &view);
    auto* blast = root->AddComponent<BombBlast>();
    // A thin white ring two units across, tinted warm; three, for bombs that set each other off. Painted
    // once a run, at its first draw.
    const std::shared_ptr<engine::Sprite> picture = PlayArt::Once("BlastRing", [] {
        // The band runs from 85 to 95 pixels out from the centre, so 5 pixels stay free on each
        // side of the 200-pixel picture for the soft edge.
        return Drawing::Painted("BlastRing", 200, 200,
                                [](Drawing::Canvas& canvas) { canvas.Fill(Drawing::Ring({0, 0}, 90, 10), Color::White()); });
    });
    for (int i = 0; i < 3; ++i) {
        auto* ring =
            engine::NewGameObject("Ring", &root->transform())->AddComponent<engine::SpriteRenderer>();
        ring->sprite = picture;
        ring->color = Color::Hex(0xFFCC80);
        ring->sortingOrder = kEffectOrder;
        // Only the ring objects are switched off. The root that carries BombBlast stays active,
        // and it finds the rings through its list.
        ring->gameObject().SetActive(false);
        blast->rings.push_back(ring);
    }
}

void RegisterBoardTemplates() {
    engine::Resources::RegisterTemplate(kTemplateEffBreakGem, BuildEffBreakGem);
}

}  // namespace tarrow
