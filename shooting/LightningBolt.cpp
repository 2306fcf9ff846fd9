// The laser's lightning: midpoint subdivision with sideways jitter, redrawn every few hundredths of a second.
#include "shooting/LightningBolt.h"

#include "core/ObjectPools.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace tarrow {

namespace {

// Seconds a bolt stays up after being enabled; at the default duration of 0.05 that is room for
// about four shapes.
constexpr float kLifetime = 0.2f;
// Each pass doubles the segments, so 8 passes end in 256 of them, with 511 in the list. A higher
// request draws nothing; it is not cut down to 8.
constexpr int kMostPasses = 8;

// A zero vector stays zero, so a segment whose ends coincide gets no displacement instead of a
// division by zero.
engine::Vector3 Normalized(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > 0 ? v / length : engine::Vector3{};
}

}  // namespace

void LightningBolt::Awake() {
    lineRenderer = GetComponent<engine::LineRenderer>();
    if (lineRenderer) lineRenderer->SetPositionCount(0);
    UpdateFromMaterialChange();
}

// Runs on every enabling, so a bolt that is switched on again gets a new full lifetime.
void LightningBolt::OnEnable() {
    StartCoroutine(WaitDestroy());
}

engine::Routine LightningBolt::WaitDestroy() {
    co_await engine::WaitForSeconds(kLifetime);
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->Deactivate(gameObject());
    else
        gameObject().SetActive(false);
}

// The timer is left alone: the new line appears at the next Trigger, whether from Update or from a
// caller.
void LightningBolt::InitPosition(engine::Vector3 PositionStart, engine::Vector3 PositionEnd) {
    startPosition = PositionStart;
    endPosition = PositionEnd;
    if (lineRenderer) lineRenderer->SetPositionCount(0);
}

void LightningBolt::Update() {
    if (timer <= 0) {
        // In manual mode a line drawn by calling Trigger stays for about one duration, then is
        // cleared here.
        if (manualMode) {
            timer = duration;
            if (lineRenderer) lineRenderer->SetPositionCount(0);
        } else {
            Trigger();
        }
    }
    timer -= engine::Time::deltaTime();
}

void LightningBolt::Trigger() {
    // An overshoot of the last period is taken off the next one, so the rate holds on slow frames.
    timer = duration + std::min(0.f, timer);
    const engine::Vector3 start =
        startPosition + (startObject ? startObject->transform().position() : engine::Vector3{});
    const engine::Vector3 end =
        endPosition + (endObject ? endObject->transform().position() : engine::Vector3{});
    startIndex = 0;
    GenerateLightningBolt(start, end, generationPoint, 0);
    UpdateLineRenderer();
}

// Every pass reads the block of segments the pass before appended and adds a block twice as long.
// With 2 passes the blocks are 0, 1 to 2 and 3 to 6, and startIndex ends at 3, where the finished
// line begins.
void LightningBolt::GenerateLightningBolt(engine::Vector3 start, engine::Vector3 end, int generation,
                                          float offsetAmount) {
    if (generation > kMostPasses || generation < 0) return;
    // With both ends at one depth the direction has no z part, which keeps the sideways offset in
    // the plane.
    start.z = end.z = std::min(start.z, end.z);
    listSegments.emplace_back(start, end);
    if (generation == 0) return;
    if (offsetAmount <= 0) offsetAmount = engine::Vector3::Distance(start, end) * chaosFactor;
    int passStart = startIndex;
    for (int pass = 0; pass < generation; ++pass) {
        startIndex = static_cast<int>(listSegments.size());
        for (int i = passStart; i < startIndex; ++i) {
            // Copied: the appends below may move the list.
            const auto [s, e] = listSegments[i];
            engine::Vector3 offset;
            RandomVector(s, e, offsetAmount, offset);
            const engine::Vector3 middle = (s + e) / 2 + offset;
            listSegments.emplace_back(s, middle);
            listSegments.emplace_back(middle, e);
        }
        offsetAmount /= 2;
        passStart = startIndex;
    }
}

void LightningBolt::RandomVector(engine::Vector3 start, engine::Vector3 end, float offsetAmount,
                                 engine::Vector3& result) {
    const engine::Vector3 d = Normalized(end - start);
    // The direction turned by a quarter in the xy plane.
    const engine::Vector3 side{-d.y, d.x, d.z};
    const float unit = std::uniform_real_distribution<float>(0, 1)(RandomGenerator);
    // Maps 0 to 1 onto both sides: with an offsetAmount of 1.5, a unit of 0.25 gives -0.75.
    const float r = unit * 2 * offsetAmount - offsetAmount;
    result = side * r;
}

void LightningBolt::UpdateLineRenderer() {
    std::vector<engine::Vector3> points;
    if (startIndex < static_cast<int>(listSegments.size())) {
        // Neighbouring segments share an end, so one start plus every end is enough: 64 segments
        // make 65 points.
        points.push_back(listSegments[startIndex].first);
        for (std::size_t k = startIndex; k < listSegments.size(); ++k)
            points.push_back(listSegments[k].second);
    }
    if (lineRenderer) lineRenderer->SetPositions(points);
    listSegments.clear();
    SelectOffsetFromAnimationMode();
}

void LightningBolt::SelectOffsetFromAnimationMode() {
    const int frames = Rows * Columns;
    int index = -1;
    switch (AnimationMode) {
        case LightningBoltAnimationMode::PingPong:
            index = animationOffsetIndex;
            // Four frames run 0, 1, 2, 3, 2, 1, 0, without repeating the end frames. With a single
            // frame the index swings to -1 and 1, which the range check below turns into frame 0.
            animationOffsetIndex += animationPingPongDirection;
            if (animationOffsetIndex >= frames) {
                animationOffsetIndex = frames - 2;
                animationPingPongDirection = -1;
            } else if (animationOffsetIndex < 0) {
                animationOffsetIndex = 1;
                animationPingPongDirection = 1;
            }
            break;
        case LightningBoltAnimationMode::Loop:
            index = animationOffsetIndex;
            animationOffsetIndex = (animationOffsetIndex + 1) % std::max(frames, 1);
            break;
        case LightningBoltAnimationMode::Random:
            index = std::uniform_int_distribution<int>(0, std::max(frames - 1, 0))(RandomGenerator);
            break;
        case LightningBoltAnimationMode::None:
            break;
    }
    if (!lineRenderer || offsets.empty()) return;
    const bool inside = index >= 0 && index < static_cast<int>(offsets.size());
    lineRenderer->material.mainTextureOffset = offsets[inside ? index : 0];
}

// Offsets go row by row: with 2 rows and 4 columns, frame 5 sits at (0.25, 0.5). Call this again
// after changing Rows or Columns.
void LightningBolt::UpdateFromMaterialChange() {
    size = {1.f / static_cast<float>(Columns), 1.f / static_cast<float>(Rows)};
    if (lineRenderer) lineRenderer->material.mainTextureScale = size;
    offsets.clear();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            offsets.push_back({static_cast<float>(c) / static_cast<float>(Columns),
                               static_cast<float>(r) / static_cast<float>(Rows)});
}

}  // namespace tarrow
