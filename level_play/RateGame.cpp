/*
 * Turns the pages of the rate prompt and closes it. The question's two answers only change the
 * page, while the store answer and the refusal both end in Close, which stores the rated flag and
 * hides the prompt.
 */
#include "level_play/RateGame.h"

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/GameHelper.h"
#include "core/StoredKeys.h"
#include "platform/storage/PlayerPrefs.h"

namespace tarrow {

void RateGame::ShowPage(const engine::Ref<engine::GameObject>& page) {
    // Pages are matched by the address of the member, so the argument must be one of this object's
    // own three fields; a copy would hide them all.
    for (const auto* each : {&imageRate, &imageYes, &imageNotReady})
        if (*each) (*each)->SetActive(each == &page);
}

void RateGame::Yes_Rate() {
    AudioManager::PlayClip("ClickButton");
    ShowPage(imageYes);
}

void RateGame::NotReady_Rate() {
    AudioManager::PlayClip("ClickButton");
    ShowPage(imageNotReady);
}

void RateGame::Ok_sure() {
    AudioManager::PlayClip("ClickButton");
    GameHelper::RateApp(Config::LINK_APP);
    Close();
}

void RateGame::No_thank() {
    AudioManager::PlayClip("ClickButton");
    Close();
}

void RateGame::Close() {
    // Answered: the prompt would otherwise come back every day for ever.
    engine::PlayerPrefs::SetInt(StoredKeys::Rated, 1);
    gameObject().SetActive(false);
}

}  // namespace tarrow
