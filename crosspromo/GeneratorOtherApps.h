// The menu's row of the studio's other games: one button per entry of the fetched list, one every 0.1 s.
#pragma once

#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <string>

namespace tarrow {

class GeneratorOtherApps : public Singleton<GeneratorOtherApps> {
public:
    engine::Ref<engine::GameObject> ScroviewGeneratorOtherApp;  // the scroll view, hidden until there is a game
    engine::Ref<engine::GameObject> GeneratorOtherApp;          // the row; the buttons become its children
    std::string ButtonOtherApp;                                 // resource path of one button's template

    // Builds the row from LevelController.listApp, anew; a run still building is replaced.
    void Generate();

private:
    engine::Routine Build();
    engine::RoutineHandle building_;
};

}  // namespace tarrow
