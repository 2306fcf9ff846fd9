// The rate prompt's three pages: the question, the way to the store and the kind word after a no.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace tarrow {

class RateGame : public engine::Component {
public:
    engine::Ref<engine::GameObject> imageRate, imageYes, imageNotReady;

    // The question's answers: on to the store page's offer, or to the kind word.
    void Yes_Rate();
    void NotReady_Rate();
    // The store page, opened through the plug-in; or no, thanks. Either answer closes the prompt for good.
    void Ok_sure();
    void No_thank();

private:
    void ShowPage(const engine::Ref<engine::GameObject>& page);
    void Close();
};

}  // namespace tarrow
