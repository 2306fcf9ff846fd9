// The menu's cross-promotion on screen: the row of other games, its button template, the update dialog
// and the promotion picture dialog, built in code.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Transform.h"

namespace tarrow {

class DialogManager;
class GeneratorOtherApps;

// Resource path of one button of the row.
inline constexpr const char* kButtonOtherAppTemplate = "Prefabs/ButtonOtherApp";

// Registers the button template.
void RegisterCrossPromoTemplates();
// The hidden scroll view of other games centred at `position` on the canvas, with the service that fills
// it (OtherApp) and its builder; returns the builder.
GeneratorOtherApps& AddOtherAppsRow(engine::Transform& canvas, engine::Vector2 position);
// The two hidden dialogs and their manager, which asks the game service when the scene starts.
DialogManager& AddPromoDialogs(engine::Transform& canvas);

}  // namespace tarrow
