// HTTP GET for the game: requests on one curl multi handle, driven by the frame loop without threads.
#pragma once

#include "platform/net/HttpRequest.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Http {
public:
    // Starts a GET of `url` (http and https only, redirects followed within the options' bound).
    // A failure is logged with the address and the cause, and shows in the response's error.
    static HttpRequest Get(std::string url, HttpOptions options = {});

    // Moves every transfer on without blocking and completes those that ended. Once per frame.
    static void Pump();

    // Transfers still running; a destroyed request no longer counts.
    static std::size_t ActiveCount();

    // `text` percent-encoded for a query value: every byte but letters, digits and "-._~".
    static std::string Escape(std::string_view text);

private:
    friend class HttpRequest;
    static void Attach(HttpRequest& request);
    static void Detach(HttpRequest& request);
};

}  // namespace engine
