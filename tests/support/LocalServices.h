// The local services server run in the test's own process on a free port, serving the sample data.
#pragma once

#include "tools/devserver/DevServer.h"

#include <chrono>
#include <string>
#include <thread>

class LocalServices {
public:
    LocalServices() : port_(server.Bind(0)), thread_([this] { server.Run(); }) {
        while (!server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // Stop needs it
    }
    ~LocalServices() {
        server.Stop();
        thread_.join();
    }
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    devserver::DevServer server{TARROW_DEVSERVER_SAMPLE};

private:
    int port_;
    std::thread thread_;
};
