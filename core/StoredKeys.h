// The names of the keys the game stores (PlayerPrefs), each written once here.
#pragma once

#include <string>

namespace tarrow {

struct StoredKeys {
    static inline const std::string Coin = "Coin";                    // the coin balance
    static inline const std::string Vibrate = "Vibrate";              // 1 when vibration is on
    static inline const std::string PlaySelect = "PlaySelect";        // the chosen gun/ball set
    static inline const std::string LevelAchieved = "LevelAchieved";  // the highest level won
    static inline const std::string StarsAchieved = "StarsAchieved";  // the stars of every win, summed
    static inline const std::string ShowGiftBox1 = "ShowGiftBox1";    // 1 once level 20 is won
    static inline const std::string ShowGiftBox2 = "ShowGiftBox2";    // 1 once level 40 is won
    // The rate prompt: 1 once answered for good; the day of the year it last showed and of the first play
    // (floats, as the keys have always held), each with a companion holding the whole date as a day number
    // (engine::Clock::DayNumber) so that days a year apart differ.
    static inline const std::string Rated = "RATED";
    static inline const std::string DateRate = "DATE_RATE";
    static inline const std::string DateRateDay = "DATE_RATE_DAY";
    static inline const std::string StartDayPlay = "Start_DAY_PLAY";
    static inline const std::string StartDayPlayDay = "Start_DAY_PLAY_DAY";
    static inline const std::string MusicVolume = "MUSIC_VOLUME";
    static inline const std::string EffectVolume = "EFFECT_VOLUME";
    static inline const std::string GuideLevel5 = "GuideLevel5";  // 1 once a level's guide was taken in
    static inline const std::string GuideLevel10 = "GuideLevel10";
    static inline const std::string GuideLevel15 = "GuideLevel15";
    static inline const std::string ImageCharacter = "ImageCharacter";  // the map button last chosen, from 0
    // The day of the year (1 to 366) the daily wheel was last closed or paid, and beside it the full date
    // as a day number (engine::Clock::DayNumber), so the same day of another year is another day.
    static inline const std::string DayDailyBonuses = "DayDailyBonuses";
    static inline const std::string DateDailyBonuses = "DateDailyBonuses";
    // The tick count (decimal, local time) at which the free-coins video may be played again.
    static inline const std::string TimeStartVideo = "TimeStartVideo";
    static inline const std::string MaxVer = "_key_maxver";  // the highest app version the studio enabled
    static inline const std::string ShowApp = "_key_show_app";  // 1 once the other-apps list was asked for
    // The cached promotion picture's file name and the promotion's link, named with the build's version.
    static inline const std::string FilenameImgAds = "FILENAME_IMG_ADS_101";
    static inline const std::string LinkAds = "LINK_ADS_101";

    // The best stars of level `level`; present once the level is open.
    static std::string Level(int level) { return "Level" + std::to_string(level); }
    // The chosen ball of gun/ball set `set`.
    static std::string WeaponSelect(int set) { return "WeaponSelect" + std::to_string(set); }
    // 1 once ball `ball` of set `set` is bought; the two numbers are joined with no separator, so the data
    // table is checked that no two balls share a key.
    static std::string WeaponBlock(int set, int ball) {
        return "WeaponBlock" + std::to_string(set) + std::to_string(ball);
    }
    // Gift box `set`: 0 not earned, 1 earned, 2 opened.
    static std::string ShowGiftBox(int set) { return "ShowGiftBox" + std::to_string(set); }
    // 1 once the gift box has opened set `set`.
    static std::string PlayActivate(int set) { return "PlayActivate" + std::to_string(set); }
    // The stock of skill `index` (a SkillIndex).
    static std::string NumberSkill(int index) { return "NumberSkill" + std::to_string(index); }
};

}  // namespace tarrow
