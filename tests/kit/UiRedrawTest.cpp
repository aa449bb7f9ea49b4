// What a window repaints: the rectangles of what changed, and nothing for what a person cannot see.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kit/ui/Animator.h"
#include "kit/ui/CountdownLabel.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Window.h"
#include "support/ManualClockTest.h"

using namespace kit;

namespace {

// A 200 x 300 window; a panel at (10, 20) holds a label at (5, 5) and a scroll view at (0, 100)
// whose content (a 300-point tall column) is scrolled down by 50 and holds a label at y 60.
struct Scene {
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 200, 300});
    std::shared_ptr<View> panel = View::create({10, 20, 150, 250});
    std::shared_ptr<Label> label = Label::create({5, 5, 80, 20}, "a");
    std::shared_ptr<ScrollView> scroll = ScrollView::create({0, 100, 150, 100});
    std::shared_ptr<Label> scrolled = Label::create({0, 60, 100, 20}, "b");
    std::shared_ptr<View> detached = View::create({0, 0, 10, 10});

    Scene() {
        window->addSubview(panel);
        panel->addSubview(label);
        panel->addSubview(scroll);
        scroll->addSubview(scrolled);
        scroll->setContentSize({150, 300});
        scroll->setContentOffset({0, 50});
        // Drops the marks left by building the scene, so each case sees only what its own change
        // marks.
        window->takeInvalidRects();
    }
};

TEST(Redraw, MarksOnlyTheRectangleOfWhatChanged) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::vector<Rect> marked;  // window coordinates
    };
    // Window coordinates add each ancestor's origin and subtract scroll offsets. The label at (5,
    // 5) in the panel at (10, 20) is at (15, 25), and the scrolled label at y 60 is at 20 + 100 +
    // 60 - 50 = 130.
    const Case cases[] = {
        {"a label's text", [](Scene& s) { s.label->setText("b"); }, {{15, 25, 80, 20}}},
        {"the same text again", [](Scene& s) { s.label->setText("a"); }, {}},
        {"a label inside a scrolled view", [](Scene& s) { s.scrolled->setText("c"); }, {{10, 130, 100, 20}}},
        {"a label scrolled out of sight",
         [](Scene& s) {
             // Offset 200 moves the label to 60 - 200 = -140, above the scroll view's visible 100
             // points. The scroll's own marks are taken first so only the text change is checked.
             s.scroll->setContentOffset({0, 200});
             s.window->takeInvalidRects();
             s.scrolled->setText("c");
         },
         {}},
        {"a move marks where it was and where it is",
         [](Scene& s) {
             // The label moves 200 points down, from window y 25 to 225, and both rectangles are
             // marked.
             s.label->setFrame({5, 205, 80, 20});
         },
         {{15, 25, 80, 20}, {15, 225, 80, 20}}},
        {"a view leaving its superview", [](Scene& s) { s.label->removeFromSuperview(); }, {{15, 25, 80, 20}}},
        {"hiding a view marks where it was", [](Scene& s) { s.label->setHidden(true); }, {{15, 25, 80, 20}}},
        {"under a hidden ancestor nothing shows",
         [](Scene& s) {
             // Hiding the panel marks on its own, so those marks are taken before the label
             // changes.
             s.panel->setHidden(true);
             s.window->takeInvalidRects();
             s.label->setText("b");
         },
         {}},
        {"in no window nothing shows", [](Scene& s) { s.detached->setBackgroundColor(Color::red()); }, {}},
        {"the window itself", [](Scene& s) { s.window->setBackgroundColor(Color::red()); }, {{0, 0, 200, 300}}},
    };
    for (const Case& c : cases) {
        Scene scene;
        c.change(scene);
        // A fresh Scene for each case keeps one change from leaking into the next.
        EXPECT_EQ(scene.window->takeInvalidRects(), c.marked) << c.what;
    }
}

TEST(Redraw, OverlappingMarksMergeAndManyBecomeOne) {
    Window window({0, 0, 400, 400});
    window.takeInvalidRects();
    // The first two overlap and merge into their union, 15 x 15. The third runs past the 400-point
    // window and is cut to 100 x 100.
    window.invalidate({0, 0, 10, 10});
    window.invalidate({5, 5, 10, 10});
    window.invalidate({300, 300, 200, 200});  // cut to the window
    EXPECT_EQ(window.takeInvalidRects(), (std::vector<Rect>{{0, 0, 15, 15}, {300, 300, 100, 100}}));
    // Twenty disjoint 10-point squares at x 0, 20, ... 380 must come back as at most 8 rectangles,
    // so some merge. Together they still cover 0 to 390.
    for (int i = 0; i < 20; ++i) window.invalidate({i * 20.0, 0, 10, 10});
    auto marked = window.takeInvalidRects();
    EXPECT_LE(marked.size(), 8u);
    Rect covered;
    for (const Rect& r : marked) covered = covered.united(r);
    EXPECT_EQ(covered, (Rect{0, 0, 390, 10}));
    EXPECT_FALSE(window.hasInvalidRects());
}

using RedrawTiming = ManualClockTest;

TEST_F(RedrawTiming, AnimationsMarkOnlyWhileTheyMoveSomethingShown) {
    Scene scene;
    // The label moves from panel y 5 to 55, which is window y 25 to 75. The marked path runs from
    // 25 to 95, 70 points high.
    View::animate(1, [&] { scene.label->setFrame({5, 55, 80, 20}); });
    scene.window->takeInvalidRects();
    // invalidateAnimatedViews reports whether any running animation marked something.
    ASSERT_TRUE(Animator::invalidateAnimatedViews());
    EXPECT_EQ(scene.window->takeInvalidRects(), (std::vector<Rect>{{15, 25, 80, 70}})) << "the whole path";
    Clock::advance(1.1);
    EXPECT_FALSE(Animator::invalidateAnimatedViews()) << "a finished animation moves nothing";
    scene.window->takeInvalidRects();

    // A scroll animation of a view in no window (a hidden tab's carousel) marks nothing.
    auto offscreen = ScrollView::create({0, 0, 100, 100});
    offscreen->setContentSize({300, 100});
    // An animated scroll of a view in no window has nothing to mark, before or after it ends.
    offscreen->setContentOffset({100, 0}, true);
    EXPECT_FALSE(Animator::invalidateAnimatedViews());
    Clock::advance(1);
    EXPECT_FALSE(scene.window->hasInvalidRects());
}

TEST_F(RedrawTiming, CountdownsShareOneTimerAndMarkOnlyThemselves) {
    Scene scene;
    std::vector<std::shared_ptr<CountdownLabel>> labels;
    for (int i = 0; i < 3; ++i) {
        labels.push_back(CountdownLabel::create({0, 150.0 + 30 * i, 100, 20}));
        scene.window->addSubview(labels.back());
        // The labels start at 100, 101 and 102 seconds. One shared tick marks each label's own
        // rectangle and nothing between them.
        labels.back()->startWithSeconds(100 + i);
    }
    auto unseen = CountdownLabel::create({0, 0, 100, 20});
    unseen->startWithSeconds(5);  // counts, but in no window: it does not tick
    scene.window->takeInvalidRects();
    Clock::advance(CountdownLabel::tickInterval);
    EXPECT_EQ(scene.window->takeInvalidRects(),
              (std::vector<Rect>{{0, 150, 100, 20}, {0, 180, 100, 20}, {0, 210, 100, 20}}));
    EXPECT_EQ(labels[2]->text(), CountdownLabel::format(102 - CountdownLabel::tickInterval));
    EXPECT_EQ(unseen->text(), CountdownLabel::format(5)) << "not ticking";

    for (auto& label : labels) label->removeFromSuperview();
    unseen.reset();
    // Only the end timers are left: none ticks any more.
    EXPECT_GT(RunLoop::main().secondsUntilNextTimer(), 99);
}

}  // namespace
