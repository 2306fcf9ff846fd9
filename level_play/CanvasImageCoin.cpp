#include "level_play/CanvasImageCoin.h"

namespace tarrow {

void CanvasImageCoin::Start() {
    theAnimator = GetComponent<engine::Animator>();
}

void CanvasImageCoin::SetAnimatorScale() {
    if (!theAnimator) theAnimator = GetComponent<engine::Animator>();  // paid before its first frame
    if (theAnimator) theAnimator->SetTrigger("TriggerScale");
    // A second payment during the bounce keeps it going its full two seconds.
    if (settling_) StopCoroutine(settling_);
    settling_ = StartCoroutine(SetAnimatorIdle());
}

engine::Routine CanvasImageCoin::SetAnimatorIdle() {
    co_await engine::WaitForSeconds(2);
    if (theAnimator) theAnimator->SetTrigger("TriggerIdle");
}

}  // namespace tarrow
