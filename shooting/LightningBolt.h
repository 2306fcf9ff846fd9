// The laser's beam: a jagged line regenerated many times a second, its texture frames stepping each time.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/LineRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <random>
#include <utility>
#include <vector>

namespace tarrow {

enum class LightningBoltAnimationMode : int32_t { None = 0, Random = 1, Loop = 2, PingPong = 3 };

class LightningBolt : public engine::Component {
public:
    // When present, an end of the line follows that object, offset by startPosition or endPosition.
    engine::Ref<engine::GameObject> startObject, endObject;
    engine::Vector3 startPosition, endPosition;
    int generationPoint = 6;  // subdivision passes
    float duration = 0.05f;   // seconds between two regenerations
    float timer = 0;
    float chaosFactor = 0.15f;  // first sideways displacement, as a fraction of the line's length
    bool manualMode = false;    // clear the line instead of regenerating it
    int Rows = 1, Columns = 1;  // frames of the line's texture sheet
    LightningBoltAnimationMode AnimationMode = LightningBoltAnimationMode::PingPong;
    std::mt19937 RandomGenerator;  // the bolt's own generator, default seed
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<std::pair<engine::Vector3, engine::Vector3>> listSegments;
    int startIndex = 0;
    engine::Vector2 size;
    std::vector<engine::Vector2> offsets;
    int animationOffsetIndex = 0;
    int animationPingPongDirection = 1;

    // Sets both ends and clears the line's points.
    void InitPosition(engine::Vector3 PositionStart, engine::Vector3 PositionEnd);
    // Draws a new jagged line between the ends and steps the texture frame.
    void Trigger();
    // Appends `generation` passes of midpoint subdivision of (start, end) to listSegments.
    void GenerateLightningBolt(engine::Vector3 start, engine::Vector3 end, int generation,
                               float offsetAmount);
    // A sideways displacement of the segment, up to offsetAmount either way.
    void RandomVector(engine::Vector3 start, engine::Vector3 end, float offsetAmount,
                      engine::Vector3& result);
    // Gives the line the points of the latest pass and empties listSegments.
    void UpdateLineRenderer();
    // Picks the texture frame to show by AnimationMode.
    void SelectOffsetFromAnimationMode();
    // Texture scale and the frame offsets from Rows and Columns.
    void UpdateFromMaterialChange();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine WaitDestroy();
};

}  // namespace tarrow
