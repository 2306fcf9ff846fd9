// A small HTTP server on 127.0.0.1 with canned replies per path, for tests of the network clients.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A whole reply with its length, closing the connection after it.
inline std::string Reply(const std::string& status, const std::string& body, const std::string& headers = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

// Serves one connection at a time on its own thread, each path with a canned behaviour; it stops
// when destroyed, or by itself after a while should a test hang.
class TestServer {
public:
    enum class Kind {
        Answer,   // send `response`, then close
        Silent,   // accept, read the request, never answer
        Endless,  // send `response` (a head), then body bytes until the client goes away
        Paced,    // send `response` a few kilobytes at a time with short pauses, then close
    };
    struct Route {
        Kind kind = Kind::Answer;
        std::string response;
    };

    explicit TestServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener_, 8);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The request heads received so far.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Silent connections that the client closed.
    int closedByClient() const { return closedByClient_; }

private:
    bool Running() const { return !stop_ && std::chrono::steady_clock::now() < deadline_; }

    bool Await(int socket, short events) {
        pollfd entry{socket, events, 0};
        while (Running())
            if (poll(&entry, 1, 20) > 0) return true;
        return false;
    }

    std::string ReadHead(int connection) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && Await(connection, POLLIN)) {
            ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        return head;
    }

    bool SendAll(int connection, const std::string& data) {
        for (std::size_t sent = 0; sent < data.size();) {
            if (!Await(connection, POLLOUT)) return false;
            ssize_t put = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) return false;
            sent += static_cast<std::size_t>(put);
        }
        return true;
    }

    const Route& RouteFor(const std::string& head) const {
        static const Route missing{Kind::Answer, Reply("404 Not Found", "no such page")};
        std::size_t start = head.find(' ') + 1;
        auto found = routes_.find(head.substr(start, head.find(' ', start) - start));
        return found == routes_.end() ? missing : found->second;
    }

    void Answer(int connection, const Route& route, std::vector<int>& silent) {
        switch (route.kind) {
            case Kind::Answer:
                SendAll(connection, route.response);
                break;
            case Kind::Silent:
                silent.push_back(connection);
                return;
            case Kind::Paced:
                // About 400 KB a second: slow enough that even a sanitizer build's slowest frame sees far
                // less than the stream's held-text bound arrive.
                for (std::size_t at = 0; at < route.response.size() && Running(); at += 2048) {
                    if (!SendAll(connection, route.response.substr(at, 2048))) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                break;
            case Kind::Endless:
                if (SendAll(connection, route.response))
                    while (SendAll(connection, std::string(16 * 1024, 'x'))) {
                    }
                break;
        }
        close(connection);
    }

    // A silent connection reads as ended once the client has closed it.
    void NoteClosed(std::vector<int>& silent) {
        std::erase_if(silent, [this](int connection) {
            pollfd entry{connection, POLLIN, 0};
            char byte;
            if (poll(&entry, 1, 0) <= 0 || recv(connection, &byte, 1, MSG_DONTWAIT) > 0) return false;
            ++closedByClient_;
            close(connection);
            return true;
        });
    }

    void Serve() {
        std::vector<int> silent;
        while (Running()) {
            NoteClosed(silent);
            pollfd entry{listener_, POLLIN, 0};
            if (poll(&entry, 1, 20) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::string head = ReadHead(connection);
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(head);
            }
            Answer(connection, RouteFor(head), silent);
        }
        for (int connection : silent) close(connection);
    }

    std::map<std::string, Route> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<int> closedByClient_ = 0;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
