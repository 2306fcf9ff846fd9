// A UI label: UTF-8 text laid out in the object's rectangle.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    // In canvas units; drawn at this times the object's scale on screen.
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // An outline around the glyphs when its alpha is above 0; `outlineWidth` in canvas units.
    Color outlineColor = Color::Clear();
    float outlineWidth = 3;
    // Lines break at word boundaries to fit the width; with bestFit a smaller size is used when the text
    // would not fit the rectangle.
    bool wrap = true;
    bool bestFit = false;

    // The style the text is drawn with on the screen, sizes in screen pixels.
    TextStyle style() const;

    void Draw(UiPainter& painter) const override;
};

}  // namespace engine
