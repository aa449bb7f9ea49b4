// The user centre's header buttons as a person sees them: rendered, each must stand out from the
// white header block behind it, signed out (sign-in, registration) and signed in (top-up, also
// while pressed).

#include "support/UserCentreScreenTest.h"

#include "usercenter/UserCenterViewController.h"

#include "kit/automation/Find.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/render/Painter.h"
#include "kit/ui/Button.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr double kScale = 2;

struct Pixels {
    std::shared_ptr<cairo_surface_t> surface;

    // The colour at the pixel (x, y), as 0-255 red, green and blue.
    std::array<int, 3> at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        std::uint32_t argb;
        std::memcpy(&argb, data + y * stride + x * 4, 4);
        return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                static_cast<int>(argb & 0xff)};
    }
};

double luminance(const std::array<int, 3>& rgb) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double channel = rgb[static_cast<size_t>(i)] / 255.0;
        sum += weights[i] * (channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double contrast(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class UserCenterHeaderContrastTest : public UserCentreScreenTest {
protected:
    std::shared_ptr<UserCenterViewController> screen = UserCenterViewController::create();

    void open() {
        push(screen, userCentreTab);
        drain();
    }

    // The share of the button's pixels that differ from the header behind it by a contrast of
    // 3:1 or more (outlines, titles, fills), in a rendering of the window.
    double standingOut(const char* identifier) {
        auto button = kit::test::findIdentifier(screen->view(), identifier);
        if (!button) {
            ADD_FAILURE() << identifier << " is not on screen";
            return 0;
        }
        const Pixels pixels{kit::Painter(kScale).render(*window)};
        const kit::Rect block = screen->profile()->convertRect(screen->profile()->bounds(), nullptr);
        // The header block's own colour, at its top right corner where nothing is drawn.
        const auto header =
            pixels.at(static_cast<int>((block.maxX() - 2) * kScale), static_cast<int>((block.y + 2) * kScale));
        const kit::Rect shown = button->convertRect(button->bounds(), nullptr);
        int standing = 0;
        int all = 0;
        for (int y = static_cast<int>(shown.y * kScale); y < static_cast<int>(shown.maxY() * kScale); ++y)
            for (int x = static_cast<int>(shown.x * kScale); x < static_cast<int>(shown.maxX() * kScale); ++x) {
                ++all;
                if (contrast(pixels.at(x, y), header) >= 3) ++standing;
            }
        return all ? static_cast<double>(standing) / all : 0;
    }
};

}  // namespace

TEST_F(UserCenterHeaderContrastTest, EachHeaderButtonStandsOutFromTheHeaderBehindIt) {
    // An outlined button's outline and title cover about a sixth of it; white on white, nothing.
    constexpr double kLeast = 0.1;
    kit::UserDefaults::standard().set("userToken", "");
    open();
    for (const char* identifier : {"headerLoginButton", "headerRegisterButton"})
        EXPECT_GE(standingOut(identifier), kLeast) << identifier;

    signIn();
    stack(userCentreTab)->pushViewController(std::make_shared<kit::ViewController>(), false);
    stack(userCentreTab)->popViewController(false);
    drain();
    EXPECT_GE(standingOut("topUpButton"), kLeast);
    screen->profile()->topUpButton()->setHighlighted(true);
    EXPECT_GE(standingOut("topUpButton"), kLeast) << "pressed";
}
