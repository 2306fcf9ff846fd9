// The play view's background picture, which follows the selected gun/ball set; it outlives scene loads.
#pragma once

#include "core/EventCallback.h"
#include "core/ListenerTable.h"
#include "core/Singleton.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <vector>

namespace tarrow {

class BackGround : public Singleton<BackGround> {
public:
    // One picture per gun/ball set, by set number.
    std::vector<std::shared_ptr<engine::Sprite>> arrSprite;
    // Half the background's width in world units; the cameras keep at least twice this in view.
    static inline float sizeBgX = 5.4f;

    EventFramework::EventCallback Ac_GetBackGround;

    // Shows the picture of the selected set on its own object's renderer.
    void GetBackGroundLevel();

protected:
    // The first copy stays for the rest of the run; a later one destroys its own object.
    void Awake() override;
    // Listens to OnGetBackGround from now on.
    void Start() override;
    void OnDestroy() override;

private:
    bool kept_ = false;  // this is the copy that stays
    EventFramework::ListenerTable listeners_{{EventFramework::EventID::OnGetBackGround, &Ac_GetBackGround}};
};

}  // namespace tarrow
