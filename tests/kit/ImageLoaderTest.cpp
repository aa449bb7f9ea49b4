/*
 * Tests ImageLoader, which fetches picture bytes through HttpClient's shared transport and keeps
 * them in a memory cache and in a disk directory. The fixture installs a FakeTransport with one
 * routed picture and one routed failure, silences the log, and points the loader at a temporary
 * directory. TearDown undoes the transport and the log sink. Completions are queued on the main
 * run loop, so each test drains it before checking results; the load helper wraps that pattern.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/foundation/Log.h"
#include "kit/net/FakeTransport.h"
#include "kit/net/HttpClient.h"
#include "kit/net/ImageLoader.h"
#include "support/ManualClockTest.h"
#include "support/TempDirectory.h"

using kit::FakeTransport;
using kit::HttpClient;
using kit::HttpResponse;
using kit::ImageLoader;

namespace {

class ImageLoaderTest : public ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        kit::setLogSink([](std::string_view) {});
        // The loader reaches the network only through the shared client. The fake must be
        // installed before any load, and removed in TearDown so later tests do not inherit it.
        HttpClient::shared().setTransport(fake);
        loader.setDiskDirectory(directory.path());
        HttpResponse picture;
        picture.status = 200;
        picture.contentType = "image/png";
        picture.body = "PNGBYTES";
        fake->route("/img/a.png", picture);
        fake->routeFailure("/img/missing.png", "Connection refused");
    }
    void TearDown() override {
        HttpClient::shared().setTransport(nullptr);
        kit::setLogSink(nullptr);
        ManualClockTest::TearDown();
    }

    // Returns what the completion reported, or an empty Bytes on failure. The completion runs only
    // during drain, so the captured result is read after draining, not when load returns.
    ImageLoader::Bytes load(const std::string& url) {
        ImageLoader::Bytes result;
        loader.load(url, [&](ImageLoader::Bytes bytes) { result = bytes; });
        kit::RunLoop::main().drain();
        return result;
    }

    // Members are destroyed in reverse order, so the loader goes first, before the directory and
    // the fake it uses.
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    TempDirectory directory;
    ImageLoader loader;
};

}  // namespace

TEST_F(ImageLoaderTest, ConcurrentLoadsShareOneRequestAndLaterOnesComeFromTheCache) {
    int answered = 0;
    for (int i = 0; i < 3; ++i) {
        loader.load("http://h/img/a.png", [&](ImageLoader::Bytes bytes) {
            ASSERT_TRUE(bytes);
            EXPECT_EQ(*bytes, "PNGBYTES");
            ++answered;
        });
    }
    // Nothing is answered before the drain. The single request counted afterwards shows the three
    // loads were merged into one.
    EXPECT_EQ(answered, 0) << "completions run later";
    kit::RunLoop::main().drain();
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(fake->requestCount(), 1u);

    // A load after the answer is served from the cache, so the request count stays at one.
    ASSERT_TRUE(load("http://h/img/a.png"));
    EXPECT_EQ(fake->requestCount(), 1u);
}

TEST_F(ImageLoaderTest, DiskCacheServesAfterMemoryIsEmptied) {
    ASSERT_TRUE(load("http://h/img/a.png"));
    loader.clearMemory();
    ImageLoader another;
    another.setDiskDirectory(directory.path());
    // A second loader that shares only the directory finds the picture, so the bytes were written
    // to disk and not just held in memory.
    auto bytes = another.cached("http://h/img/a.png");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "PNGBYTES");
    EXPECT_EQ(fake->requestCount(), 1u);
}

TEST_F(ImageLoaderTest, MemoryLimitEvictsTheLeastRecentlyUsed) {
    // An 8-byte limit exactly fits the 8-byte body. With the directory removed afterwards, any hit
    // must come from memory, and lowering the limit to 4 evicts it.
    loader.setMemoryLimit(8);
    ASSERT_TRUE(load("http://h/img/a.png"));
    std::filesystem::remove_all(directory.path());
    EXPECT_TRUE(loader.cached("http://h/img/a.png"));
    loader.setMemoryLimit(4);
    EXPECT_FALSE(loader.cached("http://h/img/a.png"));
}

TEST_F(ImageLoaderTest, FailedLoadGivesNothingAndIsTriedAgainNextTime) {
    // A transport failure yields empty bytes and is not remembered. The second load reaches the
    // network again, and nothing is cached.
    EXPECT_FALSE(load("http://h/img/missing.png"));
    EXPECT_FALSE(load("http://h/img/missing.png"));
    EXPECT_EQ(fake->requestsTo("missing.png").size(), 2u);
    EXPECT_FALSE(loader.cached("http://h/img/missing.png"));
}

// The loader is destroyed before the drain that would deliver its answer, and the completion is
// expected never to run.
TEST_F(ImageLoaderTest, AnswerArrivingAfterTheLoaderIsGoneIsDropped) {
    bool called = false;
    {
        ImageLoader shortLived;
        shortLived.setDiskDirectory(directory.path());
        shortLived.load("http://h/img/a.png", [&](ImageLoader::Bytes) { called = true; });
    }
    kit::RunLoop::main().drain();
    EXPECT_FALSE(called);
}

TEST_F(ImageLoaderTest, PictureBeyondTheLimitFailsAndIsNotCached) {
    // Checks both sides of the cap: exactly kPictureLimit bytes loads and is cached, while one
    // byte more fails and is not cached. The size in the query gives each pass its own cache key,
    // while the /img/big.jpg route serves the new body.
    for (size_t size : {ImageLoader::kPictureLimit, ImageLoader::kPictureLimit + 1}) {
        HttpResponse picture;
        picture.status = 200;
        picture.contentType = "image/jpeg";
        picture.body.assign(size, 'j');
        fake->route("/img/big.jpg", picture);
        const std::string url = "http://h/img/big.jpg?" + std::to_string(size);
        EXPECT_EQ(load(url) != nullptr, size <= ImageLoader::kPictureLimit) << size;
        EXPECT_EQ(loader.cached(url) != nullptr, size <= ImageLoader::kPictureLimit) << size;
    }
    // The cap is also passed on the request itself as its answer limit.
    EXPECT_EQ(fake->requests().back().answerLimit, ImageLoader::kPictureLimit);
}
