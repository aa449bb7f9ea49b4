#include "kit/render/PictureStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/foundation/Log.h"

namespace {

std::filesystem::path resourceImages() { return std::filesystem::path(SHOP_SOURCE_DIR) / "resources" / "images"; }

// Captures diagnostic lines for the life of the fixture.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        kit::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { kit::setLogSink({}); }
};

TEST(PictureStore, NamesDropTheExtensionAndScaleMarks) {
    const std::pair<const char*, const char*> cases[] = {
        {"icon_back", "icon_back"},
        {"jindu1@2x.png", "jindu1"},
        {"selected@3x", "selected"},
        {"a.png.png", "a.png"},
        {"@2x", "@2x"},
        {".png", ".png"},
        {"start2_1", "start2_1"},
    };
    for (auto [name, expected] : cases) EXPECT_EQ(kit::PictureStore::canonicalName(name), expected) << name;
}

TEST(PictureStore, LoadsResourcesAtTwoPixelsPerPoint) {
    kit::PictureStore store(resourceImages());
    auto back = store.named("icon_back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size().width, 33);
    EXPECT_EQ(back->size().height, 33);
    EXPECT_EQ(store.named("icon_back@2x.png"), back) << "the same picture is loaded once";
}

TEST(PictureStore, MissingOrUnsafeNamesAnswerNullAndAreLoggedOnce) {
    LogCapture log;
    kit::PictureStore store(resourceImages());
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(store.named("no_such_picture"));
        EXPECT_FALSE(store.named("../images/icon_back"));
        EXPECT_FALSE(store.named(""));
    }
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(Picture, RefusesBytesThatAreNotAPictureOrClaimAHugeSize) {
    std::ifstream file(resourceImages() / "icon_back.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(kit::Picture::decode(png));

    std::string huge = png;  // IHDR width and height are the big-endian words at bytes 16 and 20
    const unsigned char side[] = {0x00, 0x01, 0x00, 0x00};  // 65536 pixels
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    const std::string cases[] = {"", "not a picture", png.substr(0, 40), huge};
    for (const std::string& bytes : cases) EXPECT_FALSE(kit::Picture::decode(bytes)) << bytes.size() << " bytes";
}

}  // namespace

namespace {

TEST(PictureStore, DownloadedBytesAreDecodedOnceWhileTheyLive) {
    kit::PictureStore store(resourceImages());
    std::ifstream file(resourceImages() / "head.png", std::ios::binary);
    auto bytes =
        std::make_shared<const std::string>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto picture = store.decoded(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size().width, 120) << "downloaded pictures are one pixel per point";
    EXPECT_EQ(store.decoded(bytes), picture);

    EXPECT_FALSE(store.decoded(std::make_shared<const std::string>("<html>not found</html>")));
    EXPECT_FALSE(store.decoded(nullptr));
}

}  // namespace
