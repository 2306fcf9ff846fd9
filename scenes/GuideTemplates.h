// The tutorial guides' templates ("Guide/..."), their pictures and the guide controller of the play view.
#pragma once

#include "platform/scene/Transform.h"

namespace tarrow {

// Name of the button that dismisses a guide panel and starts play.
inline constexpr const char* kButtonOkGuide = "ButtonOkGuide";

// Registers the guide pictures with SpriteLibrary under the names the data tables use, and the guide
// templates with Resources. The tables resolve picture names when they are read, so call it before the
// level controller reads them; calling it again is harmless.
void RegisterGuideTemplates();

// The guide controller over the whole play view; the guides it shows stand above what was added before.
void AddGuideController(engine::Transform& canvas);

}  // namespace tarrow
