// The other-apps service: decides whether to ask for the studio's other games, asks for them (a switch,
// then the list) and hands the list to the menu's row of buttons.
#pragma once

#include "core/StoredKeys.h"
#include "crosspromo/ModelApp.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarrow {

class OtherApp : public engine::Component {
public:
    static inline const std::string& KEYSHOWAPP = StoredKeys::ShowApp;  // 1: go straight to the list
    static inline const std::string& KEYSTTNM = StoredKeys::MaxVer; // the live version, from the remote settings
    // A longer list is cut here: the row is for a handful of games.
    static constexpr std::size_t kMaxApps = 20;

    bool isProcessing = false;  // a fetch runs or was refused in this scene

    // Fetches the list once per run, or shows the one already fetched.
    void ProcessOtherApp();
    // The services are not asked while this build is newer than the live version, within DEL_DAY of
    // DAY_RW_END (and at any moment before it).
    static bool HeldBackByVersion();
    // The entries of a list answer: objects of "list" in order, up to kMaxApps; an element that is not an
    // object is skipped and a field that is not a string reads as "". Empty for a body that is not a JSON
    // object with an array "list".
    static std::vector<ModelApp> ReadList(std::string_view body, std::string_view origin);

protected:
    void Start() override;

private:
    engine::Routine requestCheckShow();
    engine::Routine requestListApp();
    static void ShowList();
};

}  // namespace tarrow
