// One request to the picture cache: the address, who asked and what to call with the file.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <functional>
#include <string>

namespace tarrow {

// Called with the full path of the cached picture file.
using LoadImageSucces = std::function<void(const std::string& file)>;

class ImageLoaderModel {
public:
    // A request for the picture at `img`, answered through `cb` while `gobj` lives.
    ImageLoaderModel(std::string img, LoadImageSucces cb, engine::GameObject* gobj);

    std::string image;                    // the picture's address
    LoadImageSucces callback;             // told the file's path
    engine::Ref<engine::GameObject> gObject;  // the requester; nobody is called once it is gone

    // Calls back with `file` unless the requester has been destroyed meanwhile.
    void CallCallback(const std::string& file) const;
};

}  // namespace tarrow
