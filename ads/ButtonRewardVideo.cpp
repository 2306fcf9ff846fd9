/*
 * Switches the button between its available and waiting looks and writes the remaining wait on its
 * label; a missing skeleton or label is skipped, so either can work without the other.
 */
#include "ads/ButtonRewardVideo.h"

#include "platform/clock/Clock.h"

#include <cstdio>

namespace tarrow {

void ButtonRewardVideo::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    SetAnimation(0);
}

void ButtonRewardVideo::SetAnimation(int Index) {
    if (Index < 0 || Index >= static_cast<int>(arrAnim.size())) return;
    shown_ = Index;
    if (Index == 0 && textLabel) textLabel->text = strAvailable;
    if (!skeletonAnimation) return;
    // Pose and tracks are reset first so nothing of the previous look carries over.
    skeletonAnimation->SetToSetupPose();
    skeletonAnimation->state().ClearTracks();
    skeletonAnimation->state().SetAnimation(0, arrAnim[Index], true);
}

void ButtonRewardVideo::ShowTimeLeft(int64_t ticks) {
    if (!textLabel) return;
    // Rounds up, so 61.2 seconds become 62 and read "1:02"; "0:00" appears only when no time is
    // left.
    const int64_t seconds = (ticks + engine::Clock::kTicksPerSecond - 1) / engine::Clock::kTicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    textLabel->text = text;
}

}  // namespace tarrow
