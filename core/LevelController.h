// The persistent holder of the authored data tables and of the choices carried from scene to scene.
#pragma once

#include "core/DataItemSupport.h"
#include "core/DataPlay.h"
#include "core/DataTile.h"
#include "core/Singleton.h"
#include "crosspromo/ModelApp.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarrow {

class LevelController : public Singleton<LevelController> {
public:
    // The selected gun/ball set and ball within it; 0 at start, set by the menu, never reset here.
    static inline int32_t indexPlay = 0;
    static inline int32_t indexWeapon = 0;
    // The set the gift box asks the menu to open its shop at; 0 means none.
    static inline int32_t indexPlayGiftBoxShow = 0;

    bool isCheckDialog = false;  // the promo dialog's picture has been read in this run
    DataPlay data;
    DataItemSupport dataItemSupport;
    DataTile dataTile;
    int32_t numberShowRate = 0;     // completions counted for the rate prompt in this run
    std::vector<ModelApp> listApp;  // other apps for cross-promotion; empty until fetched
    // Why the game cannot run with the tables: one line naming the file, the record and the field; empty
    // when they are fine.
    std::string dataError;

    // The tile kinds and skills the code knows: every one needs its record.
    static constexpr std::size_t kTileKinds = 13;
    static constexpr std::size_t kSkills = 7;

    // The three lookups of the selected ball, read without bounds checks: the tables must cover the
    // selection.
    std::shared_ptr<engine::Sprite> GetSpriteWeaponSelect() const;
    int32_t GetDamageWeaponSelect() const;
    int32_t GetPercentWeaponSelect() const;
    // Icon, shop prices and description of skill `IndexSupport`.
    void GetParamItemSupport(int32_t IndexSupport, std::shared_ptr<engine::Sprite>& sprite,
                             std::vector<int32_t>& ArrCoinBuy, std::string& StrDescription) const;
    // The stored chosen set ("PlaySelect") and the stored chosen ball of `set` ("WeaponSelect" + set); a
    // stored number outside the tables reads 0, with one logged line.
    int32_t StoredPlaySelect() const;
    int32_t StoredWeaponSelect(int32_t set) const;
    // The play background follows the selected set.
    int32_t GetIntBackGround() const { return indexPlay; }

    // Reads and checks the three tables from DataFolder(), so they are there before any component can
    // look; a table the game cannot run with leaves dataError set.
    LevelController();

    // Where the tables are read from: Data/ under the assets root.
    static std::filesystem::path DataFolder();

protected:
    // The persistent rule: a second copy destroys itself.
    void Awake() override;

private:
    const Weapon_Play& WeaponSelect() const;
    std::string CheckTables() const;
};

}  // namespace tarrow
