// The local services server: a realtime database (REST reads and writes, event streams) and the studio's
// web services, answered from a folder of sample data, for development and tests.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class DevServer {
public:
    // `dataFolder` holds database.json (the database's first contents), the web services' answers
    // (checkenablepayment.json, getverupdate.json, getfreecoin.json, where "{server}" stands for this
    // server's own address) and pictures/. `error()` says what could not be read.
    explicit DevServer(const std::filesystem::path& dataFolder);
    ~DevServer();

    const std::string& error() const { return error_; }
    // Listens on 127.0.0.1:`port` (0: a free one); the port, or -1 when it cannot.
    int Bind(int port);
    // Serves until Stop; call after Bind.
    void Run();
    // Run has begun to accept connections.
    bool running() const { return server_.is_running(); }
    // Ends Run and every open stream.
    void Stop();

    // Writes as a PUT or PATCH of `path` would, telling every stream that follows it.
    void Write(const std::string& path, nlohmann::json data, bool patch);
    // A pause with nothing to send after which a stream gets a keep-alive.
    void SetKeepAliveSeconds(double seconds) { keepAliveSeconds_ = seconds; }

private:
    // One write as the streams see it.
    struct Change {
        std::uint64_t number;
        bool patch;
        std::string path;  // without slashes at the ends
        nlohmann::json data;
    };

    void RouteDatabase();
    void RouteServices(const std::filesystem::path& dataFolder);
    void Stream(const std::string& path, httplib::Response& response);
    // The events a stream at `path` gets for the changes after `seen`.
    std::string EventsSince(const std::string& path, std::uint64_t& seen);

    httplib::Server server_;
    std::string error_;
    std::mutex mutex_;
    std::condition_variable changed_;
    nlohmann::json database_;
    std::vector<Change> changes_;
    std::uint64_t nextChange_ = 1;
    double keepAliveSeconds_ = 30;
    int port_ = -1;
    bool stopping_ = false;
};

}  // namespace devserver
