#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/ui/ContentMove.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"

namespace kit {

class Picker;
class ScrollView;

// The root of what is on screen: the root screen's view, and above it dialogs and presented
// screens. Every visible change inside marks the rectangle it touched, so that a shell redraws
// only those rectangles, and nothing while nothing changed.
class Window : public View {
public:
    explicit Window(Rect frame);
    // A window over the main screen's bounds.
    static std::shared_ptr<Window> create();

    std::string_view kind() const override { return "Window"; }

    void setRootViewController(std::shared_ptr<ViewController> controller);
    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    // Makes this the application's key window and shows the root screen (it appears).
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Marks a rectangle (window coordinates) as changed; what lies outside the window is dropped.
    void invalidate(Rect rect);
    // Everything counts as changed (a shell's first frame, a transform whose reach is not known).
    void invalidateAll() { invalidate(bounds()); }
    // Notes that what `view` shows moved, its content offset changed from `from` to `to`, before
    // what the move brings is laid out. When the pixels can follow (copyableArea), only what comes
    // into view is marked changed, rectangles marked before move with the pixels, and the move
    // is kept for a shell to copy; answers false, marking nothing, when they cannot.
    bool moveContent(const View& view, Point from, Point to);
    // The changed rectangles since the last call (a few, apart), the moves' areas among them,
    // and forgets them and the moves.
    std::vector<Rect> takeInvalidRects();
    // What a shell that copies moved pixels paints: the moves since the last call in order, to be
    // copied first, and the rectangles changed around them; forgets both.
    struct Changes {
        std::vector<ContentMove> moves;
        std::vector<Rect> rects;
    };
    Changes takeChanges();
    bool hasInvalidRects() const { return !invalid_.empty() || !moves_.empty(); }
    // How many times a rectangle has been marked changed, taken or not.
    uint64_t changeCount() const { return changes_; }

    // What a finger lifting at `point` (window coordinates) does: offered to the view under it,
    // then to its ancestors, until one uses it. Answers whether one did.
    bool sendTap(Point point);
    // What a finger put down at `start` and moved by `delta` does once lifted: the picker under
    // it spins, else the innermost scroll view under it that moves that way scrolls. Answers
    // whether one did.
    bool sendDrag(Point start, Point delta);
    // The picker a finger at `point` would spin: one under it, unless a scroll view lies between.
    std::shared_ptr<Picker> pickerAt(Point point);
    // The innermost scroll view under `point` that can move vertically (or sideways), a short
    // list with a refresh header or that always bounces included.
    std::shared_ptr<ScrollView> scrollViewAt(Point point, bool vertical);
    // Views above the root screen's view (dialogs, sheets, presented screens), bottom first.
    std::vector<std::shared_ptr<View>> overlays() const;

private:
    std::shared_ptr<ViewController> root_;
    // Adds a changed rectangle to invalid_, counted or not.
    void mark(Rect rect);

    std::vector<Rect> invalid_;
    std::vector<ContentMove> moves_;
    uint64_t changes_ = 0;
    bool visible_ = false;
};

}  // namespace kit
