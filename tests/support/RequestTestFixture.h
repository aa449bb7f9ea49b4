#pragma once

#include "FakeDeviceFacts.h"

#include "kit/net/FakeTransport.h"
#include "kit/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A test of code that sends signed requests: manual clock, an empty store in a fresh directory,
// a FakeTransport behind the HTTP client, fixed device facts and the API host "http://shop.test".
// `storeCipher()` stores a cipher that decodes to the key "key"; `drain()` runs the completions.
// Log lines are kept in `logLines`.
class RequestTestFixture : public ::testing::Test {
protected:
    static constexpr double kStart = 1'700'000'000;  // 2023-11-15 06:13:20 in Shanghai
    static constexpr const char* kCipher = "m86j10x^:^1^:^1k2e3y";
    static constexpr const char* kKey = "key";

    void SetUp() override;
    void TearDown() override;

    void storeCipher();
    void drain();
    // md5 of the texts followed by the test key, as a signed request carries it.
    static std::string signOf(const std::string& signedText);
    // The query of a request, decoded, in order; its keys; the value of one key ("<missing>" when
    // the query has no such key, so that an absent key never passes for an empty value).
    static std::vector<std::pair<std::string, std::string>> queryOf(const kit::HttpRequest& request);
    static std::vector<std::string> queryKeys(const kit::HttpRequest& request);
    static std::string queryValue(const kit::HttpRequest& request, const std::string& key);

    std::shared_ptr<kit::FakeTransport> transport = std::make_shared<kit::FakeTransport>();
    std::shared_ptr<FakeDeviceFacts> facts = std::make_shared<FakeDeviceFacts>();
    std::filesystem::path dataDirectory;
    std::vector<std::string> logLines;
};
