/*
 * Tests kit::Occlusion. It is built from a view tree, a point-to-pixel matrix and a repainted
 * rectangle in device pixels. It tells whether opaque views drawn after a view cover every pixel
 * that view touches, and where a view's background still shows. Each case uses a 100 by 100 point
 * tree at 2 pixels per point, so point edges fall on pixel edges except at quarter points.
 */
#include "kit/render/Occlusion.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/Label.h"
#include "kit/ui/Transform.h"
#include "kit/ui/View.h"
#include "support/TestViews.h"

using kit::Color;
using kit::Rect;
using kit::View;

namespace {

using TestViews::box;

// A 100 x 100 point tree painted at 2 pixels per point, and the view whose covering is asked.
struct Tree {
    std::shared_ptr<View> root;
    std::shared_ptr<View> asked;
};

struct Case {
    const char* what;
    std::function<Tree()> build;
    bool covered;
    // Defaults to the whole 200 by 200 pixel canvas; a smaller rectangle asks only about that
    // region.
    Rect repainted = {0, 0, 200, 200};  // device pixels
};

// The root with a red view at `under`, then what `above` adds over it.
Tree underneath(Rect under, const std::function<void(View& root)>& above) {
    auto root = box({0, 0, 100, 100}, Color::white());
    auto asked = box(under, Color::rgb(252, 38, 68));
    root->addSubview(asked);
    above(*root);
    return {root, asked};
}

// Fully opaque blue with no alpha, corners or transform; the cases vary this plain cover one
// property at a time.
std::shared_ptr<View> opaque(Rect frame) { return box(frame, Color::rgb(0, 0, 255)); }

TEST(Occlusion, AViewIsLeftUnpaintedOnlyWhereOpaqueViewsDrawnAfterItFillEveryPixelItTouches) {
    const Case cases[] = {
        {"under an opaque view",
         [] {
             return underneath({10, 10, 30, 30}, [](View& r) { r.addSubview(opaque({0, 0, 50, 50})); });
         },
         true},
        {"under two opaque views that meet edge to edge",
         [] {
             return underneath({10, 10, 30, 30}, [](View& r) {
                 // The two halves meet at y = 25 points, pixel row 50, so together they cover the
                 // red span from 10 to 40 points with no gap.
                 r.addSubview(opaque({0, 0, 50, 25}));
                 r.addSubview(opaque({0, 25, 50, 25}));
             });
         },
         true},
        {"over the opaque view",
         [] {
             // The opaque view is added before the red one, so it is drawn underneath and covers
             // nothing.
             auto root = box({0, 0, 100, 100}, Color::white());
             root->addSubview(opaque({0, 0, 50, 50}));
             auto asked = box({10, 10, 30, 30}, Color::rgb(252, 38, 68));
             root->addSubview(asked);
             return Tree{root, asked};
         },
         false},
        {"under a view with a translucent background",
         [] {
             return underneath({10, 10, 30, 30}, [](View& r) {
                 r.addSubview(box({0, 0, 50, 50}, Color::rgb(0, 0, 255, 0.9)));
             });
         },
         false},
        {"under a view faded by its alpha",
         [] {
             return underneath({10, 10, 30, 30}, [](View& r) {
                 auto cover = opaque({0, 0, 50, 50});
                 cover->setAlpha(0.9);
                 r.addSubview(cover);
             });
         },
         false},
        {"under an opaque view inside a faded one",
         [] {
             return underneath({10, 10, 30, 30}, [](View& r) {
                 // The inner view is opaque, but the parent's 0.9 alpha fades everything it draws.
                 auto faded = box({0, 0, 50, 50}, Color::clear());
                 faded->setAlpha(0.9);
                 faded->addSubview(opaque({0, 0, 50, 50}));
                 r.addSubview(faded);
             });
         },
         false},
        {"under a view with rounded corners",
         [] {
             // The red view starts at the corner, where the 8-point rounding leaves pixels
             // uncovered.
             return underneath({0, 0, 30, 30}, [](View& r) {
                 auto cover = opaque({0, 0, 50, 50});
                 cover->setCornerRadius(8);
                 r.addSubview(cover);
             });
         },
         false},
        {"under a turned view",
         [] {
             return underneath({10, 10, 30, 30}, [](View& r) {
                 auto cover = opaque({0, 0, 50, 50});
                 // Any transform, even a 1.01 scale that only enlarges the cover, stops the cover
                 // from counting.
                 cover->setTransform(kit::Transform::scale(1.01));
                 r.addSubview(cover);
             });
         },
         false},
        {"under an opaque view cut short by its clipping parent",
         [] {
             return underneath({10, 10, 30, 30}, [](View& r) {
                 // The parent clips its child to 30 points wide, leaving the red view uncovered
                 // from x = 30 to 40.
                 auto parent = box({0, 0, 30, 100}, Color::clear());
                 parent->setClipsToBounds(true);
                 parent->addSubview(opaque({0, 0, 50, 50}));
                 r.addSubview(parent);
             });
         },
         false},
        // 10.25 points are 20.5 pixels: the opaque view fills pixel 21 on, the red one touches 20.
        {"sharing an edge that falls inside a pixel",
         [] {
             return underneath({10.25, 10, 20, 20}, [](View& r) { r.addSubview(opaque({10.25, 0, 50, 50})); });
         },
         false},
        {"inside by the whole pixel that edge touches",
         [] {
             // 10.5 points is pixel 21, where the cover is already whole, so the red view lies
             // inside it.
             return underneath({10.5, 10, 20, 20}, [](View& r) { r.addSubview(opaque({10.25, 0, 50, 50})); });
         },
         true},
        {"a text, which may reach past its box",
         [] {
             auto root = box({0, 0, 100, 100}, Color::white());
             // The label is drawn before the cover, but its text may reach outside its frame, so
             // the frame alone cannot prove it hidden.
             auto label = kit::Label::create({10, 10, 30, 10}, "字");
             root->addSubview(label);
             root->addSubview(opaque({0, 0, 50, 50}));
             return Tree{root, label};
         },
         false},
        {"a text in a clipping parent that is covered whole",
         [] {
             auto root = box({0, 0, 100, 100}, Color::white());
             auto parent = box({5, 5, 40, 40}, Color::clear());
             // Clipping bounds the text to the parent's 5 to 45 points, which lies wholly inside
             // the cover's 0 to 50.
             parent->setClipsToBounds(true);
             auto label = kit::Label::create({5, 5, 30, 10}, "字");
             parent->addSubview(label);
             root->addSubview(parent);
             root->addSubview(opaque({0, 0, 50, 50}));
             return Tree{root, label};
         },
         true},
        {"covered where repainted though not elsewhere",
         [] {
             // The red view reaches x = 90 points, past the cover. The repainted rectangle is only
             // the top-left 100 pixels, or 50 points, and the cover is whole there.
             return underneath({10, 10, 80, 30}, [](View& r) { r.addSubview(opaque({0, 0, 50, 50})); });
         },
         true,
         {0, 0, 100, 100}},
    };
    cairo_matrix_t twoPixelsPerPoint;
    cairo_matrix_init_scale(&twoPixelsPerPoint, 2, 2);
    for (const Case& c : cases) {
        const Tree tree = c.build();
        const kit::Occlusion occlusion(*tree.root, twoPixelsPerPoint, c.repainted);
        EXPECT_EQ(occlusion.covers(*tree.asked), c.covered) << c.what;
    }
}

TEST(Occlusion, ABackgroundPartlyUnderOpaqueViewsIsFilledOnlyWhereItShows) {
    // The red view fills the top half. Two opaque strips together cover its left half, from y = 0
    // to 50 points.
    const Tree tree = underneath({0, 0, 100, 50}, [](View& r) {
        r.addSubview(opaque({0, 0, 50, 20}));
        r.addSubview(opaque({0, 20, 50, 30}));  // with the one above, the left half
    });
    cairo_matrix_t twoPixelsPerPoint;
    cairo_matrix_init_scale(&twoPixelsPerPoint, 2, 2);
    const kit::Occlusion occlusion(*tree.root, twoPixelsPerPoint, {0, 0, 200, 200});
    ASSERT_FALSE(occlusion.covers(*tree.asked));
    const std::vector<Rect>* shows = occlusion.backgroundShowsIn(*tree.asked);
    ASSERT_TRUE(shows);
    // In device pixels, the background shows only in the right half of the red view: x from 100 to
    // 200, rows 0 to 100.
    EXPECT_EQ(*shows, (std::vector<Rect>{{100, 0, 100, 100}}));
    // The root's background shows below the red view, and in none of the pixels above.
    const std::vector<Rect>* rootShows = occlusion.backgroundShowsIn(*tree.root);
    ASSERT_TRUE(rootShows);
    EXPECT_EQ(*rootShows, (std::vector<Rect>{{0, 100, 200, 100}}));
}

}  // namespace
