/*
 * Fills the row of buttons over time: Generate clears the row and starts Build, which adds one
 * button per list entry with a pause before each. Both rest on building_, the handle through which
 * a new call stops a build still under way, so an older run does not go on adding buttons to the
 * new row.
 */
#include "crosspromo/GeneratorOtherApps.h"

#include "core/LevelController.h"
#include "crosspromo/ButtonGameOtherApp.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <vector>

namespace tarrow {

void GeneratorOtherApps::Generate() {
    StopCoroutine(building_);
    if (GeneratorOtherApp)
        for (engine::Transform* child : GeneratorOtherApp->transform().children()) engine::Destroy(&child->gameObject());
    building_ = StartCoroutine(Build());
}

engine::Routine GeneratorOtherApps::Build() {
    const LevelController* controller = LevelController::Instance();
    if (!controller || controller->listApp.empty()) co_return;
    const std::vector<ModelApp> apps = controller->listApp;  // the list may grow while the row is built
    if (ScroviewGeneratorOtherApp) ScroviewGeneratorOtherApp->SetActive(true);
    for (const ModelApp& app : apps) {
        co_await engine::WaitForSeconds(0.1f);
        // The row may be destroyed during the wait, so it is tested again after each pause.
        if (!GeneratorOtherApp) co_return;
        engine::Ref<engine::GameObject> button =
            engine::Resources::Instantiate(ButtonOtherApp, &GeneratorOtherApp->transform());
        if (!button) co_return;
        if (auto* other = button->GetComponent<ButtonGameOtherApp>()) other->SetParam(app.link, app.img);
        if (auto* name = button->GetComponentInChildren<engine::Text>(true)) name->text = app.name;
    }
}

}  // namespace tarrow
