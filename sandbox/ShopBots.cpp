/*
 * Runs one background thread that, after a random pause, makes a random bot buy a random share
 * count of a random running period, until stop is called. mutex_ guards only stopping_ and the
 * pauses, while each purchase takes the state's own mutex. The destructor calls stop, so the
 * thread is joined before the state it refers to can go away.
 */
#include "sandbox/ShopBots.h"

#include <algorithm>
#include <chrono>

namespace sandbox {

void ShopBots::start() {
    // A second start while the thread runs does nothing. After stop has joined it, start launches
    // a new one.
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void ShopBots::stop() {
    {
        std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ShopBots::run() {
    // mutex_ stays held while waiting and between loops. It is released only around buyOnce, so
    // stop can set stopping_ while a purchase is in progress.
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        int pauseMs = 0;
        {
            std::scoped_lock stateLock(state_.mutex());
            // The state's random generator is shared, so it is drawn under the state's lock; the
            // pause lies between 1500 and 4999 ms.
            pauseMs = 1500 + static_cast<int>(state_.random()() % 3500);
        }
        // wait_for returns true when stop wakes it with stopping_ set, ending the loop without
        // buying.
        if (wake_.wait_for(lock, std::chrono::milliseconds(pauseMs), [this] { return stopping_; })) break;
        lock.unlock();
        buyOnce();
        lock.lock();
    }
}

void ShopBots::buyOnce() {
    std::scoped_lock lock(state_.mutex());
    const auto running = state_.runningPeriods("");
    const ShopUser* bot = state_.randomBot();
    if (running.empty() || !bot) return;
    const Period* period = running[state_.random()() % running.size()];
    const int remaining = period->shares - period->sold;
    // The share count is at most a fifth of the period's shares and never above what remains. With
    // 100 shares and 7 left it is 1 to 7; with 4 shares, 4/5 is 0, so max gives exactly 1.
    const int shares = 1 + static_cast<int>(state_.random()() % std::max(1, std::min(remaining, period->shares / 5)));
    state_.buy(bot->uid, period->pnid, shares);
}

}  // namespace sandbox
