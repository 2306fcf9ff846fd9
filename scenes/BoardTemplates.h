// Pool templates of the board's effects: the tile break burst, drawn in code.
#pragma once

namespace tarrow {

// Template path of the tile break effect (pool slot 15).
inline constexpr const char* kTemplateEffBreakGem = "Prefabs/EffBreakGem";

// Registers the board's effect templates with Resources; calling it again is harmless.
void RegisterBoardTemplates();

}  // namespace tarrow
