/*
 * Keeps one picture request and calls its callback only while the requester exists and a callback
 * was given.
 */
#include "crosspromo/ImageLoaderModel.h"

#include <utility>

namespace tarrow {

ImageLoaderModel::ImageLoaderModel(std::string img, LoadImageSucces cb, engine::GameObject* gobj)
    : image(std::move(img)), callback(std::move(cb)), gObject(gobj) {}

void ImageLoaderModel::CallCallback(const std::string& file) const {
    if (gObject && callback) callback(file);
}

}  // namespace tarrow
