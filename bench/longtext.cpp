// Long texts from outside, each opened and scrolled by one screen in the desktop window (SDL's
// offscreen driver) at scale 2, on the real screens: the terms page of 600 articles (about 32,000
// characters), the lucky-number popup of 3,000 numbers, and pages of 1 MiB of unbroken digits, of
// 4,100,000 bytes (under the 4 MiB answer limit) of valid text and of invalid bytes (each one U+FFFD). A step is: the
// answer arrives, the screen shows it (a frame painted and shown), it is scrolled down by its height (a frame more).
// Printed beside each time: its ratio to the terms page of one article, opened and scrolled the same way in turn with
// it ("vs_one_article"), and for the invalid bytes their ratio to the valid text, measured in turn too
// ("vs_valid_text"). The aim: each well under a second, and invalid bytes no costlier than valid text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/HttpResponse.h"
#include "kit/shell/DesktopShell.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "net/ServerHosts.h"
#include "support/FakeShop.h"
#include "ui/LuckyNumberPopup.h"
#include "ui/ProtocolViewController.h"

namespace {

constexpr double kScale = 2;

kit::HttpResponse page(std::string body) {
    kit::HttpResponse response;
    response.status = 200;
    response.contentType = "text/html";
    response.body = std::move(body);
    return response;
}

std::string termsPage(int articles) {
    std::string html = "<html><head><title>用户使用协议</title></head><body>";
    for (int n = 1; n <= articles; ++n)
        html += "<p>第" + std::to_string(n) +
                "条 用户在使用本服务时应遵守相关法律法规，不得利用本服务从事任何违法活动，本条自发布之日起生效。</p>";
    return html + "</body></html>";
}

std::string unbrokenDigits(size_t bytes) {
    std::string digits(bytes, '0');
    for (size_t i = 0; i < bytes; ++i) digits[i] = static_cast<char>('0' + i % 10);
    return digits;
}

// Words and line breaks, as a long document has them.
std::string validText(size_t bytes) {
    std::string text;
    text.reserve(bytes + 64);
    for (int n = 0; text.size() < bytes; ++n) text += n % 12 == 11 ? "paragraph ends here.\n" : "words of a text ";
    text.resize(bytes);
    return text;
}

std::string invalidBytes(size_t bytes) { return "X" + std::string(bytes - 1, '\x80'); }

// The client's window with a screen stack, painted by the desktop shell.
class Stage {
public:
    Stage() : shop_("bench-longtext", false) {
        ServerHosts::setWebHost("http://web.test");
        window_ = kit::Window::create();
        root_ = std::make_shared<kit::ViewController>();
        stack_ = kit::NavigationController::create(root_);
        stack_->setNavigationBarHidden(true);
        window_->setRootViewController(stack_);
        window_->makeKeyAndVisible();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        shell_ = std::make_unique<kit::DesktopShell>(window_, kScale);
        if (!shell_->open(error_)) return;
        shell_->presentFrame();
        popup_ = LuckyNumberPopup::create(root_->view());
    }
    ~Stage() {
        ServerHosts::setWebHost("");
        // What the pages left in the store is written before the shop's folder goes.
        kit::UserDefaults::standard().synchronize();
    }

    const std::string& error() const { return error_; }

    // Milliseconds to open the terms page answering `html` and scroll it by a screen.
    double openAndScrollPage(const std::string& html) {
        shop_.transport->route("service.html", page(html));
        const auto start = std::chrono::steady_clock::now();
        auto screen = ProtocolViewController::create();
        stack_->pushViewController(screen, false);
        kit::RunLoop::main().drain();
        shell_->presentFrame();
        const auto& view = screen->myWebView();
        view->userDrag({0, -view->frame().height});
        shell_->presentFrame();
        const double ms = since(start);
        stack_->popViewController(false);
        shell_->presentFrame();
        return ms;
    }

    // Milliseconds to open the lucky-number popup on `numbers` and scroll them by their height.
    double openAndScrollNumbers(const kit::Json& numbers) {
        shop_.transport->routeJson("USER_JACKPOT.php", numbers);
        const auto start = std::chrono::steady_clock::now();
        popup_->open({"title", "3000", "77", "10", "10002999"});
        kit::RunLoop::main().drain();
        kit::Clock::advance(1);  // the card's pop animation
        shell_->presentFrame();
        const auto& area = popup_->allNumLabel();
        area->userDrag({0, -area->frame().height});
        shell_->presentFrame();
        const double ms = since(start);
        popup_->closeButtonClick();
        kit::Clock::advance(1);
        shell_->presentFrame();
        return ms;
    }

private:
    static double since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    FakeShop shop_;
    std::shared_ptr<kit::Window> window_;
    std::shared_ptr<kit::ViewController> root_;
    std::shared_ptr<kit::NavigationController> stack_;
    std::unique_ptr<kit::DesktopShell> shell_;
    std::shared_ptr<LuckyNumberPopup> popup_;
    std::string error_;
};

// Times `open` against the one-article terms page, and against `reference` when given.
void timeAgainstBaseline(benchmark::State& state, Stage& s, const std::function<double()>& open,
                         const std::function<double()>& reference = {}) {
    if (!s.error().empty()) {
        state.SkipWithError(s.error().c_str());
        return;
    }
    const std::string oneArticle = termsPage(1);
    double total = 0, baseline = 0, referenceTotal = 0;
    for (auto _ : state) {
        const double ms = open();
        state.SetIterationTime(ms / 1000);
        total += ms;
        state.PauseTiming();
        baseline += s.openAndScrollPage(oneArticle);
        if (reference) referenceTotal += reference();
        state.ResumeTiming();
    }
    state.counters["vs_one_article"] = total / baseline;
    if (reference) state.counters["vs_valid_text"] = total / referenceTotal;
}

void termsOf600Articles(benchmark::State& state) {
    const std::string html = termsPage(600);
    Stage stage;
    timeAgainstBaseline(state, stage, [&] { return stage.openAndScrollPage(html); });
}
BENCHMARK(termsOf600Articles)->Unit(benchmark::kMillisecond)->UseManualTime();

void luckyNumbers3000(benchmark::State& state) {
    kit::Json numbers = kit::Json::array();
    for (int n = 1; n <= 3000; ++n) numbers.push_back(std::to_string(10000000 + n));
    Stage stage;
    timeAgainstBaseline(state, stage, [&] { return stage.openAndScrollNumbers(numbers); });
}
BENCHMARK(luckyNumbers3000)->Unit(benchmark::kMillisecond)->UseManualTime();

void unbrokenDigitsMiB(benchmark::State& state) {
    const std::string html = unbrokenDigits(1 << 20);
    Stage stage;
    timeAgainstBaseline(state, stage, [&] { return stage.openAndScrollPage(html); });
}
BENCHMARK(unbrokenDigitsMiB)->Unit(benchmark::kMillisecond)->UseManualTime();

void validText4MiB(benchmark::State& state) {
    const std::string html = validText(4'100'000);
    Stage stage;
    timeAgainstBaseline(state, stage, [&] { return stage.openAndScrollPage(html); });
}
BENCHMARK(validText4MiB)->Unit(benchmark::kMillisecond)->UseManualTime();

void invalidBytes4MiB(benchmark::State& state) {
    const std::string html = invalidBytes(4'100'000);
    const std::string valid = validText(4'100'000);
    Stage stage;
    timeAgainstBaseline(
        state, stage, [&] { return stage.openAndScrollPage(html); }, [&] { return stage.openAndScrollPage(valid); });
}
BENCHMARK(invalidBytes4MiB)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
