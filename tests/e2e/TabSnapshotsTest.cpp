// The client as a person sees it: the sandbox shop and the client headless with the automation
// console; each tab is drawn with the red header on top and the tab bar at the bottom.
#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(cairo_surface_t* surface, int x, int y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                            y * cairo_image_surface_get_stride(surface));
    uint32_t argb = row[x];
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff), static_cast<int>(argb & 0xff)};
}

bool isHeaderRed(Rgb p) { return std::abs(p.r - 252) <= 2 && std::abs(p.g - 38) <= 2 && std::abs(p.b - 68) <= 2; }

bool isWhite(Rgb p) { return p.r >= 250 && p.g >= 250 && p.b >= 250; }

// Pixels of the selected item's picture in the tab bar are red; the other items are grey.
int redPixelsIn(cairo_surface_t* surface, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            Rgb p = pixelAt(surface, x, y);
            count += p.r > 200 && p.g < 120 && p.b < 140;
        }
    return count;
}

bool containsText(const nlohmann::ordered_json& dump, const std::string& text) {
    for (const auto& shown : dump["texts"])
        if (shown == text) return true;
    return false;
}

// Closes what the shop shows over the tabs at start-up (its notice), as a person would, and
// answers once nothing has been shown for a while.
void dismissStartupDialogs(ClientProcess& client) {
    int quiet = 0;
    for (int attempt = 0; attempt < 40 && quiet < 4; ++attempt) {
        auto dump = client.send("dump");
        ASSERT_EQ(dump["ok"], true) << dump.dump() << "\n" << client.log();
        if (containsText(dump, "知道了")) {
            client.send("tap 知道了");
            quiet = 0;
        } else {
            ++quiet;
        }
        client.send("wait 0.25");
    }
}

class TabSnapshots : public ::testing::Test {
protected:
    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;  // the tabs, not the first-launch guide, are on screen
    std::filesystem::path pictures =
        std::filesystem::temp_directory_path() / ("tab-snapshots-" + std::to_string(getpid()));

    void SetUp() override {
        ASSERT_FALSE(sandbox.baseUrl().empty()) << "the sandbox shop did not start";
        std::filesystem::create_directories(pictures);
    }
    void TearDown() override { std::filesystem::remove_all(pictures); }
};

TEST_F(TabSnapshots, EveryTabShowsTheRedHeaderOnTopAndTheTabBarBelow) {
    ClientProcess client(sandbox.baseUrl(), {}, dataDirectory.path);
    dismissStartupDialogs(client);
    nlohmann::ordered_json dump;

    // The header titles the dump must list (the home tab's title is a picture).
    const char* titles[] = {nullptr, "全部商品", "最新揭晓", "购物车", nullptr};
    const double width = 375, height = 667, tabBarHeight = 49;
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        ASSERT_EQ(client.send("tab " + std::to_string(tab))["ok"], true);
        client.send("wait 1");
        auto file = pictures / ("tab" + std::to_string(tab) + ".png");
        auto answer = client.send("snapshot " + file.string());
        ASSERT_EQ(answer["ok"], true) << answer.dump();

        cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(picture), 2 * width) << "drawn at scale 2";
        ASSERT_EQ(cairo_image_surface_get_height(picture), 2 * height);
        EXPECT_TRUE(isHeaderRed(pixelAt(picture, 10, 10))) << "header bar, left end";
        EXPECT_TRUE(isHeaderRed(pixelAt(picture, 2 * width - 4, 100))) << "header bar, right end";
        EXPECT_FALSE(isHeaderRed(pixelAt(picture, 10, 2 * 64 + 4))) << "the bar is 64 points high";

        int barTop = static_cast<int>(2 * (height - tabBarHeight)) + 2;
        EXPECT_TRUE(isWhite(pixelAt(picture, 3, 2 * height - 3))) << "tab bar background";
        int itemWidth = static_cast<int>(2 * width / 5);
        for (int item = 0; item < 5; ++item) {
            int red =
                redPixelsIn(picture, item * itemWidth, barTop, (item + 1) * itemWidth, static_cast<int>(2 * height));
            if (item == tab)
                EXPECT_GT(red, 100) << "selected item " << item << " is red";
            else
                EXPECT_LT(red, 10) << "item " << item << " is not selected";
        }
        cairo_surface_destroy(picture);

        dump = client.send("dump");
        ASSERT_EQ(dump["ok"], true);
        EXPECT_EQ(dump["tab"], tab);
        if (titles[tab]) {
            EXPECT_TRUE(containsText(dump, titles[tab])) << dump["texts"].dump();
        }
    }
}

TEST_F(TabSnapshots, MalformedCommandsAnswerAnErrorAndChangeNothing) {
    ClientProcess client(sandbox.baseUrl(), {}, dataDirectory.path);
    ASSERT_EQ(client.send("tab 3")["ok"], true);
    const char* bad[] = {"tab 9", "tab x", "dance", "scroll 1", "tap", "wait -2", "snapshot /no/such/dir/x.png"};
    for (const char* line : bad) {
        auto answer = client.send(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    EXPECT_EQ(client.send("dump")["tab"], 3);
    EXPECT_EQ(client.stop(), 0) << client.log();
}

}  // namespace
