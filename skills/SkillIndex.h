// The seven skills by the index the bar, the shop, the stored stocks and the gun/ball sets' table use.
#pragma once

namespace tarrow {

enum SkillIndex : int {
    Skill_Glasses = 0,  // the aiming guide shows three bounces instead of one
    Skill_Boomb = 1,    // a bomb thrown at a chosen tile
    Skill_Hammer = 2,   // a hammer brought down on a chosen tile
    Skill_Stop = 3,     // stop
    Skill_Boomb52 = 4,  // a projectile that lifts the board
    Skill_Percent = 5,  // the balls of the next shots carry the percent bonus
    Skill_Power = 6,    // the next shot's balls hit with power
};

}  // namespace tarrow
