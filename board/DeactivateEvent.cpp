/*
 * Switches off the game object that the component sits on.
 */
#include "board/DeactivateEvent.h"

#include "platform/scene/GameObject.h"

namespace tarrow {

void DeactivateEvent::DeactivateObject() {
    gameObject().SetActive(false);
}

}  // namespace tarrow
