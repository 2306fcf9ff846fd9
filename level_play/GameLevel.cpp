/*
 * Takes a level from its start panel to its result and keeps its counters, the coin balance and
 * the switch between map and play view. Opening a level sets indexLevel and has the board read it;
 * the board reports its targets through SetParamLevel, and BeginBoard starts play. Bus events then
 * raise the counters, and OnEndTurn turns them into bonus, stars and, with enough rescues, the
 * completion routine that stores the progress. Going on, replaying or returning to the map runs
 * ResetGame first, so old counts do not reach the next reading.
 */
#include "level_play/GameLevel.h"

#include "ads/AdsManager.h"
#include "board/MapLevel.h"
#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameHelper.h"
#include "core/LevelController.h"
#include "core/ObjectPools.h"
#include "core/StoredDay.h"
#include "core/StoredKeys.h"
#include "level_play/GiftBox.h"
#include "level_play/GuideController.h"
#include "level_play/ImageCoin.h"
#include "level_play/ImagePause.h"
#include "level_play/PanelGameComplete.h"
#include "level_play/PanelGameOver.h"
#include "meta/ButtonScene.h"
#include "meta/CameraMoving.h"
#include "meta/GameMap.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "shooting/Player.h"
#include "skills/PanelShopSkillSupport.h"
#include "skills/SkillItem.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace tarrow {
namespace {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

// The null test sits here, so callers can pass controls that a small scene does not have.
void Show(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Click() {
    AudioManager::PlayClip("ClickButton");
}

// Shows the on [0] or off [1] picture of a switch on each image there is.
void ShowSwitch(bool on, const std::array<std::shared_ptr<engine::Sprite>, 2>& sprites,
                std::initializer_list<const engine::Ref<engine::Image>*> images) {
    for (const engine::Ref<engine::Image>* image : images)
        if (*image) (*image)->sprite = sprites[on ? 0 : 1];
}

std::string LevelKey(int level) {
    return StoredKeys::Level(level);
}

// The panel's component, or null: small scenes may show bare panels.
template <class T>
T* PanelComponent(const engine::Ref<engine::GameObject>& panel) {
    return panel ? panel->GetComponent<T>() : nullptr;
}

}  // namespace

// The balance is static and outlives a scene, so it is taken from the store again here and
// replaces whatever figure was in memory.
void GameLevel::Awake() {
    gameState = GameState::GameStart;
    coin = engine::PlayerPrefs::GetInt(StoredKeys::Coin, 0);
    SetText(textCoinAll, std::to_string(coin));
    audioSource = GetComponent<engine::AudioSource>();
    SetSpritePause();
}

void GameLevel::Start() {
    ResetPlay();
    if (imageWeapon && Player::spriteWeapon) {
        imageWeapon->sprite = Player::spriteWeapon;
        SetSizeImage(*imageWeapon, *Player::spriteWeapon);
    }
    CheckStartDayPlay();
    EventDispatcherExtension::PostEvent(this, EventID::OnGetBackGround);
    // The listener table points at these callbacks, so they are filled before Register puts them
    // on the bus.
    Ac_AddScore = {this, &GameLevel::OnAddScore};
    Ac_AddRescue = {this, &GameLevel::OnAddRescue};
    Ac_AddWeapon = {this, &GameLevel::OnAddWeapon};
    Ac_AddRescueMax = {this, &GameLevel::OnAddRescueMax};
    Ac_BreakTile = {this, &GameLevel::OnBreakTile};
    Ac_EndTurn = {this, &GameLevel::OnEndTurn};
    listeners_.Register();
    // Leaving here asks for no banner and reads no level; levelStart keeps its value.
    if (openMenuInstead) {
        BackMenu();
        return;
    }
    // A level asked for goes straight in; otherwise the map shows, and without one the play view picks its
    // own level.
    if (sceneMap) {
        // The play view's managers are looked up while it is shown: once it is hidden no lookup finds them.
        MapLevel::Instance();
        Player::Instance();
        SkillItem::Instance();
        ImagePause::Instance();
        ShowView(true);
    }
    // The banner stands exactly while the play view does; without a map that is from the start.
    if (scenePlay && scenePlay->activeInHierarchy()) ShowBannerAd(true);
    // With a map and no level asked for, the map stays up and the player chooses. Without a map
    // the code goes on and falls back to the highest open level.
    if (sceneMap && levelStart <= 0) return;
    // With a map the level asked for is taken once: coming back from the menu later finds the map.
    const int level = levelStart > 0 ? levelStart : HighestOpenLevel();
    if (sceneMap) levelStart = 0;
    // Play starts at once only if the board could read the level; a refused one leaves the view as
    // it is, with the error line set.
    if (LoadPanelScenePlay(level) && playAtOnce) LoadScenePlay();
}

void GameLevel::OnDestroy() {
    listeners_.Remove();
    ShowBannerAd(false);  // the play view goes with its scene
}

void GameLevel::ShowBannerAd(bool shown) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    if (shown)
        ads->ShowBanner();
    else
        ads->HideBanner();
}

// Two rescues out of five read "2/5".
void GameLevel::ShowRescueText() {
    SetText(textNumberRescue, std::to_string(numberRescue) + "/" + std::to_string(numberRescueMax));
}

// Leaves numberRescue alone, so ResetPlay has to run before a new reading for the label to start
// at 0. The target and the ball count are overwritten, which drops what OnAddRescueMax and
// OnAddWeapon added in an earlier try.
void GameLevel::SetParamLevel(int NumberRescue, std::shared_ptr<engine::Sprite> SpriteRescue,
                              int NumberWeapon, int total) {
    numberRescueMax = NumberRescue;
    ShowRescueText();
    if (imageRescue) imageRescue->sprite = std::move(SpriteRescue);
    numberWeapon = NumberWeapon;
    SetText(textNumberWeapon, std::to_string(numberWeapon));
    scoreMax = total;
}

std::shared_ptr<engine::Sprite> GameLevel::GetSpriteRescue() const {
    return imageRescue ? imageRescue->sprite : nullptr;
}

void GameLevel::OnAddScore(const EventFramework::EventParam& Number) {
    score += Number.AsInt();
    SetText(textScore, std::to_string(score));
}

void GameLevel::OnAddRescue() {
    ++numberRescue;
    ShowRescueText();
}

void GameLevel::OnAddRescueMax() {
    ++numberRescueMax;
    ShowRescueText();
}

void GameLevel::OnAddWeapon() {
    ++numberWeapon;
    SetText(textNumberWeapon, std::to_string(numberWeapon));
}

// The count covers one turn: OnEndTurn pays the bonus for it and sets it back to 0.
void GameLevel::OnBreakTile() {
    ++numberTileBreak;
}

// From three tiles on, each full group of three counts as one tile more: 3 tiles give (3 + 1) * 10
// = 40, 5 give 60 and 6 give 80. The integer division drops the rest, and a turn without broken
// tiles gives 0.
int GameLevel::BreakBonus(int n) {
    if (n <= 0) return 0;
    if (n == 1) return 5;
    if (n == 2) return 18;
    return (n + n / 3) * 10;
}

// The bonus goes in before the stars are checked, so it can light a star in the same turn, and the
// win is tested last, so the completion routine finds the final score and stars.
void GameLevel::OnEndTurn() {
    if (int bonus = BreakBonus(numberTileBreak); bonus > 0) OnAddScore(bonus);
    numberTileBreak = 0;
    Check_Stars();
    // isWon_ keeps a later turn end from starting a second completion. The test is "at least", so
    // rescues beyond the target still win, and a target of 0 is met at the first turn end.
    if (numberRescue >= numberRescueMax && !isWon_) {
        isWon_ = true;
        EventDispatcherExtension::PostEvent(this, EventID::OnComplete);
        StartCoroutine(GameComplete());
    }
}

// With a scoreMax of 200 the stars come at 10, 100 and 200 points, and a score of 50 fills a
// quarter of the bar. Half is compared as a float, so a scoreMax of 25 needs 13 points for the
// second star. A scoreMax of 0 shows a full bar.
void GameLevel::Check_Stars() {
    const bool earned[3] = {score >= 10, static_cast<float>(score) >= static_cast<float>(scoreMax) * 0.5f,
                            score >= scoreMax};
    // Goes upwards, so when one turn earns several stars numberStar ends on the highest of them.
    for (int n = 0; n < 3; ++n)
        if (earned[n] && !starLit_[n]) SpriteStars_Show(n);
    if (imageStartShow)
        imageStartShow->fillAmount =
            scoreMax > 0 ? std::min(1.0f, static_cast<float>(score) / static_cast<float>(scoreMax)) : 1.0f;
}

// Takes n from 0 to 2, the index into the star arrays; numberStar is a count, hence n + 1.
void GameLevel::SpriteStars_Show(int n) {
    AudioManager::PlayClip("Star");
    if (arrImgStars[n]) arrImgStars[n]->sprite = arrSpriteStars[0];
    starLit_[n] = true;
    numberStar = n + 1;
}

void GameLevel::HideALl_SpriteStars() {
    for (auto& star : arrImgStars)
        if (star) star->sprite = arrSpriteStars[1];
    // The flags are cleared together with the pictures; a flag left set would make Check_Stars
    // pass over that star in the next level.
    starLit_ = {};
}

// Runs after OnEndTurn has set isWon_, so the gun and the skills are already refusing presses
// during the half second before the panel shows.
engine::Routine GameLevel::GameComplete() {
    co_await engine::WaitForSeconds(0.5f);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(audioSource.get(), "Complete");
    gameState = GameState::GameComplete;
    Show(panelGameComplete, true);
    // These flags are set on finishing exactly level 20 or 40, and again on a replay of them.
    if (indexLevel == 20) engine::PlayerPrefs::SetInt(StoredKeys::ShowGiftBox1, 1);
    if (indexLevel == 40) engine::PlayerPrefs::SetInt(StoredKeys::ShowGiftBox2, 1);
    // Only a new highest level is stored and submitted: replaying level 5 with 12 stored changes
    // nothing here.
    if (engine::PlayerPrefs::GetInt(strLevelAchieved, 0) < indexLevel) {
        GameHelper::SumitScore(indexLevel, Config::LEADER_ID_LEVEL);
        engine::PlayerPrefs::SetInt(strLevelAchieved, indexLevel);
    }
    // Each completion adds its stars to this total, a replay too, while SetPrefabStars keeps the
    // best result per level.
    const int total = engine::PlayerPrefs::GetInt(strStarsAchieved, 0) + numberStar;
    engine::PlayerPrefs::SetInt(strStarsAchieved, total);
    GameHelper::SumitScore(total, Config::LEADER_ID_STAR);
    // Has to come before the map buttons are refreshed below, since it writes the key that opens
    // the next level.
    SetPrefabStars();
    // No star still plays the one-star animation; its events show the result.
    if (auto* panel = PanelComponent<PanelGameComplete>(panelGameComplete))
        panel->SetAnimation(std::max(numberStar - 1, 0));
    // The level's button and the next one, which this completion has opened.
    if (GameMap* map = GameMap::Instance()) {
        // Map buttons count from 0: after level 7 these are button 6, its own, and button 7, the
        // next level's.
        map->SetParamButton(indexLevel - 1);
        map->SetParamButton(indexLevel);
    }
}

// Once the player has answered the prompt, isRate stays false and no day is read. On the first run
// today's day number is stored and isRate stays false as well; with 100 stored, day 103 is the
// first to set it.
void GameLevel::CheckStartDayPlay() {
    if (engine::PlayerPrefs::GetInt(strRate, 0) == 1) return;
    const StoredDay start(strStartDayPlay, StoredKeys::StartDayPlayDay);
    const int today = engine::Clock::DayNumber();
    if (const std::optional<int> first = start.Read())
        isRate = today - *first >= 3;
    else
        start.Write(today);
}

engine::Routine GameLevel::ShowRate() {
    co_await engine::WaitForSeconds(0.8f);
    LevelController* controller = LevelController::Instance();
    if (!controller) co_return;
    // Counted before the tests, so completions 2, 4 and 6 ask for an interstitial and the fourth
    // is the first that can go on to the prompt.
    const int count = ++controller->numberShowRate;
    AdsManager* ads = AdsManager::Instance();
    if (count % 2 == 0 && ads) ads->ShowInterstitialAds();
    if (engine::PlayerPrefs::GetInt(strRate, 0) == 1 || !isRate || count < 4) co_return;
    // The prompt never stands under an advert: it waits for the ad to close.
    if (ads) {
        const engine::Ref<AdsManager> manager = ads;
        // The manager is tested at each poll, so the wait also ends if the reference becomes null.
        co_await engine::WaitWhile([manager] { return manager && manager->IsFullScreenShown(); });
    }
    const StoredDay lastShown(DateRate, StoredKeys::DateRateDay);
    const int today = engine::Clock::DayNumber();
    // Tested after the wait, since the game may have moved on while the advert was up. An empty
    // stored day is not equal to today, so a prompt that was never shown passes. The day is
    // written only when the panel opens.
    if (lastShown.Read() == today || gameState != GameState::GameComplete || !panelRate) co_return;
    panelRate->SetActive(true);
    lastShown.Write(today);
}

void GameLevel::CancelPanelGiftBox() {
    Click();
    Show(panelGiftBox, false);
}

void GameLevel::ShowShopMenu() {
    Click();
    engine::Transform* holder = panelGiftBox ? GiftBox::Holder(*panelGiftBox) : nullptr;
    // The box is looked up under the panel's holder; without one the press makes its click and
    // goes no further.
    const GiftBox* box = holder ? holder->gameObject().GetComponentInChildren<GiftBox>() : nullptr;
    if (!box) return;
    engine::World::Current().LoadScene(sceneMenu);
    LevelController::indexPlayGiftBoxShow = box->indexPlayShow;
}

// Keeps the best star count: 2 stars after an earlier 3 leave the 3 in place, and a finish without
// stars writes nothing for this level.
void GameLevel::SetPrefabStars() {
    const std::string key = LevelKey(indexLevel);
    if (engine::PlayerPrefs::GetInt(key, 0) < numberStar) engine::PlayerPrefs::SetInt(key, numberStar);
    // The existence of the key is what opens a level, so 0 is enough. A key already there is kept,
    // because it holds that level's own stars. The last level writes a key beyond the end too;
    // HighestOpenLevel stops at indexLevelMax.
    if (const std::string next = LevelKey(indexLevel + 1); !engine::PlayerPrefs::HasKey(next))
        engine::PlayerPrefs::SetInt(next, 0);
}

void GameLevel::GameOver() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(audioSource.get(), "GameOver");
    // This event also reaches Character, which switches to its Anim_Over animation.
    EventDispatcherExtension::PostEvent(this, EventID::OnGameOver);
    Show(panelGameOver, true);
    if (auto* panel = PanelComponent<PanelGameOver>(panelGameOver)) panel->SetAnimation();
}

void GameLevel::RunText_Button_Complete() {
    SetText(textLevelPlay, std::to_string(indexLevel));
    StartCoroutine(RunTextComplete());
}

// Adds the whole score once per second of frame time, so the count lasts about a second whatever
// its size: 300 points at 0.02 s a frame go up by 6 a frame. A score of 0 skips the loop.
engine::Routine GameLevel::RunTextComplete() {
    float shown = 0;
    while (shown < static_cast<float>(score)) {
        shown += static_cast<float>(score) * engine::Time::deltaTime();
        SetText(textScoreComplete, std::to_string(static_cast<int>(shown)));
        co_await engine::NextFrame();
    }
    // The last step usually overshoots, so the exact score is written at the end.
    SetText(textScoreComplete, std::to_string(score));
}

// Works on indexLevel, which the caller sets beforehand and has to put back when this returns
// false. Without a board it returns false as well, but leaves levelError and the message as they
// were.
bool GameLevel::ReadLevel() {
    MapLevel* board = MapLevel::Instance();
    if (!board) return false;
    board->level = indexLevel;
    if (board->InitMap()) {
        // A success also clears the message of an earlier refused level.
        levelError.clear();
        SetText(textLevelError, {});
        return true;
    }
    // The board has logged the whole reason, file and all; the player is told which level in one line.
    levelError = board->levelError;
    SetText(textLevelError, "Level " + std::to_string(indexLevel) + " cannot be opened.");
    return false;
}

bool GameLevel::IsLevelOpen(int level) {
    return level == 1 || engine::PlayerPrefs::HasKey(LevelKey(level));
}

// Stops at the first gap: with keys for levels 2, 3 and 5 the answer is 3, though IsLevelOpen(5)
// is true.
int GameLevel::HighestOpenLevel() const {
    int level = 1;
    while (level < indexLevelMax && IsLevelOpen(level + 1)) ++level;
    return level;
}

// The panel is filled after the reading, because the rescue target and picture it shows come from
// the board's report.
bool GameLevel::LoadPanelScenePlay(int level) {
    Click();
    // ReadLevel needs the new number in indexLevel already, so both old numbers are held here and
    // put back if the reading fails.
    const int before = indexLevel, beforeCurrent = indexLevelCurrent;
    indexLevelCurrent = indexLevel;
    indexLevel = level;
    if (!ReadLevel()) {
        indexLevel = before;
        indexLevelCurrent = beforeCurrent;
        return false;
    }
    Show(panelLoadScenePlay, true);
    SetText(textLevelMap, "Level " + std::to_string(level));
    // Stored stars are a count: 2 shows the pictures 0 and 1 and hides 2. A level without a key
    // shows none.
    const int stars = engine::PlayerPrefs::GetInt(LevelKey(level), 0);
    for (int i = 0; i < 3; ++i) Show(arrImageStarsShow[i], i < stars);
    if (imageRescueMap) imageRescueMap->sprite = GetSpriteRescue();
    SetText(textRescueMap, std::to_string(numberRescueMax));
    return true;
}

// A true isBlock is what lets the press through. Buttons count from 0 and levels from 1, so button
// 4 opens level 5.
void GameLevel::LoadPanelScenePlay(ButtonScene& buttonscene) {
    if (!buttonscene.isBlock) return;
    buttonSceneSelect = &buttonscene;
    LoadPanelScenePlay(buttonscene.indexButton + 1);
}

// Expects LoadPanelScenePlay to have read the level already; nothing is read here, InitScenePlay
// just starts the board that stands ready.
void GameLevel::LoadScenePlay() {
    Click();
    GameMap* map = GameMap::Instance();
    if (map) map->LoadScenePlay(indexLevel - 1);
    Show(panelLoadScenePlay, false);
    InitScenePlay();
    if (map) map->DeactivateStarsButton();
    SetText(textLevelPlay, std::to_string(indexLevel));
}

// The total coin counter goes with the map; in the play view ShowShopItemSupport brings it back
// while the shop is open.
void GameLevel::ShowView(bool map) {
    Show(scenePlay, !map);
    Show(screensPlay, !map);
    Show(sceneMap, map);
    Show(objectMap, map);
    Show(imageCoinAll, map);
}

// The play view is switched on before the board begins, so the board does not start inside a
// hidden view. The switches are drawn again here to pick up changes made in the map's settings.
void GameLevel::InitScenePlay() {
    ShowView(false);
    BeginBoard();
    if (CameraMoving* camera = CameraMoving::Instance()) camera->InitScenePlay();
    SetSpritePause();
    ShowBannerAd(true);
}

// Undoes the reading behind the panel: the board is emptied and the rescue target dropped.
// indexLevel keeps the level that was offered.
void GameLevel::CancelPanelLoadScenePlay() {
    Click();
    numberRescueMax = 0;
    if (MapLevel* board = MapLevel::Instance()) board->ResetMap();
    Show(panelLoadScenePlay, false);
}

void GameLevel::InitSceneMap() {
    // Without a map the play view stays up and offers the level again, as its map button would.
    if (!sceneMap) {
        // Reads the level again, since BackMap has emptied the board through ResetGame.
        LoadPanelScenePlay(indexLevel);
        return;
    }
    ShowView(true);
    if (CameraMoving* camera = CameraMoving::Instance()) camera->InitSceneMap();
    if (GameMap* map = GameMap::Instance()) map->InitSceneMap();
    ShowBannerAd(false);
}

// On the last level nothing is reset; its panel stays under the closing one. Otherwise the number
// goes up first, because ReadLevel and the map both work from indexLevel, and it comes back down
// if the reading fails.
void GameLevel::ContinueLevel() {
    Click();
    if (indexLevel >= indexLevelMax) {
        Show(panelToBeContinueGame, true);
        return;
    }
    ++indexLevel;
    SetText(textLevelPlay, std::to_string(indexLevel));
    // Has to come before ReadLevel: it empties the board, and it sets numberRescue to 0 so that
    // the new target is shown as "0/n".
    ResetGame();
    if (ReadLevel()) {
        Show(panelGameComplete, false);
        BeginBoard();
        if (GameMap* map = GameMap::Instance()) map->LoadScenePlay(indexLevel - 1);
        return;
    }
    // The next level cannot be read: the finished one's panel stays as it is, buttons and all, with the
    // message beside it.
    --indexLevel;
    SetText(textLevelPlay, std::to_string(indexLevel));
}

// indexLevel stays the same, but the level is read afresh, so the board, the rescue target and the
// ball count start from the level's own values and not from where the last try left them.
void GameLevel::ResetLevel_LoadGame() {
    Click();
    Show(panelGameComplete, false);
    Show(panelGameOver, false);
    ResetGame();
    if (ReadLevel()) BeginBoard();
}

// Resets while the play view is still the one shown; InitSceneMap then hides it, or offers the
// same level again if there is no map.
void GameLevel::BackMap() {
    Click();
    ResetGame();
    Show(panelGameComplete, false);
    Show(panelGameOver, false);
    InitSceneMap();
}

void GameLevel::BackMenu() {
    engine::World::Current().LoadScene(sceneMenu);
}

void GameLevel::CancelPanelToBeContinue() {
    Click();
    Show(panelToBeContinueGame, false);
}

void GameLevel::BeginBoard() {
    if (MapLevel* board = MapLevel::Instance()) board->BeginMap();
}

// Managers the scene lacks are skipped. Coins and the level number survive, and no level is read:
// a caller that wants to play on calls ReadLevel and BeginBoard afterwards.
void GameLevel::ResetGame() {
    if (MapLevel* board = MapLevel::Instance()) board->ResetMap();
    if (Player* player = Player::Instance()) player->ResetGame();
    if (SkillItem* bar = SkillItem::Instance()) bar->ResetGame();
    if (GuideController* guides = GuideController::Instance()) guides->ResetGame();
    ResetPlay();
}

// Covers what one try builds up. The rescue target, the ball count and scoreMax are left for
// SetParamLevel, which also redraws the rescue label.
void GameLevel::ResetPlay() {
    SetText(textCoin, std::to_string(coin));
    score = 0;
    SetText(textScore, "0");
    if (imageStartShow) imageStartShow->fillAmount = 0;
    HideALl_SpriteStars();
    numberRescue = 0;
    numberTileBreak = 0;
    numberStar = 0;
    // If this stayed true, OnEndTurn would never complete the next level and IsWon would keep
    // refusing presses.
    isWon_ = false;
    // A menu left open by the level before slides out, so it never stands open while closed in the books.
    if (isShowPause) EventDispatcherExtension::PostEvent(this, EventID::OnHideImagePause);
    isShowPause = false;
}

// Takes the stored balance over the one in memory, for a label that has to follow a change made
// elsewhere.
void GameLevel::SetTextCoin() {
    coin = engine::PlayerPrefs::GetInt(StoredKeys::Coin, 0);
    SetText(textCoinAll, std::to_string(coin));
}

void GameLevel::SetAddCoin(int number) {
    coin += number;
    engine::PlayerPrefs::SetInt(StoredKeys::Coin, coin);
    SetText(textCoinAll, std::to_string(coin));
}

// Goes through SetAddCoin, so a payment is stored and shown the same way as a gain.
void GameLevel::SetSubtractCoin(int number) {
    SetAddCoin(-number);
}

// The payment itself lies in TextCoinRunning; burst, sound and flying coins are decoration, so a
// scene without pools, camera or coin icon still pays.
void GameLevel::GeneratorEffectCoinReward(int addNumber) {
    // The burst faces the camera in this 2D world, so the turn about the X axis has nothing to do.
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->GetPooledObject(ObjectPools::SlotEffCoin, {0, 1, 0}, 0);
    StartCoroutine(TextCoinRunning(addNumber));
    AudioManager::PlayClip("Coin");
    if (const engine::Camera* camera = engine::Camera::main(); camera && canvasImageCoin) {
        // From the burst, on the screen canvas where world positions are screen pixels.
        const engine::Vector3 burst = camera->WorldToScreenPoint({0, 1, 0});
        ImageCoin::FlyTo(canvasImageCoin->gameObject(), {burst.x, burst.y, 0}, 5);
        canvasImageCoin->SetAnimatorScale();
    }
}

// Balance and store take the full amount before the first frame of counting, so leaving the scene
// halfway costs the player nothing; what runs on is just the label.
engine::Routine GameLevel::TextCoinRunning(int addNumber) {
    const int target = coin + addNumber;
    float shown = static_cast<float>(coin);
    coin += addNumber;
    engine::PlayerPrefs::SetInt(StoredKeys::Coin, coin);
    while (shown <= static_cast<float>(target)) {
        // Half the amount per second, so the count takes about two seconds: from 100 with 50 added
        // it climbs 25 a second to 150.
        shown += static_cast<float>(addNumber) * engine::Time::deltaTime() * 0.5f;
        SetText(textCoinAll, std::to_string(static_cast<int>(shown)));
        co_await engine::NextFrame();
    }
    // The loop ends past the target, so the label is set to the exact figure here.
    SetText(textCoinAll, std::to_string(target));
    co_await engine::NextFrame();
}

void GameLevel::ShowShopItemSupport(int IndexItemSupport) {
    // ShowView hides this counter in the play view, so the shop turns it on and
    // CancelShopItemSupport turns it off again.
    Show(imageCoinAll, true);
    Show(panelShopItemSupport, true);
    const LevelController* data = LevelController::Instance();
    auto* shop = panelShopItemSupport ? panelShopItemSupport->GetComponent<PanelShopSkillSupport>() : nullptr;
    if (!data || !shop) return;
    // A skill the table does not know is offered as the first one.
    const int records = static_cast<int>(data->dataItemSupport.listItemSupport.size());
    // The fallback to 0 is valid only if there is a first record, hence the test for an empty
    // table right after it, before the lookup.
    if (IndexItemSupport < 0 || IndexItemSupport >= records) IndexItemSupport = 0;
    if (records == 0) return;
    std::shared_ptr<engine::Sprite> sprite;
    std::vector<int32_t> prices;
    std::string description;
    data->GetParamItemSupport(IndexItemSupport, sprite, prices, description);
    shop->Init(sprite, prices, description);
}

void GameLevel::CancelShopItemSupport() {
    Click();
    Show(imageCoinAll, false);
    Show(panelShopItemSupport, false);
    // SetAddCoin refreshes only textCoinAll, so the play view's own label catches up here with
    // what was spent.
    SetText(textCoin, std::to_string(coin));
}

// A sprite of 0.64 by 0.5 world units gives a rectangle of 64 by 50.
void GameLevel::SetSizeImage(engine::Image& image, const engine::Sprite& sprite) {
    const engine::Vector2 size = sprite.worldSize();
    engine::RectTransform::Of(image.gameObject())->SetSizeDelta({size.x * 100, size.y * 100});
}

void GameLevel::PauseGame() {
    Click();
    // The event is chosen from the state before the flip: an open menu is told to hide, a closed
    // one to show.
    EventDispatcherExtension::PostEvent(this, isShowPause ? EventID::OnHideImagePause : EventID::OnShowImagePause);
    isShowPause = !isShowPause;
}

// The flags are derived from the actual volumes and the stored value, not from their initial
// values. Without an audio manager both sound switches show off, and vibration counts as off until
// it has been stored.
void GameLevel::SetSpritePause() {
    const AudioManager* audio = AudioManager::Instance();
    isShowMusic = audio && audio->GetMusicVolume() > 0;
    isShowSound = audio && audio->GetEffectVolume() > 0;
    isShowVibrate = engine::PlayerPrefs::GetInt(StoredKeys::Vibrate, 0) == 1;
    ShowSwitch(isShowMusic, spriteButtonMusic, {&buttonMusic, &buttonMusicMap});
    ShowSwitch(isShowSound, spriteButtonSound, {&buttonSound, &buttonSoundMap});
    ShowSwitch(isShowVibrate, spriteButtonVibrate, {&buttonVibrate, &buttonVibrateMap});
}

void GameLevel::ClickButtonMusic() {
    ToggleMusic(buttonMusic);
}

void GameLevel::ClickButtonSound() {
    ToggleSound(buttonSound);
}

void GameLevel::ClickButtonVibrate() {
    ToggleVibrate(buttonVibrate);
}

// Changes the picture just on the image passed in; the other menu's copy of the switch is brought
// into line by the next SetSpritePause.
void GameLevel::ToggleMusic(const engine::Ref<engine::Image>& shown) {
    Click();
    isShowMusic = !isShowMusic;
    ShowSwitch(isShowMusic, spriteButtonMusic, {&shown});
    // Switching on sets full volume, 1, whatever it was before.
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicVolume(isShowMusic ? 1 : 0);
}

void GameLevel::ToggleSound(const engine::Ref<engine::Image>& shown) {
    Click();
    isShowSound = !isShowSound;
    ShowSwitch(isShowSound, spriteButtonSound, {&shown});
    if (AudioManager* audio = AudioManager::Instance()) audio->SetEffectVolume(isShowSound ? 1 : 0);
}

void GameLevel::ToggleVibrate(const engine::Ref<engine::Image>& shown) {
    Click();
    isShowVibrate = !isShowVibrate;
    ShowSwitch(isShowVibrate, spriteButtonVibrate, {&shown});
    engine::PlayerPrefs::SetInt(StoredKeys::Vibrate, isShowVibrate ? 1 : 0);
}

void GameLevel::ClickButtonBackMap_Pause() {
    Click();
    // Cleared before BackMap, or ResetPlay would find the menu open and post OnHideImagePause for
    // a menu that has just been deactivated.
    isShowPause = false;
    if (ImagePause* menu = ImagePause::Instance()) menu->DeactivateObject();
    BackMap();
}

// Corners at (100, 200) and (500, 800) give an area 400 wide and 600 high. If either point is
// missing no tap counts as inside, so any press closes the menu.
bool GameLevel::InsidePauseArea(engine::Vector2 screen) const {
    if (!pointStartClickPause || !pointEndClickPause) return false;
    // Under a screen canvas a point's world position is its screen position.
    const engine::Vector3 start = pointStartClickPause->position(), end = pointEndClickPause->position();
    const engine::Rect area{start.x, start.y, end.x - start.x, end.y - start.y};
    return area.Contains(screen);
}

// Covers the closing tap as well as the open menu, so that the same finger does not also aim or
// shoot on the board.
bool GameLevel::MenuHoldsTouch() const {
    return isShowPause || closingTouch_;
}

void GameLevel::Update() {
    // The touch is over once no finger is down and the button neither held nor let go this frame.
    if (closingTouch_ && engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0) &&
        !engine::Input::GetMouseButtonUp(0))
        closingTouch_ = false;
    // Stands after the check above on purpose: closingTouch_ is set while the menu closes, so it
    // has to be cleared in frames where the menu is already shut.
    if (!isShowPause) return;
    const std::optional<engine::Vector2> down = engine::Input::PressedThisFrame();
    if (!down || InsidePauseArea(*down)) return;
    isShowPause = false;
    // Held through the frame of the release: a mouse press in frame 10 let go in frame 14 is
    // cleared in frame 15, so the board does not take the release for its own.
    closingTouch_ = true;
    EventDispatcherExtension::PostEvent(this, EventID::OnHideImagePause);
}

}  // namespace tarrow
