// Cuts the drawing and the hit test of everything under its object to that object's rectangle.
#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Put one on a scroll view's viewport so content scrolled out of it is neither seen nor pressed.
class RectMask2D : public Component {};

}  // namespace engine
