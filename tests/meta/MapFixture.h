// The play scene as the menu's play button reaches it: the level map with its camera, pressed by a finger.
#pragma once

#include "level_play/GameLevel.h"
#include "meta/ButtonScene.h"
#include "meta/CameraMoving.h"
#include "meta/GameMap.h"
#include "meta/MenuFixture.h"
#include "platform/clock/Clock.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <string>

class MapFixture : public MenuFixture {
protected:
    // A fixed day, so no test sees midnight pass.
    static constexpr engine::DateTime kToday{2026, 6, 15, 12, 0, 0};
    MapFixture() { engine::Clock::SetFixed(engine::Clock::ToTicks(kToday)); }
    ~MapFixture() override { engine::Clock::UseSystem(); }

    // The stored keys are set first; the map reads them when it is made. Unless `wheelDue`, today's daily
    // wheel has been used, so it stays out of the way.
    void OpenMap(bool wheelDue = false) {
        if (!wheelDue) tarrow::GameMap::SetDayDailyBonuses(engine::Clock::Now());
        tarrow::GameLevel::levelStart = 0;
        tarrow::GameLevel::playAtOnce = false;
        tarrow::OpenStartScene(*engine);
        tarrow::EnterPlayScene(*engine);
        engine->RunFrames(2);
        ASSERT_NE(tarrow::GameMap::Instance(), nullptr);
        ASSERT_TRUE(tarrow::GameMap::Instance()->built());
        engine::AudioSystem::ClearPlayed();
    }
    tarrow::GameMap& Map() { return *tarrow::GameMap::Instance(); }
    tarrow::GameLevel& Level() { return *tarrow::GameLevel::Instance(); }
    tarrow::CameraMoving& Camera() { return *tarrow::CameraMoving::Instance(); }
    float CamY() { return Camera().transform().position().y; }
    // The button of level `level`, counted from 1.
    tarrow::ButtonScene& Button(int level) { return *Map().arrButtonScenePlay.at(level - 1); }
    // Where the camera stands to centre on the button of level `level`, kept in the band.
    float CamYFor(int level) {
        const engine::Transform& button = Button(level).transform();
        const float y = engine::Camera::main()->ScreenToWorldPoint(button.position()).y;
        return std::fmin(std::fmax(y, Camera().Ymin), Camera().Ymax);
    }
    // Whether the button of level `level` shows its stars; a button that never showed any has none built.
    bool StarsUp(int level) { return Button(level).stars && Button(level).stars->activeSelf(); }
    // The stars of level `level` shown on its button, as a string of 1 (shown) and 0.
    std::string StarsShown(int level) {
        if (!Button(level).stars) return "000";
        std::string shown;
        for (const engine::Transform* star : Button(level).stars->transform().children())
            shown += star->gameObject().activeSelf() ? '1' : '0';
        return shown;
    }
    // The running level's last turn, with the score for `stars` stars and every character rescued; the
    // complete panel's map button once its animation has shown it.
    void CompleteAndBackToTheMap(int stars) {
        tarrow::GameLevel& level = Level();
        const int scores[] = {0, 10, (level.scoreMax + 1) / 2, level.scoreMax};
        level.score = scores[stars];
        level.numberRescue = level.numberRescueMax;
        level.OnEndTurn();
        Seconds(3);
        Press("ButtonBackMap");
    }
};
