// The screens that scroll through long texts from outside show them whole, to their last line.
#include "support/ScreenTestFixture.h"
#include "support/TextOnScreen.h"

#include "kit/ui/Utf8.h"
#include "net/ServerHosts.h"
#include "ui/ProtocolViewController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LongTextScreensTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        ServerHosts::setWebHost("http://web.test");
    }
    void TearDown() override {
        ServerHosts::setWebHost("");
        ScreenTestFixture::TearDown();
    }

    // The terms page showing `page` as its service.html.
    std::shared_ptr<ProtocolViewController> openTerms(const std::string& page) {
        transport->route("service.html", answer(200, "text/html", page));
        auto screen = ProtocolViewController::create();
        push(screen);
        drain();
        return screen;
    }

    // Drags the page far up, as a hard flick does, until it rests at its end.
    void flickToEnd(const kit::WebView& page) {
        const kit::Point middle = page.convertRect(page.bounds(), nullptr).center();
        for (int i = 0; i < 3; ++i) window->sendDrag(middle, {0, -1e7});
    }
};

// Terms of 600 articles, about 32,000 characters.
std::string termsOf600Articles() {
    std::string page = "<html><head><title>用户使用协议</title></head><body>";
    for (int n = 1; n <= 600; ++n)
        page += "<p>第" + std::to_string(n) +
                "条 用户在使用本服务时应遵守相关法律法规，不得利用本服务从事任何违法活动，本条自发布之日起生效。</p>";
    return page + "<p>本协议完。</p></body></html>";
}

}  // namespace

TEST_F(LongTextScreensTest, TheTermsPageOf600ArticlesReachesItsLastArticle) {
    auto screen = openTerms(termsOf600Articles());
    ASSERT_GT(kit::utf8::characterCount(screen->myWebView()->pageText()), 30'000u);
    EXPECT_TRUE(textOnScreen(*window, "第1条"));
    EXPECT_FALSE(textOnScreen(*window, "第600条"));

    flickToEnd(*screen->myWebView());
    EXPECT_TRUE(textOnScreen(*window, "第599条"));
    EXPECT_TRUE(textOnScreen(*window, "第600条 用户在使用本服务时"));
    EXPECT_TRUE(textOnScreen(*window, "本协议完。"));
    EXPECT_FALSE(textOnScreen(*window, "…"));
}

TEST_F(LongTextScreensTest, APageOfInvalidBytesShowsReplacementCharactersToItsEnd) {
    // Under the answer limit: one letter and bytes that are no character.
    auto screen = openTerms("X" + std::string(400'000, '\x80'));
    const std::string replacements = "X\xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_TRUE(textOnScreen(*window, replacements));
    for (const auto& label : screen->myWebView()->shownLabels())
        EXPECT_LE(kit::utf8::characterCount(label->text()), kit::TextBlocks::kMostCharacters);

    flickToEnd(*screen->myWebView());
    EXPECT_FALSE(textOnScreen(*window, "X"));
    EXPECT_TRUE(textOnScreen(*window, "\xEF\xBF\xBD\xEF\xBF\xBD"));
    EXPECT_EQ(screen->myWebView()->contentOffset().y, screen->myWebView()->maxContentOffset().y);
}
