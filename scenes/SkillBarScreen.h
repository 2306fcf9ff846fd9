// The play view's skill bar, its fast-forward panel with the magnet, and the skill shop, built in code.
#pragma once

#include "level_play/GameLevel.h"
#include "platform/scene/Transform.h"
#include "skills/SkillItem.h"

namespace tarrow {

// Template path of the flash where a skill button is pressed (pool slot 20).
inline constexpr const char* kTemplateEffClickSkill = "Prefabs/EffClickSkill";

// Registers the skill icons in SpriteLibrary as "Skill0".."Skill6" (the skill table names them so), painted
// on their first look-up, and the press-effect template; calling it again is harmless.
void RegisterSkillBarTemplates();

// Builds, on the play view's canvas, the bar of three skill buttons and the fast-forward panel at the
// bottom of the screen, below the board, and the hidden skill shop; the shop is wired to `level`.
SkillItem& AddSkillBarScreen(engine::Transform& canvas, GameLevel& level);

}  // namespace tarrow
