/*
 * Checks the picture store and decoder: names lose their extension and scale marks, and resources
 * load at two pixels per point. Missing or unsafe names give null and are logged once each, and
 * bad or oversized bytes fail to decode. Downloaded bytes are decoded at a requested pixel size,
 * cached per bytes and size, optionally decoded ahead in the background, and evicted under a byte
 * budget. The last tests check how a Picture shrinks its surface: by averaging and caching per
 * size.
 */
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
#include "kit/render/Imaging.h"
#include "support/TestPictures.h"

namespace {

std::filesystem::path resourceImages() { return std::filesystem::path(SHOP_SOURCE_DIR) / "resources" / "images"; }

// Captures diagnostic lines for the life of the fixture.
struct LogCapture {
    // Collects each line passed to the log sink while the capture lives.
    std::vector<std::string> lines;
    LogCapture() {
        kit::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // Clears the sink so later logging does not write into this destroyed vector.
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
    // One trailing ".png" and one "@2x"/"@3x" mark are removed. A name that would become empty,
    // such as "@2x" or ".png", is kept as given.
    for (auto [name, expected] : cases) EXPECT_EQ(kit::PictureStore::canonicalName(name), expected) << name;
}

TEST(PictureStore, LoadsResourcesAtTwoPixelsPerPoint) {
    kit::PictureStore store(resourceImages());
    auto back = store.named("icon_back");
    ASSERT_TRUE(back);
    // The resource is read as a two-pixels-per-point picture, so its size in points is 33 by 33.
    EXPECT_EQ(back->size().width, 33);
    EXPECT_EQ(back->size().height, 33);
    // A name differing only by mark and extension gives the same shared pointer, so it is cached
    // under its canonical name.
    EXPECT_EQ(store.named("icon_back@2x.png"), back) << "the same picture is loaded once";
}

TEST(PictureStore, MissingOrUnsafeNamesAnswerNullAndAreLoggedOnce) {
    LogCapture log;
    kit::PictureStore store(resourceImages());
    for (int round = 0; round < 2; ++round) {
        // Two rounds over three bad names give only three log lines, one per name. The
        // parent-folder path is refused like a missing one.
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
    // Overwrites the width and the height in the header, keeping the rest of the real PNG.
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    // Empty input, text, a header cut at 40 bytes and a header claiming a huge size must all fail.
    const std::string cases[] = {"", "not a picture", png.substr(0, 40), huge};
    for (const std::string& bytes : cases) EXPECT_FALSE(kit::Picture::decode(bytes)) << bytes.size() << " bytes";
}

}  // namespace

namespace {

// PNG bytes of a `side` x `side` picture in one colour, as a download brings them.
std::shared_ptr<const std::string> pngBytes(int side, uint32_t colour = TestPictures::red) {
    // Encodes a freshly made one-colour square, so the store receives bytes as a download would.
    // Each call makes a new shared string.
    return std::make_shared<const std::string>(
        *kit::Imaging::encodePNG(*TestPictures::halves(side, side, colour, colour)));
}

// The bytes a kept picture of `side` x `side` pixels costs.
size_t cost(int side) { return static_cast<size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, side)) * side; }

TEST(PictureStore, DownloadedBytesAreDecodedAtTheSizeAskedOnceWhileTheyLive) {
    kit::PictureStore store(resourceImages());
    auto bytes = pngBytes(120);
    auto full = store.decoded(bytes, {120, 120});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->pixelWidth(), 120);
    EXPECT_EQ(full->size(), (kit::Size{120, 120})) << "downloaded pictures are one pixel per point";
    // Asking again with the same bytes and size returns the very same Picture object.
    EXPECT_EQ(store.decoded(bytes, {120, 120}), full);

    auto small = store.decoded(bytes, {30, 20});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelWidth(), 30);
    EXPECT_EQ(small->pixelHeight(), 20);
    // The 30x20 decode stays 120x120 in points, so only its resolution changes.
    EXPECT_EQ(small->size(), (kit::Size{120, 120})) << "a picture keeps its size in points at any resolution";
    EXPECT_EQ(TestPictures::pixel(*small, 15, 10), TestPictures::red);
    EXPECT_EQ(store.decoded(bytes, {30, 20}), small);

    auto notAPicture = std::make_shared<const std::string>("<html>not found</html>");
    const std::pair<std::shared_ptr<const std::string>, kit::PixelSize> nothing[] = {
        {notAPicture, {10, 10}}, {notAPicture, {20, 20}}, {nullptr, {10, 10}}, {bytes, {0, 10}}, {bytes, {10, -1}}};
    for (const auto& [what, size] : nothing)
        EXPECT_FALSE(store.decoded(what, size)) << size.width << "x" << size.height;
}

TEST(PictureStore, PicturesDecodedAheadAreTheOnesPaintingTakes) {
    kit::PictureStore store(resourceImages());
    std::vector<std::shared_ptr<const std::string>> pictures;
    for (int side : {40, 50, 60}) pictures.push_back(pngBytes(side));
    auto broken = std::make_shared<const std::string>("<html>not found</html>");
    // Queues four background decodes, including broken bytes, plus a repeat of the first. The loop
    // below then polls each result.
    for (const auto& bytes : pictures) store.decodeSoon(bytes, {20, 20});
    store.decodeSoon(broken, {20, 20});
    store.decodeSoon(pictures.front(), {20, 20});  // already on its way: not decoded twice

    for (const auto& bytes : pictures) {
        // Without waiting, a picture is there once its decoding has ended, and it is the one kept.
        std::shared_ptr<kit::Picture> ready;
        // Polls up to 5000 times with 1 ms sleeps, about five seconds, using the call whose third
        // argument is false.
        for (int tries = 0; !ready && tries < 5000; ++tries) {
            ready = store.decoded(bytes, {20, 20}, false);
            if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto picture = store.decoded(bytes, {20, 20});
        ASSERT_TRUE(picture);
        // The picture found by polling and the one from an ordinary call are the same object, so
        // background decoding fills the same cache.
        EXPECT_EQ(ready, picture);
        EXPECT_EQ(picture->pixelWidth(), 20);
        store.decodeSoon(bytes, {20, 20});
        EXPECT_EQ(store.decoded(bytes, {20, 20}), picture) << "a decoded picture is not decoded again";
    }
    EXPECT_FALSE(store.decoded(broken, {20, 20}));
}

TEST(PictureStore, KeepsWithinItsBudgetDroppingTheLeastRecentlyDrawnFirst) {
    // The budget is three 100x100 pictures: 3 * 40000 = 120000 bytes.
    kit::PictureStore store(resourceImages(), 3 * cost(100));
    auto first = pngBytes(200, TestPictures::red), second = pngBytes(200, TestPictures::green),
         third = pngBytes(200, TestPictures::blue), fourth = pngBytes(200, 0xff808080);
    auto kept = store.decoded(first, {100, 100});
    store.decoded(second, {100, 100});
    store.decoded(third, {100, 100});
    EXPECT_EQ(store.keptBytes(), 3 * cost(100));

    EXPECT_EQ(store.decoded(first, {100, 100}), kept);  // drawn again: now the latest
    auto secondBefore = store.decoded(second, {100, 100}).get();
    // A fourth picture needs room. The third was used longest ago (first and second were just
    // touched), so the third is the one dropped.
    store.decoded(fourth, {100, 100});  // the third goes: drawn longest ago
    EXPECT_EQ(store.keptBytes(), 3 * cost(100));
    EXPECT_EQ(store.decoded(first, {100, 100}), kept);
    EXPECT_EQ(store.decoded(second, {100, 100}).get(), secondBefore);

    // A picture larger than the whole budget is drawn, but not kept.
    auto huge = store.decoded(first, {200, 200});
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->pixelWidth(), 200);
    EXPECT_EQ(store.keptBytes(), 3 * cost(100));

    // Pictures of bytes that are gone go first, before any picture still shown.
    second.reset();
    third.reset();
    auto fifth = pngBytes(60);
    store.decoded(fifth, {60, 60});
    // 40000 * 3 + 14400 would exceed 120000. The second is dropped, although fourth was used
    // longer ago, because its bytes are gone. This leaves first, fourth and fifth.
    EXPECT_EQ(store.keptBytes(), 2 * cost(100) + cost(60));
    EXPECT_EQ(store.decoded(first, {100, 100}), kept);
}

TEST(PictureStore, OnceDecodingHasEndedPicturesAreDecodedWhereTheyAreAsked) {
    kit::PictureStore store(resourceImages());
    std::vector<std::shared_ptr<const std::string>> pictures;
    for (int side = 40; side < 60; ++side) pictures.push_back(pngBytes(side));
    for (const auto& bytes : pictures) store.decodeSoon(bytes, {10, 10});
    // After this, decodeSoon must not add to keptBytes, but decoded() still decodes on the spot.
    store.endDecoding();  // what had not started is dropped
    const size_t keptAtTheEnd = store.keptBytes();
    for (const auto& bytes : pictures) {
        store.decodeSoon(bytes, {10, 10});
        EXPECT_EQ(store.keptBytes(), keptAtTheEnd) << "nothing is decoded ahead any more";
    }
    for (const auto& bytes : pictures) {
        auto picture = store.decoded(bytes, {10, 10});
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->pixelWidth(), 10);
    }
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
    // 256 one-pixel columns alternating black and white. Every shrink below must come out close to
    // mid-grey.
    kit::Picture picture(stripes, 1);

    // 16 divides 256 evenly, 37 does not, and 100 is a mild shrink, so the averaging is checked
    // with and without whole blocks.
    for (int side : {16, 37, 100}) {
        cairo_surface_t* small = picture.scaledTo(side, side);
        ASSERT_EQ(cairo_image_surface_get_width(small), side);
        unsigned char* shrunk = cairo_image_surface_get_data(small);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                uint32_t green =
                    (reinterpret_cast<uint32_t*>(shrunk + y * cairo_image_surface_get_stride(small))[x] >> 8) & 0xff;
                // Green alone is checked; for grey all three channels match. A sampled stripe
                // would read near 0 or 255.
                ASSERT_NEAR(green, 128, 40) << side << " at " << x << "," << y;
            }
        // Asking for the same size again returns the same surface pointer, so each size is made
        // once and kept.
        EXPECT_EQ(picture.scaledTo(side, side), small) << "made once for a size";
    }
}

// A picture of `width` x `height` premultiplied pixels given row by row.
kit::Picture pictureOf(int width, int height, const std::vector<uint32_t>& pixels) {
    // The values are written as raw words, so callers must give premultiplied pixels.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                        y * cairo_image_surface_get_stride(surface))[x] = pixels[y * width + x];
    cairo_surface_mark_dirty(surface);
    return kit::Picture(surface, 1);
}

// Returns the raw premultiplied ARGB word at (x, y).
uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                       y * cairo_image_surface_get_stride(surface))[x];
}

TEST(Picture, HalvingTakesTheMeanOfFourAndItsOwnSizeIsThePictureItself) {
    // Two 2x2 blocks side by side: each channel of a halved pixel is its block's mean.
    kit::Picture picture = pictureOf(4, 2,
                                     {0xff000000, 0xff0000ff, 0xff102030, 0xff406080,  //
                                      0xff00ff00, 0xffff0000, 0xff102030, 0xff406080});
    // Asking for the picture's own size returns its own surface, with no copy made.
    EXPECT_EQ(picture.scaledTo(4, 2), picture.surface());
    cairo_surface_t* half = picture.scaledTo(2, 1);
    ASSERT_EQ(cairo_image_surface_get_width(half), 2);
    // The left block is black, blue, green and red: each channel averages 255 / 4 = 63.75, which
    // comes out as 0x3f (rounded down here).
    EXPECT_EQ(pixelAt(half, 0, 0), 0xff3f3f3fu);
    // The right block has two copies each of 0x102030 and 0x406080: (0x10 + 0x40) / 2 = 0x28,
    // (0x20 + 0x60) / 2 = 0x40 and (0x30 + 0x80) / 2 = 0x58.
    EXPECT_EQ(pixelAt(half, 1, 0), 0xff284058u);
}

}  // namespace
