// An ad manager over the desktop's four simulated networks, all ids set and each answering in 0.1 s,
// with the look-ups a test needs: what is on screen, each network's pending loads, the listener's calls.
#pragma once

#include "ads/AdsManager.h"
#include "ads/FirebaseManager.h"
#include "app/Services.h"
#include "core/Config.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/loop/Engine.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Every ad id set, every network answering in 0.1 s; `fill` per network number.
inline void SetAdIds(std::array<int, 4> fill = {100, 100, 100, 100}) {
    using tarrow::Config;
    Config::ResetSettings();
    Config::ADMOB_ID_APP = "admob-app";
    Config::ADMOB_BANNER = "admob-banner";
    Config::ADMOB_FULL = "admob-full";
    Config::ADMOB_REWARD = "admob-reward";
    Config::FB_BANNER = "fb-banner";
    Config::FB_FULL = "fb-full";
    Config::VIDEONET_ID_APP = "videonet-app";
    Config::VUNGLE_ID_APP = "vungle-app";
    Config::VUNGLE_FULL = "vungle-full";
    Config::VUNGLE_REWARD = "vungle-reward";
    Config::ADS_FILL = fill;
    Config::ADS_LATENCY = {100, 100, 100, 100};
}

class AdsFixture : public ::testing::Test {
protected:
    using Config = tarrow::Config;

    static void SetIds(std::array<int, 4> fill = {100, 100, 100, 100}) { SetAdIds(fill); }

    // The networks as `SetIds` leaves them, and, with `remote`, the remote-settings manager first.
    void Open(bool remote = false) {
        engine::PlayerPrefs::Use(nullptr);
        tarrow::AdsManager::UseNetworks(tarrow::DesktopAdNetworks());
        if (remote) firebase = engine::NewGameObject("FirebaseManager")->AddComponent<tarrow::FirebaseManager>();
        manager = engine::NewGameObject("AdsManager")->AddComponent<tarrow::AdsManager>();
        Seconds(0.5f);  // initialised and preloaded
    }
    void TearDown() override {
        tarrow::AdsManager::UseNetworks({});
        Config::ResetSettings();
    }

    void Seconds(float seconds) { engine.RunFrames(static_cast<int>(std::ceil(seconds * 60))); }

    static engine::SimulatedAdNetwork& Network(int number) {
        return *static_cast<engine::SimulatedAdNetwork*>(tarrow::AdsManager::Network(number));
    }
    // The network whose full-screen ad is up, or -1.
    static int FullScreenBy() {
        engine::AdScreen* screen = engine::AdScreen::Find();
        auto shown = screen ? screen->fullScreen() : std::nullopt;
        return shown ? shown->network : -1;
    }
    // Closes the full-screen ad as its close button does, or plays it to its end, and lets the reports in.
    void CloseAd() {
        engine::AdScreen::Get().Close();
        Seconds(0.5f);
    }
    void FinishAd() {
        engine::AdScreen::Get().Finish();
        Seconds(0.5f);
    }
    // Keeps every rewarded-video call as (type, isFinish), owned by a component of its own.
    void ListenForRewards() {
        listener = engine::NewGameObject("Listener")->AddComponent<engine::Component>();
        tarrow::AdsManager::SetOnRewardBasedVideo(
            *listener, [this](tarrow::AdsType type, bool finish) { rewards.emplace_back(type, finish); });
    }

    engine::Engine engine{[] {
        engine::EngineOptions options;
        options.openDisplay = true;  // the ad screen's close button is hit-tested on it
        return options;
    }()};
    tarrow::AdsManager* manager = nullptr;
    tarrow::FirebaseManager* firebase = nullptr;
    engine::Component* listener = nullptr;
    std::vector<std::pair<tarrow::AdsType, bool>> rewards;
};
