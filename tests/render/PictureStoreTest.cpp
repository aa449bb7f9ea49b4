#include "kit/render/PictureStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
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

TEST(PictureStore, PicturesDecodedAheadAreTheOnesPaintingTakes) {
    kit::PictureStore store(resourceImages());
    std::vector<std::shared_ptr<const std::string>> pictures;
    for (const char* name : {"head.png", "hometitle.png", "gouwuche.png"}) {
        std::ifstream file(resourceImages() / name, std::ios::binary);
        pictures.push_back(std::make_shared<const std::string>((std::istreambuf_iterator<char>(file)),
                                                               std::istreambuf_iterator<char>()));
    }
    auto broken = std::make_shared<const std::string>("<html>not found</html>");
    for (const auto& bytes : pictures) store.decodeSoon(bytes);
    store.decodeSoon(broken);
    store.decodeSoon(pictures.front());  // already on its way: not decoded twice

    for (const auto& bytes : pictures) {
        auto picture = store.decoded(bytes);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), kit::Picture::decode(*bytes)->size());
        EXPECT_EQ(store.decoded(bytes), picture) << "kept once taken";
        store.decodeSoon(bytes);
        EXPECT_EQ(store.decoded(bytes), picture) << "a decoded picture is not decoded again";
    }
    EXPECT_FALSE(store.decoded(broken));
}

TEST(PictureStore, APictureDecodedAheadComesResampledToTheSizeItWasPreparedFor) {
    kit::PictureStore store(resourceImages());
    std::ifstream file(resourceImages() / "head.png", std::ios::binary);
    auto bytes =
        std::make_shared<const std::string>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    cairo_surface_t* prepared = nullptr;
    store.decodeSoon(bytes, [&prepared](const kit::Picture& picture) { prepared = picture.scaledTo(7, 5); });
    // Without waiting, the picture is there once its decoding has ended, and it is the one kept.
    std::shared_ptr<kit::Picture> ready;
    for (int tries = 0; !ready && tries < 5000; ++tries) {
        ready = store.decoded(bytes, false);
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto picture = store.decoded(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(ready, picture);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(picture->scaledTo(7, 5), prepared) << "painting finds the size made ready";
}

}  // namespace

namespace {

TEST(Picture, AStrongShrinkAveragesInsteadOfPickingPixels) {
    // Black and white columns one pixel wide: a shrink that samples shows stripes, one that
    // averages shows an even grey.
    cairo_surface_t* stripes = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 256, 256);
    cairo_surface_flush(stripes);
    unsigned char* pixels = cairo_image_surface_get_data(stripes);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            reinterpret_cast<uint32_t*>(pixels + y * cairo_image_surface_get_stride(stripes))[x] =
                x % 2 ? 0xffffffff : 0xff000000;
    cairo_surface_mark_dirty(stripes);
    kit::Picture picture(stripes, 1);

    for (int side : {16, 37, 100}) {
        cairo_surface_t* small = picture.scaledTo(side, side);
        ASSERT_EQ(cairo_image_surface_get_width(small), side);
        unsigned char* shrunk = cairo_image_surface_get_data(small);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                uint32_t green =
                    (reinterpret_cast<uint32_t*>(shrunk + y * cairo_image_surface_get_stride(small))[x] >> 8) & 0xff;
                ASSERT_NEAR(green, 128, 40) << side << " at " << x << "," << y;
            }
        EXPECT_EQ(picture.scaledTo(side, side), small) << "made once for a size";
    }
}

// A picture of `width` x `height` premultiplied pixels given row by row.
kit::Picture pictureOf(int width, int height, const std::vector<uint32_t>& pixels) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                        y * cairo_image_surface_get_stride(surface))[x] = pixels[y * width + x];
    cairo_surface_mark_dirty(surface);
    return kit::Picture(surface, 1);
}

uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                       y * cairo_image_surface_get_stride(surface))[x];
}

TEST(Picture, HalvingTakesTheMeanOfFourAndItsOwnSizeIsThePictureItself) {
    // Two 2x2 blocks side by side: each channel of a halved pixel is its block's mean.
    kit::Picture picture = pictureOf(4, 2,
                                     {0xff000000, 0xff0000ff, 0xff102030, 0xff406080,  //
                                      0xff00ff00, 0xffff0000, 0xff102030, 0xff406080});
    EXPECT_EQ(picture.scaledTo(4, 2), picture.surface());
    cairo_surface_t* half = picture.scaledTo(2, 1);
    ASSERT_EQ(cairo_image_surface_get_width(half), 2);
    EXPECT_EQ(pixelAt(half, 0, 0), 0xff3f3f3fu);
    EXPECT_EQ(pixelAt(half, 1, 0), 0xff284058u);
}

}  // namespace
