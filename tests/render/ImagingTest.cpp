#include "kit/render/Imaging.h"

#include "kit/foundation/AtomicFile.h"

#include "support/TempDirectory.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

namespace {

using TestPictures::blue;
using TestPictures::contents;
using TestPictures::green;
using TestPictures::halves;
using TestPictures::pixel;
using TestPictures::red;

TEST(Imaging, StretchedRedrawFillsTheCanvasWithoutCropping) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{600, 600}, Case{300, 90}, Case{40, 400}}) {
        const auto redrawn = kit::Imaging::redrawStretched(*halves(c.width, c.height, red, blue), {120, 120});
        ASSERT_TRUE(redrawn) << c.width << "x" << c.height;
        EXPECT_EQ(redrawn->pixelWidth(), 120);
        EXPECT_EQ(redrawn->pixelHeight(), 120);
        EXPECT_EQ(redrawn->pixelsPerPoint(), 1);
        // Both halves survive, each stretched over its half of the square.
        EXPECT_EQ(pixel(*redrawn, 2, 60), red);
        EXPECT_EQ(pixel(*redrawn, 117, 60), blue);
    }
    EXPECT_FALSE(kit::Imaging::redrawStretched(*halves(10, 10, red, red), {0, 120}));
    EXPECT_FALSE(kit::Imaging::redrawStretched(*halves(10, 10, red, red), {100000, 10}));
}

TEST(Imaging, OverlayIsDrawnIntoItsRectangleOnly) {
    const auto photo = halves(200, 100, red, red);
    const auto mark = halves(10, 4, green, green);
    // The band the bask editor uses: x w/4, width w/2, height w/5, bottom on the middle line.
    const auto stamped = kit::Imaging::overlaid(*photo, *mark, {50, 10, 100, 40});
    ASSERT_TRUE(stamped);
    EXPECT_EQ(stamped->pixelWidth(), 200);
    EXPECT_EQ(stamped->pixelHeight(), 100);
    EXPECT_EQ(pixel(*stamped, 100, 30), green);
    EXPECT_EQ(pixel(*stamped, 100, 70), red);
    EXPECT_EQ(pixel(*stamped, 20, 30), red);
}

TEST(Imaging, CentredSquareKeepsTheMiddleAndBoundsItsSide) {
    // 300 x 100: the square is the middle third (right half blue from x = 150).
    const auto square = kit::Imaging::centredSquare(*halves(300, 100, red, blue), 1024);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->pixelWidth(), 100);
    EXPECT_EQ(square->pixelHeight(), 100);
    EXPECT_EQ(pixel(*square, 10, 50), red);
    EXPECT_EQ(pixel(*square, 90, 50), blue);

    const auto bounded = kit::Imaging::centredSquare(*halves(3000, 2000, red, blue), 1024);
    ASSERT_TRUE(bounded);
    EXPECT_EQ(bounded->pixelWidth(), 1024);
    EXPECT_EQ(bounded->pixelHeight(), 1024);
}

TEST(Imaging, PngWriteReplacesTheFileWholeOrNotAtAll) {
    TempDirectory directory;
    const auto file = directory.path() / "ImageLow.png";
    ASSERT_TRUE(kit::Imaging::writePNG(*halves(120, 120, red, blue), file));
    const auto decoded = TestPictures::readPng(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 120);
    EXPECT_EQ(pixel(*decoded, 100, 10), blue);

    // A target that cannot be replaced (here a folder) fails, leaving it and no temporary file.
    const auto blocked = directory.path() / "blocked.png";
    std::filesystem::create_directories(blocked / "inside");
    std::string error;
    EXPECT_FALSE(kit::Imaging::writePNG(*halves(8, 8, red, red), blocked, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "blocked.png.tmp"));

    // The same for plain bytes, in a folder that does not exist.
    EXPECT_FALSE(kit::writeFileAtomically(directory.path() / "missing" / "a.png", "bytes"));
    EXPECT_TRUE(kit::writeFileAtomically(file, "new"));
    EXPECT_EQ(contents(file), "new");
}

}  // namespace
