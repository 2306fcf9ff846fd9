#include "level_play/RateGame.h"

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/GameHelper.h"
#include "core/StoredKeys.h"
#include "platform/storage/PlayerPrefs.h"

namespace tarrow {
namespace {

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("ClickButton");
}

}  // namespace

void RateGame::ShowPage(const engine::Ref<engine::GameObject>& page) {
    for (const auto* each : {&imageRate, &imageYes, &imageNotReady})
        if (*each) (*each)->SetActive(each == &page);
}

void RateGame::Yes_Rate() {
    Click();
    ShowPage(imageYes);
}

void RateGame::NotReady_Rate() {
    Click();
    ShowPage(imageNotReady);
}

void RateGame::Ok_sure() {
    Click();
    GameHelper::RateApp(Config::LINK_APP);
    Close();
}

void RateGame::No_thank() {
    Click();
    Close();
}

void RateGame::Close() {
    // Answered: the prompt would otherwise come back every day for ever.
    engine::PlayerPrefs::SetInt(StoredKeys::Rated, 1);
    gameObject().SetActive(false);
}

}  // namespace tarrow
