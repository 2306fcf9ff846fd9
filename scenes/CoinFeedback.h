// The coin feedback of the play view: the flying coin template and the bounce of a coin counter's icon.
#pragma once

#include "level_play/CanvasImageCoin.h"
#include "platform/scene/GameObject.h"

namespace tarrow {

// Registers the flying coin ("Prefabs/ImageCoin"); calling it again is harmless.
void RegisterCoinTemplates();

// Gives the coin icon `icon` its bounce: an animator whose "TriggerScale" pulses it and "TriggerIdle" settles
// it.
CanvasImageCoin* AddCoinBounce(engine::GameObject& icon);

}  // namespace tarrow
