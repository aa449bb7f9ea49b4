#pragma once

#include "sandbox/ShopState.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace sandbox {

// Simulated buyers: every few seconds one of the seed's buyers takes some shares of a running
// period, so that periods sell out and draws announce while a person watches.
class ShopBots {
public:
    explicit ShopBots(ShopState& state) : state_(state) {}
    ~ShopBots() { stop(); }
    ShopBots(const ShopBots&) = delete;
    ShopBots& operator=(const ShopBots&) = delete;

    void start();
    void stop();

private:
    void run();
    void buyOnce();

    ShopState& state_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sandbox
