/*
 * Decides on start whether to fetch the list of other games, and passes it on. ProcessOtherApp
 * shows a list already held, goes straight to requestListApp when the stored flag is 1, holds
 * back, or runs requestCheckShow, which starts requestListApp on a status of 1. The fetched list
 * is kept in LevelController, where the row reads it. isProcessing bars a second fetch and is
 * cleared where a chain of requests ends.
 */
#include "crosspromo/OtherApp.h"

#include "core/Config.h"
#include "core/GameHelper.h"
#include "core/LevelController.h"
#include "crosspromo/GeneratorOtherApps.h"
#include "crosspromo/ServiceReply.h"
#include "platform/log/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/PlayerPrefs.h"

namespace tarrow {

bool OtherApp::HeldBackByVersion() {
    // With a stored version of 3 and a VERSION of 4 the build is held back until DEL_DAY seconds
    // after DAY_RW_END; with 4 and 4 it is not. A missing stored version reads as 0.
    const int64_t d = GameHelper::systemCurrentSecond() - Config::DAY_RW_END;
    return d < Config::DEL_DAY && engine::PlayerPrefs::GetInt(KEYSTTNM, 0) < Config::VERSION;
}

std::vector<ModelApp> OtherApp::ReadList(std::string_view body, std::string_view origin) {
    std::vector<ModelApp> apps;
    const std::optional<nlohmann::json> answer = ServiceReply::Object(body, origin);
    if (!answer) return apps;
    auto list = answer->find("list");
    if (list == answer->end() || !list->is_array()) {
        engine::Log::Warning("ignoring the other-apps answer of " + std::string(origin) + ": \"list\" is not an array");
        return apps;
    }
    for (const nlohmann::json& entry : *list) {
        // The cap counts kept entries, so skipped elements do not use it up: 5 numbers followed by
        // 20 objects still give 20 apps.
        if (apps.size() == kMaxApps) break;
        if (!entry.is_object()) continue;
        apps.push_back({ServiceReply::Text(entry, "name", ServiceReply::kMaxNameBytes),
                        ServiceReply::Text(entry, "linkdown"), ServiceReply::Text(entry, "linkpic")});
    }
    return apps;
}

void OtherApp::Start() {
    ProcessOtherApp();
}

void OtherApp::ProcessOtherApp() {
    if (isProcessing) return;
    const LevelController* controller = LevelController::Instance();
    if (controller && !controller->listApp.empty()) {
        ShowList();
        return;
    }
    isProcessing = true;
    if (engine::PlayerPrefs::HasKey(KEYSHOWAPP) && engine::PlayerPrefs::GetInt(KEYSHOWAPP) == 1) {
        StartCoroutine(requestListApp());
        return;
    }
    if (HeldBackByVersion()) return;  // isProcessing stays: nothing more is tried in this scene
    StartCoroutine(requestCheckShow());
}

engine::Routine OtherApp::requestCheckShow() {
    if (Config::GAME_SERVICE_URL.empty()) {
        engine::Log::Info("no game service address is set (game_service_url): no other apps");
        isProcessing = false;
        co_return;
    }
    const std::string address = ServiceReply::GameServiceAddress("/paymentgame/naptien/checkenablepayment");
    engine::HttpRequest request(address, ServiceReply::Options());
    const engine::HttpResponse& response = co_await request;
    std::optional<nlohmann::json> answer;
    if (response.ok()) answer = ServiceReply::Object(response.body, address);
    if (answer && ServiceReply::Integer(*answer, "status") == 1) {
        // isProcessing stays true here, because requestListApp continues the same fetch and clears
        // it.
        StartCoroutine(requestListApp());
        co_return;
    }
    isProcessing = false;
}

engine::Routine OtherApp::requestListApp() {
    if (Config::APPS_SERVICE_URL.empty()) {
        engine::Log::Info("no other-apps service address is set (apps_service_url): no other apps");
        isProcessing = false;
        co_return;
    }
    // Stored before the request is sent, so later starts skip the check even when this request
    // fails.
    engine::PlayerPrefs::SetInt(KEYSHOWAPP, 1);
    const std::string address = ServiceReply::Address(
        Config::APPS_SERVICE_URL, "/MiniGame/service/getfreecoin",
        {{"platform", Config::PLATFORM}, {"gameId", Config::GAMEID}, {"lang", GameHelper::GetLanguage()}});
    engine::HttpRequest request(address, ServiceReply::Options());
    const engine::HttpResponse& response = co_await request;
    // Cleared ahead of the exits below, so a failed answer leaves a later call free to try again.
    isProcessing = false;
    if (!response.ok()) co_return;
    LevelController* controller = LevelController::Instance();
    if (!controller) co_return;
    for (ModelApp& app : ReadList(response.body, address)) {
        // The cap holds for the shared list as a whole: with 15 entries present and 10 in the
        // answer, 5 are added.
        if (controller->listApp.size() == kMaxApps) break;
        controller->listApp.push_back(std::move(app));
    }
    ShowList();
}

void OtherApp::ShowList() {
    if (GeneratorOtherApps* row = GeneratorOtherApps::Instance()) row->Generate();
}

}  // namespace tarrow
