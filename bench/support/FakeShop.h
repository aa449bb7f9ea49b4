#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/FakeTransport.h"
#include "kit/net/HttpClient.h"
#include "net/ServerHosts.h"

// The client's side of a shop for benchmarks of screens without a shop process: a store in a
// fresh folder holding a cipher and the reduced-mode switch, the manual clock at `start`, and a
// fake server that every request goes to. Log lines are dropped; all is undone afterwards.
struct FakeShop {
    std::filesystem::path folder;
    std::shared_ptr<kit::FakeTransport> transport = std::make_shared<kit::FakeTransport>();

    FakeShop(const std::string& name, bool reducedMode, double start = 1'700'000'000)
        : folder(std::filesystem::temp_directory_path() / name) {
        kit::setLogSink([](std::string_view) {});
        kit::Clock::useManual(start);
        std::filesystem::create_directories(folder);
        kit::Paths::setDataDirectory(folder);
        kit::UserDefaults::standard().open(folder);
        kit::UserDefaults::standard().set("EncryptionAlgorithm", "m86j10x^:^1^:^1k2e3y");
        kit::UserDefaults::standard().set("mainEnable", reducedMode ? "0" : "1");
        kit::HttpClient::shared().setTransport(transport);
        ServerHosts::setApiHost("http://shop.test");
    }
    ~FakeShop() {
        kit::RunLoop::main().drain();
        kit::HttpClient::shared().setTransport(nullptr);
        kit::Clock::useReal();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        kit::setLogSink({});
    }
    FakeShop(const FakeShop&) = delete;
    FakeShop& operator=(const FakeShop&) = delete;
};
