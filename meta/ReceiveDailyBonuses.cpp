#include "meta/ReceiveDailyBonuses.h"

#include "ads/AdsManager.h"
#include "core/AudioManager.h"
#include "core/StoredKeys.h"
#include "level_play/GameLevel.h"
#include "meta/GameMap.h"
#include "platform/clock/Clock.h"
#include "platform/math/Mathf.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

#include <cmath>

namespace tarrow {
namespace {

// `angle` in degrees brought to 0 up to 360.
float Reduced(float angle) {
    const float r = std::fmod(angle, 360.f);
    return r < 0 ? r + 360 : r;
}

// Pays through the level controller, the one keeper of the balance, so no copy of it in memory is left
// behind to write an old balance over the new.
void PayCoins(int coins) {
    if (GameLevel* level = GameLevel::Instance()) {
        level->SetAddCoin(coins);
        return;
    }
    engine::PlayerPrefs::SetInt(StoredKeys::Coin, engine::PlayerPrefs::GetInt(StoredKeys::Coin, 0) + coins);
}

}  // namespace

ReceiveDailyBonuses::Sector ReceiveDailyBonuses::SectorOf(float angle) {
    static constexpr Sector sectors[] = {{60, 1}, {120, 10}, {180, 1}, {240, 20}, {300, 5}};
    // From 30 up to 330 the sectors lie 60 degrees apart; the rest is the sector about 0.
    if (angle >= 30 && angle < 330) return sectors[static_cast<int>((angle - 30) / 60)];
    return {angle >= 330 ? 360.f : 0.f, 5};
}

float ReceiveDailyBonuses::SpinAngle(float start, float speed, float acceleration, float t) {
    return (start * engine::Mathf::Deg2Rad + speed * t + acceleration * 0.5f * t * t) * engine::Mathf::Rad2Deg;
}

void ReceiveDailyBonuses::Awake() {
    theAnimator = GetComponent<engine::Animator>();
}

void ReceiveDailyBonuses::Reward() {
    if (!isReward) return;
    AudioManager::PlayClip("ClickButton");
    AudioManager::PlayClip("Rotation");
    isReward = false;
    angularVelocity = static_cast<float>(engine::Random::Range(25, 30));
    timeStart = engine::Time::time();
    isRotation = true;
}

float ReceiveDailyBonuses::SpinTime() const {
    return engine::Time::time() - timeStart;
}

float ReceiveDailyBonuses::SpeedNow() const {
    return isRotation ? angularVelocity + cornerAcceleration * SpinTime() : 0;
}

void ReceiveDailyBonuses::Update() {
    if (!isRotation || angularVelocity < 0) return;
    const float a = SpinAngle(angle1, angularVelocity, cornerAcceleration, SpinTime());
    if (SpeedNow() <= kStopSpeed) {
        isRotation = false;
        StartCoroutine(MovingAngle(SetAngleImageRotation(Reduced(a))));
        return;
    }
    if (imageRotation) imageRotation->SetLocalAngle(a);
}

float ReceiveDailyBonuses::SetAngleImageRotation(float angle) {
    const Sector sector = SectorOf(angle);
    strDaily = " " + std::to_string(sector.coins) + " Coin";
    // Paid and the day stored at once: whatever stops the settle or the result, the coins are kept and
    // the wheel does not come back today.
    PayCoins(sector.coins);
    reward = sector.coins;
    GameMap::SetDayDailyBonuses(engine::Clock::Now());
    return sector.snapped;
}

engine::Routine ReceiveDailyBonuses::MovingAngle(float AngleStop) {
    while (imageRotation) {
        // The way round that is shorter, so a stop just past 0 does not turn back a whole circle.
        const float z = AngleStop + std::remainder(imageRotation->localAngle() - AngleStop, 360.f);
        if (std::abs(z - AngleStop) <= 1) break;
        imageRotation->SetLocalAngle(engine::Mathf::Lerp(z, AngleStop, 2 * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    AudioManager::PlayClip("Reward");
    if (imageRotation) imageRotation->SetLocalAngle(AngleStop);
    if (panelDailyBonuses) panelDailyBonuses->SetActive(true);
    if (theAnimator) theAnimator->SetEnabled(true);
    if (textNumber) textNumber->text = strDaily;
}

void ReceiveDailyBonuses::CancelObject() {
    if (isRotation) return;
    AudioManager::PlayClip("ClickButton");
    GameMap::SetDayDailyBonuses(engine::Clock::Now());
    gameObject().SetActive(false);
}

void ReceiveDailyBonuses::EventDailyBonus() {
    GameMap::SetDayDailyBonuses(engine::Clock::Now());
    if (theAnimator) theAnimator->SetEnabled(false);
    if (GameLevel* level = GameLevel::Instance()) level->SetTextCoin();
    gameObject().SetActive(false);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAds();
}

}  // namespace tarrow
