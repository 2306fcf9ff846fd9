// The web services' answers on any bytes: the other-apps list and the update answer are read without a
// throw, within their caps, and every address gives a cache file name that stays inside the Images folder.
#include "crosspromo/ImageLoader.h"
#include "crosspromo/OtherApp.h"
#include "crosspromo/ServiceReply.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const tarrow::ModelApp& app : tarrow::OtherApp::ReadList(body, "fuzz")) {
        if (app.name.size() > tarrow::ServiceReply::kMaxNameBytes) std::abort();
        for (const std::string& address : {app.link, app.img}) {
            if (address.size() > tarrow::ServiceReply::kMaxAddressBytes) std::abort();
            const std::string name = tarrow::ImageLoader::FileName(address);
            if (!address.empty() && !tarrow::ImageLoader::IsCacheName(name)) std::abort();
        }
    }
    if (tarrow::OtherApp::ReadList(body, "fuzz").size() > tarrow::OtherApp::kMaxApps) std::abort();
    if (const auto answer = tarrow::ServiceReply::Object(body, "fuzz"))
        for (const char* key : {"link", "text", "linkpr", "imgpr"})
            if (tarrow::ServiceReply::Text(*answer, key).size() > tarrow::ServiceReply::kMaxAddressBytes) std::abort();
    if (!tarrow::ImageLoader::IsCacheName(tarrow::ImageLoader::FileName(body)) && !body.empty()) std::abort();
    return 0;
}
