#include "platform/net/Http.h"

#include <curl/curl.h>

#include <memory>

namespace engine {
namespace {

// The one multi handle of the process.
struct Multi {
    CURLM* handle = nullptr;
    std::size_t active = 0;

    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() {
        curl_multi_cleanup(handle);
        curl_global_cleanup();
    }
};

// Made on first use, so a run that never asks for an address never starts curl.
std::unique_ptr<Multi> multiSlot;

Multi& TheMulti() {
    if (!multiSlot) multiSlot = std::make_unique<Multi>();
    return *multiSlot;
}

}  // namespace

HttpRequest Http::Get(std::string url, HttpOptions options) {
    return HttpRequest(std::move(url), std::move(options));
}

void Http::Attach(HttpRequest& request) {
    Multi& multi = TheMulti();
    if (curl_multi_add_handle(multi.handle, request.easy_) != CURLM_OK) {
        request.Finish(CURLE_FAILED_INIT);
        return;
    }
    ++multi.active;
}

void Http::Detach(HttpRequest& request) {
    Multi& multi = TheMulti();
    curl_multi_remove_handle(multi.handle, request.easy_);
    --multi.active;
}

void Http::Pump() {
    if (!multiSlot || multiSlot->active == 0) return;
    Multi& multi = *multiSlot;
    int running = 0;
    curl_multi_perform(multi.handle, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.handle, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto& request = *static_cast<HttpRequest*>(owner);
        CURLcode result = message->data.result;  // the message is invalid once its handle is removed
        Detach(request);
        request.Finish(result);
    }
}

std::size_t Http::ActiveCount() {
    return multiSlot ? multiSlot->active : 0;
}

std::string Http::Escape(std::string_view text) {
    // curl 7.82 and later need no handle for this.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string result = escaped;
    curl_free(escaped);
    return result;
}

}  // namespace engine
