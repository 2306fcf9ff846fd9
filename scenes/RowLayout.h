// Lays its object's children out left to right and widens the object to hold them: a scroll view's row.
#pragma once

#include "platform/scene/Component.h"

namespace tarrow {

class RowLayout : public engine::Component {
public:
    float spacing = 20;  // between two children
    float padding = 20;  // before the first and after the last

protected:
    void LateUpdate() override;
};

}  // namespace tarrow
