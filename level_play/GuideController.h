// Decides which tutorial guide a level opens with, shows it after a second and starts play when it is
// dismissed; a level without a guide starts at once.
#pragma once

#include "core/Singleton.h"
#include "core/StoredKeys.h"
#include "level_play/StyleGuide.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"

#include <string>

namespace tarrow {

class GuideController : public Singleton<GuideController> {
public:
    int indexObject = 0;  // the skill index or tile kind the next panel presents
    StyleGuide style = StyleGuide::ItemSupport;
    int IndexLevel = 0;  // the level being started
    static inline const std::string strGuideLv5 = StoredKeys::GuideLevel5;
    static inline const std::string strGuideLv10 = StoredKeys::GuideLevel10;
    static inline const std::string strGuideLv15 = StoredKeys::GuideLevel15;

    // A level begins: its guide, or play at once. A guide still pending or shown from an earlier start
    // goes first, so a level never shows two.
    void Init();
    // The level is abandoned: a guide pending or shown goes, so none appears over what comes next.
    void ResetGame();
    void Guide();
    // Waits a second, then shows the template "Guide/" + NameGuide as this object's child; a template
    // that cannot be loaded starts play instead.
    engine::Routine LoadImageGuide(std::string NameGuide);
    // Play begins; the guide shown goes.
    void OnClickButtonOK();
    // On levels 5, 10 and 15 records that the guide was taken in; on those and level 3 the guide goes.
    void OnClickButtonSwitch();
    // The guide goes; on levels 7, 15 and 25 a reminder follows a second later unless the earlier
    // guide was taken in.
    void OnClickButtonCancel();

    // The guide on show: the first child not yet on its way out; null when none is shown.
    engine::GameObject* GuideShown() const;

private:
    void DestroyGuideShown();
};

}  // namespace tarrow
