#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "kit/ui/Color.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/Transform.h"

namespace kit {

class View;

// What a view shows of one animated property while it moves towards its model value.
struct AnimationRecord {
    enum class Property { Frame, Alpha, Transform, BackgroundColor, BoundsOrigin, KeyframeScale };
    Property property = Property::Frame;
    Rect fromFrame;
    double fromAlpha = 1;
    Transform fromTransform;
    Color fromColor;
    Point fromOrigin;
    std::vector<double> keyScales;
    double start = 0;
    double duration = 0;
    uint64_t runId = 0;
};

// Runs view animations on the run-loop clock. An animation is a group of property changes made
// in one View::animate call; its completion fires from a run-loop timer at the end time.
class Animator {
public:
    // True while any animation has not reached its end.
    static bool isAnimating();
    // Marks in their windows what the running animations move this frame; answers whether any
    // moves something visible in a window (a shell keeps drawing frames while so).
    static bool invalidateAnimatedViews();

    static void animate(double duration, const std::function<void()>& changes, std::function<void()> completion);
    static void keyframeScale(View& view, double duration, std::vector<double> scales,
                              std::function<void()> completion);

    // Called by View setters before a change: inside an animate() block the property's current
    // on-screen value becomes the start of a new record.
    static void willChange(View& view, AnimationRecord::Property property);

    // Eased progress from 0 to 1 of a record at the current clock time.
    static double progress(const AnimationRecord& record);

    // The end of a run (its timer calls this): its records leave their views, then the
    // completion runs if every view it animated still exists.
    static void finish(uint64_t runId);
};

}  // namespace kit
