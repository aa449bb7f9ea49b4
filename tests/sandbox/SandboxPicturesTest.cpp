#include "support/SandboxSuite.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

using Json = SandboxProcess::Json;

class SandboxPicturesTest : public SandboxSuite {
protected:
    static std::string picture(const std::string& name) {
        const auto answer = shop().get("/sandbox/img/" + name);
        EXPECT_EQ(answer.status, 200) << name;
        EXPECT_EQ(answer.contentType, "image/png") << name;
        return answer.body;
    }
};

TEST_F(SandboxPicturesTest, PicturesHaveThePixelsOfTheirPlaceOnScreenAtScaleTwo) {
    struct Case {
        const char* name;
        int width, height;
    };
    // Products fill a 375-point carousel and square cells; banners the 375x146 home carousel;
    // faces sit beside names at up to 70 points; any other name gets a product-sized stand-in.
    for (const Case& c :
         {Case{"product-101-1.png", 750, 750}, Case{"product-110-1.png", 750, 750}, Case{"banner-1.png", 750, 292},
          Case{"banner-2.png", 750, 292}, Case{"avatar-7.png", 160, 160}, Case{"post-9.png", 750, 750}}) {
        const auto decoded = kit::Picture::decode(picture(c.name));
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(decoded->pixelWidth(), c.width) << c.name;
        EXPECT_EQ(decoded->pixelHeight(), c.height) << c.name;
    }
}

TEST_F(SandboxPicturesTest, EveryPictureOfEveryProductIsItsOwn) {
    std::ifstream file(std::string(SHOP_SOURCE_DIR) + "/sandbox/data/catalogue.json");
    const Json catalogue = Json::parse(file);
    const std::string standIn = picture("no-such-picture.png");
    std::set<std::string> seen;
    size_t count = 0;
    for (const Json& product : catalogue["products"]) {
        for (int view = 1; view <= product.value("pictures", 3); ++view) {
            const std::string name = "product-" + product.value("p_id", "") + "-" + std::to_string(view) + ".png";
            const std::string bytes = picture(name);
            EXPECT_NE(bytes, standIn) << name << " is drawn, not the stand-in";
            seen.insert(bytes);
            ++count;
        }
    }
    EXPECT_GT(count, 20u);
    EXPECT_EQ(seen.size(), count) << "no two product pictures are the same";
}

TEST_F(SandboxPicturesTest, AUserKeepsOneFaceAndUsersGetDifferentOnes) {
    EXPECT_EQ(picture("avatar-7.png"), picture("avatar-7.png"));
    std::set<std::string> faces;
    for (int uid = 1; uid <= 30; ++uid) faces.insert(picture("avatar-" + std::to_string(uid) + ".png"));
    EXPECT_GE(faces.size(), 6u);
}

TEST_F(SandboxPicturesTest, OutlinesAreAntialiased) {
    // Faces are drawn on a ground that changes only from top to bottom, so a row has one ground
    // colour. A row across the figure's outline shows ground, figure, hair and, when the
    // outline is smoothed, the blends between them; a jagged outline has no blends.
    for (const char* name : {"avatar-1.png", "avatar-2.png", "avatar-3.png"}) {
        const auto face = kit::Picture::decode(picture(name));
        ASSERT_TRUE(face);
        size_t most = 0;
        for (int y = 0; y < face->pixelHeight(); ++y) {
            std::set<std::uint32_t> colours;
            for (int x = 0; x < face->pixelWidth(); ++x) colours.insert(TestPictures::pixel(*face, x, y));
            most = std::max(most, colours.size());
        }
        EXPECT_GE(most, 6u) << name;
    }
}

}  // namespace
