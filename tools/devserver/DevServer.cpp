/*
 * Serves a JSON tree over HTTP with reads, writes and event streams, next to a few canned service
 * answers and a folder of pictures. Each write goes through Write, which changes the tree in
 * memory, logs the change under a running number and wakes the open streams; these turn the log
 * into events. One mutex guards the tree, the log and the stop flag. Bind has to come before Run,
 * which blocks until Stop is called from another thread.
 */
#include "tools/devserver/DevServer.h"

#include "platform/net/Json.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

namespace devserver {
namespace {

using nlohmann::json;

const std::string kServer = "{server}";

// Streams that fell further behind than this get the whole value again.
constexpr std::size_t kKeptChanges = 1000;

// Paths are compared and stored in this form: "/game_config/android/" becomes
// "game_config/android", and the root becomes the empty string.
std::string Trimmed(std::string path) {
    while (!path.empty() && path.front() == '/') path.erase(path.begin());
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// The added slash keeps "game_config/android2" out of "game_config/android". An empty folder is
// the root and holds every path.
bool Within(const std::string& path, const std::string& folder) {
    return folder.empty() || path == folder || path.starts_with(folder + "/");
}

// dump() without indentation escapes line breaks, so the data stays on one line and the blank line
// after it ends the event.
std::string Event(const std::string& name, const std::string& path, const json& data) {
    return "event: " + name + "\ndata: " + json{{"path", "/" + path}, {"data", data}}.dump() + "\n\n";
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

DevServer::DevServer(const std::filesystem::path& dataFolder) {
    std::optional<json> contents = engine::ParseJson(ReadFile(dataFolder / "database.json"),
                                                     (dataFolder / "database.json").string());
    // Not fatal here: the server can still run, on a null database, with the reason kept in
    // error_.
    if (!contents) error_ = (dataFolder / "database.json").string() + " is missing or not JSON";
    database_ = contents.value_or(json{});
    // One request per connection: a stop never waits for an idle client to say more.
    server_.set_keep_alive_max_count(1);
    RouteDatabase();
    RouteServices(dataFolder);
}

DevServer::~DevServer() { Stop(); }

// Port 0 takes any free port; a failed bind gives -1. The result is kept because the service
// answers put it into picture addresses.
int DevServer::Bind(int port) {
    port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1") : server_.bind_to_port("127.0.0.1", port) ? port : -1;
    return port_;
}

void DevServer::Run() { server_.listen_after_bind(); }

void DevServer::Stop() {
    {
        // Set under the lock, so a stream cannot miss it between testing its condition and falling
        // asleep. The streams are woken before the server stops, or they would sit out their
        // keep-alive pause.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_.stop();
}

void DevServer::Write(const std::string& path, json data, bool patch) {
    {
        std::lock_guard lock(mutex_);
        std::string at = Trimmed(path);
        if (patch) {
            // Only the top keys are set, each replacing what was there: patching
            // "game_config/android" with {"maxver":120} sets "game_config/android/maxver" and
            // leaves its neighbours.
            for (auto& [key, value] : data.items()) engine::SetAt(database_, at + "/" + key, value);
        } else {
            engine::SetAt(database_, at, data);
        }
        changes_.push_back({nextChange_++, patch, at, std::move(data)});
        // The oldest change goes first, so the numbers in the log stay consecutive and EventsSince
        // can tell from the front one whether a stream missed any.
        if (changes_.size() > kKeptChanges) changes_.erase(changes_.begin());
    }
    changed_.notify_all();
}

void DevServer::RouteDatabase() {
    const std::string pattern = R"((/.*)\.json)";
    server_.Get(pattern, [this](const httplib::Request& request, httplib::Response& response) {
        std::string path = Trimmed(request.matches[1]);
        // Plain reads and streams share one address; the Accept header tells them apart.
        if (request.get_header_value("Accept").find("text/event-stream") != std::string::npos) {
            Stream(path, response);
            return;
        }
        std::lock_guard lock(mutex_);
        response.set_content(engine::ValueAt(database_, path).dump(), "application/json");
    });
    auto write = [this](bool patch) {
        return [this, patch](const httplib::Request& request, httplib::Response& response) {
            std::optional<json> body = engine::TryParseJson(request.body);
            // Write walks a patch key by key, so it has to be an object; a PUT takes any JSON
            // value.
            if (!body || (patch && !body->is_object())) {
                response.status = 400;
                response.set_content(R"({"error":"the body must be JSON)" + std::string(patch ? " object" : "") +
                                         "\"}",
                                     "application/json");
                return;
            }
            // The reply is made first, as the next line moves the body away.
            response.set_content(body->dump(), "application/json");
            Write(request.matches[1], std::move(*body), patch);
        };
    };
    server_.Put(pattern, write(false));
    server_.Patch(pattern, write(true));
}

void DevServer::RouteServices(const std::filesystem::path& dataFolder) {
    const std::pair<const char*, const char*> answers[] = {
        {"/paymentgame/naptien/checkenablepayment", "checkenablepayment.json"},
        {"/paymentgame/naptien/getverupdate", "getverupdate.json"},
        {"/MiniGame/service/getfreecoin", "getfreecoin.json"},
    };
    for (const auto& [route, file] : answers) {
        std::filesystem::path answer = dataFolder / file;
        // The file and the port are read at each request: routes are set up in the constructor,
        // before Bind has chosen a port.
        server_.Get(route, [this, answer](const httplib::Request&, httplib::Response& response) {
            // The sample names its own pictures by "{server}", whatever port it was given.
            std::string text = ReadFile(answer);
            const std::string self = "http://127.0.0.1:" + std::to_string(port_);
            for (std::size_t at = text.find(kServer); at != std::string::npos; at = text.find(kServer, at))
                text.replace(at, kServer.size(), self);
            response.set_content(text, "application/json");
        });
    }
    server_.set_mount_point("/pictures", (dataFolder / "pictures").string());
}

void DevServer::Stream(const std::string& path, httplib::Response& response) {
    // The provider below is called again for each batch of events, so its place in the log lives
    // on the heap and is empty until the first event.
    auto seen = std::make_shared<std::optional<std::uint64_t>>();
    response.set_chunked_content_provider("text/event-stream", [this, path, seen](std::size_t,
                                                                                  httplib::DataSink& sink) {
        std::string text;
        {
            std::unique_lock lock(mutex_);
            // The number and the value are taken under one lock. With nextChange_ at 5, the value
            // holds changes up to 4 and the stream goes on from 5, so none is lost or sent twice.
            if (!*seen) {
                *seen = nextChange_ - 1;
                text = Event("put", "", engine::ValueAt(database_, path));
            } else {
                changed_.wait_for(lock, std::chrono::duration<double>(keepAliveSeconds_),
                                  [&] { return stopping_ || nextChange_ - 1 > **seen; });
                if (stopping_) {
                    sink.done();
                    return true;
                }
                text = EventsSince(path, **seen);
                // Reached after a quiet pause, but also when the new changes all lie outside this
                // path.
                if (text.empty()) text = "event: keep-alive\ndata: null\n\n";
            }
        }
        // Sent with the lock released, so a slow client does not hold up writers.
        return sink.write(text.data(), text.size());
    });
}

// Call with mutex_ held; `seen` moves on to the newest change.
std::string DevServer::EventsSince(const std::string& path, std::uint64_t& seen) {
    std::string text;
    // With `seen` at 4, a log starting at 5 is complete, while one starting at 6 has already
    // dropped change 5.
    if (!changes_.empty() && changes_.front().number > seen + 1) {  // fell behind: the whole value
        text = Event("put", "", engine::ValueAt(database_, path));
        seen = nextChange_ - 1;
        return text;
    }
    for (const Change& change : changes_) {
        if (change.number <= seen) continue;
        if (Within(change.path, path)) {
            // For a stream of "game_config/android", a change at "game_config/android/x" is
            // reported as "/x", and one at the path itself as "/".
            std::string below = change.path.substr(std::min(change.path.size(), path.size()));
            text += Event(change.patch ? "patch" : "put", Trimmed(below), change.data);
        } else if (Within(path, change.path)) {
            // A write above the stream's path: what it put there, as the stream's new value.
            std::string above = Trimmed(path.substr(change.path.size()));
            // The patch's key that leads to this stream: "android" when `above` is
            // "android/maxver". A patch without that key left the stream's value alone, while a
            // put replaced everything below it and is always reported.
            std::string first = above.substr(0, above.find('/'));
            if (!change.patch || (change.data.is_object() && change.data.contains(first)))
                text += Event("put", "", engine::ValueAt(change.data, above));
        }
    }
    // Changes that gave no event count as seen too, or the stream's next wait would end at once.
    seen = nextChange_ - 1;
    return text;
}

}  // namespace devserver
