/*
 * Sets up one curl transfer, gathers its reply and turns the way it ended into an error text. The
 * constructor attaches the request to the shared multi handle; Http::Pump then drives OnWrite,
 * which passes each chunk to Keep, and calls Finish at the end. Keep records why it refused a
 * chunk, so that Finish and Cause can tell that from a network failure.
 */
#include "platform/net/HttpRequest.h"

#include "platform/log/Log.h"
#include "platform/net/Http.h"

#include <curl/curl.h>

namespace engine {
namespace {
// Only web addresses: a redirect must not lead curl to files or other protocols.
constexpr const char* kProtocols = "http,https";
}  // namespace

HttpRequest::HttpRequest(std::string url, HttpOptions options)
    : url_(std::move(url)), options_(std::move(options)), errorBuffer_(CURL_ERROR_SIZE, '\0') {
    // Without a handle the request is born finished, and the destructor has nothing to release.
    easy_ = curl_easy_init();
    if (!easy_) {
        done_ = true;
        response_.error = "curl could not start a transfer";
        Log::Warning("HTTP GET " + url_ + " failed: " + response_.error);
        return;
    }
    for (const std::string& header : options_.headers)
        headerList_ = curl_slist_append(headerList_, header.c_str());
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    // curl holds this raw pointer for Pump and OnWrite, so the request must stay at its address
    // while the transfer runs.
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpRequest::OnWrite);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, options_.maxRedirects);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    if (options_.idleTimeoutSeconds > 0) {
        // With a limit of 1 byte per second, only a practically silent transfer is cut off.
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, options_.idleTimeoutSeconds);
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Tarrow/" TARROW_VERSION);
    Http::Attach(*this);
}

HttpRequest::~HttpRequest() {
    if (!easy_) return;
    // A finished request was already detached, or never attached; detaching again would miscount
    // the active transfers.
    if (!done_) {
        Http::Detach(*this);
        Log::Info("HTTP GET " + url_ + " cancelled");
    }
    curl_easy_cleanup(easy_);
    // curl does not copy the header list, so it goes after the handle that uses it.
    curl_slist_free_all(headerList_);
}

std::size_t HttpRequest::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    std::size_t bytes = size * count;
    // Taking fewer bytes than offered makes curl end the transfer at once.
    return static_cast<HttpRequest*>(self)->Keep({data, bytes}) ? bytes : 0;
}

bool HttpRequest::Keep(std::string_view chunk) {
    if (options_.onData) {
        stoppedByReader_ = !options_.onData(chunk);
        return !stoppedByReader_;
    }
    // A chunk that would pass the cap is refused whole; the body keeps what came before.
    if (response_.body.size() + chunk.size() > options_.maxBodyBytes) {
        overCap_ = true;
        return false;
    }
    response_.body.append(chunk);
    return true;
}

void HttpRequest::Finish(int curlCode) {
    done_ = true;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
    // The error stays empty, so ok() holds whatever the status, and curl's write error is not
    // reported.
    if (stoppedByReader_) return;  // the reader had what it wanted
    response_.error = Cause(curlCode);
    if (!response_.ok()) Log::Warning("HTTP GET " + url_ + " failed: " + response_.error);
}

std::string HttpRequest::Cause(int curlCode) const {
    // Checked first, since curl would describe this stop only as a failed write.
    if (overCap_) return "body longer than " + std::to_string(options_.maxBodyBytes) + " bytes";
    if (curlCode != CURLE_OK) {
        const char* detail = errorBuffer_.c_str();
        // The buffer stays empty when curl has no detail; the code's general text then serves.
        return *detail ? detail : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    }
    if (response_.status < 200 || response_.status > 299)
        return "HTTP status " + std::to_string(response_.status);
    return {};
}

}  // namespace engine
