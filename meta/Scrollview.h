// The shop's list of gun/ball sets: dragged by the finger, it glides to the set nearest its centre and
// fills the ball panels with that set's balls; it buys and chooses balls and confirms a set.
#pragma once

#include "core/Singleton.h"
#include "meta/ImagePlayer.h"
#include "meta/PanelImageWeapon.h"
#include "meta/ParamImagePlay.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <memory>
#include <vector>

namespace tarrow {

class Scrollview : public Singleton<Scrollview>, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    engine::Ref<engine::RectTransform> panel;  // the content that moves sideways
    std::vector<engine::Ref<ImagePlayer>> bttn;  // the set buttons in set order; button i shows set i
    engine::Ref<engine::RectTransform> centerObject;  // the marker of the list's centre
    std::vector<float> arrDistances;  // per button, its distance to the list's centre
    bool dragging = false;
    bool messageShend = false;  // "Switch" has sounded since the last drag began
    bool targetNearestButton = false;  // the list goes to a set named by a call, not to the nearest one
    int bttnDistance = 0;  // spacing of two set buttons, UI units
    float bttnDistance1 = 0;  // the same in scene units
    int minButtonNum = 0;  // the set the list goes to: the centred set
    float lerpSpeed = 10;
    float velocity = 0;
    std::array<std::shared_ptr<engine::Sprite>, 2> arrSpritePanelWeapon;  // ball panel: [0] shown, [1] empty
    std::vector<engine::Ref<PanelImageWeapon>> arrPanelWeapon;  // panel i shows ball i
    std::array<std::shared_ptr<engine::Sprite>, 2> arrSpriteButtonSelect;  // mark: [0] chosen, [1] not
    engine::Ref<ParamImagePlay> prImgPlay;
    engine::Ref<engine::GameObject> buttonSelectPlay;

    // The list goes to set `Index` (a call, not a drag); an index no button has is refused with a log line.
    void Init(int Index);
    void GoToButton(int buttonIndex);
    void StartDrag();
    void EndDrag();
    // One step of the list's glide to the anchored x `position`, with "Switch" on arrival.
    void LertToBttn(float position);
    void MessageSung(int bttnIndex);
    // Fills the ball panels for the set of `ImagePlayerSelect`; a locked set leaves them empty.
    void SetSpriteArrPanelWeapon(const ImagePlayer& ImagePlayerSelect);
    // A ball panel's buy and select buttons.
    void BuyWeapon(PanelImageWeapon& panelImageWeapon);
    void ClickBttnSelect(PanelImageWeapon& panelImageWeapon);
    // A press on a set button: its information pop-up opens, or closes when it is open.
    void ClickImagePlay(const ImagePlayer& imgPlay);
    // The confirm button: the centred set is chosen.
    void ClickSelectPlay();
    // The centred set's button; null when the list has none.
    ImagePlayer* Centred() const;

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Target(int index);
    void HideAllPanels();
    // The ball choice of the centred set changes from its present ball to `panel`'s.
    void Choose(PanelImageWeapon& panel);
};

}  // namespace tarrow
