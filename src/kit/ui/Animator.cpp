/*
 * Tracks timed view animations as runs keyed by a growing id. animate() opens a run, and while its
 * change block executes, View setters call willChange to store each property's on-screen start
 * value on the view; keyframeScale builds a run with one scale record directly. Each run's
 * run-loop timer calls finish at the end time, which clears the area the view moved over, drops
 * that run's records and calls the completion if every animated view still exists.
 * invalidateAnimatedViews marks moving areas dirty each frame.
 */
#include "kit/ui/Animator.h"

#include <algorithm>
#include <map>
#include <memory>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/View.h"

namespace kit {
namespace {

// One animate or keyframeScale call; views are held weakly so a run never keeps a view alive.
struct AnimationRun {
    uint64_t id = 0;
    double duration = 0;
    std::vector<std::weak_ptr<View>> views;
    std::function<void()> completion;
    TimerHandle timer;
};

// Runs waiting for their end time, by id. A run is kept here (not by its views) so that its
// completion can tell whether a view it animated has gone.
std::map<uint64_t, std::shared_ptr<AnimationRun>>& runs() {
    static std::map<uint64_t, std::shared_ptr<AnimationRun>> all;
    return all;
}

// Set only while an animate() change block runs; a nested block restores the outer run when it
// ends.
AnimationRun* recordingRun = nullptr;
uint64_t lastRunId = 0;

// Everything a view's running animations may show it over, in its superview's coordinates.
Rect animatedArea(const View& view, const std::vector<std::shared_ptr<AnimationRecord>>& records) {
    // Union of where the view shows now with each record's start and end rectangles; a frame
    // moving from x = 0 to x = 100 covers both positions plus the current one.
    Rect frame = view.frame();
    Transform transform = view.transform();
    Rect area = view.presentationTransform().appliedToFrame(view.presentationFrame());
    for (const auto& record : records) {
        switch (record->property) {
            case AnimationRecord::Property::Frame:
                area = area.united(transform.appliedToFrame(record->fromFrame)).united(transform.appliedToFrame(frame));
                break;
            case AnimationRecord::Property::Transform:
                area = area.united(record->fromTransform.appliedToFrame(frame)).united(transform.appliedToFrame(frame));
                break;
            case AnimationRecord::Property::KeyframeScale:
                for (double scale : record->keyScales)
                    area = area.united(Transform::scale(scale).concat(transform).appliedToFrame(frame));
                break;
            default:
                area = area.united(transform.appliedToFrame(frame));
                break;
        }
    }
    return area;
}

}  // namespace

void Animator::finish(uint64_t id) {
    auto found = runs().find(id);
    if (found == runs().end()) return;
    // The run is taken out of the map before any view is touched or the completion runs, so a
    // completion that starts new animations or a repeated finish for this id finds it already
    // gone.
    std::shared_ptr<AnimationRun> run = found->second;
    runs().erase(found);
    bool allAlive = true;
    for (auto& weak : run->views) {
        auto view = weak.lock();
        if (!view) {
            // A view that has gone is skipped, and its loss keeps the completion from running.
            allAlive = false;
            continue;
        }
        auto& records = view->animations_;
        // The last frame shows the view where it stays; the area it moved over is cleared.
        view->invalidateInSuperview(animatedArea(*view, records));
        // Only this run's records are removed; records from other runs on the same view keep
        // animating.
        records.erase(std::remove_if(records.begin(), records.end(), [id](const auto& r) { return r->runId == id; }),
                      records.end());
        view->setNeedsDisplay();
    }
    if (allAlive && run->completion) run->completion();
}

namespace {

std::shared_ptr<AnimationRun> startRun(double duration, std::function<void()> completion) {
    auto run = std::make_shared<AnimationRun>();
    // Ids start at 1 and only grow, so a timer for a run already finished finds nothing in finish.
    run->id = ++lastRunId;
    // Negative durations count as 0, and willChange records nothing for a zero-length run.
    run->duration = std::max(0.0, duration);
    run->completion = std::move(completion);
    uint64_t id = run->id;
    run->timer = RunLoop::main().after(run->duration, [id] { Animator::finish(id); });
    runs()[id] = run;
    return run;
}

void addView(AnimationRun& run, View& view) {
    // A view already in the run is not added twice, so finish invalidates it once per run.
    for (auto& weak : run.views)
        if (weak.lock().get() == &view) return;
    run.views.push_back(view.weak_from_this());
}

}  // namespace

bool Animator::isAnimating() { return !runs().empty(); }

bool Animator::invalidateAnimatedViews() {
    bool moving = false;
    for (auto& [id, run] : runs()) {
        for (auto& weak : run->views) {
            auto view = weak.lock();
            // Views that have gone or carry no records are skipped.
            if (!view || view->animations_.empty()) continue;
            // The call comes before the ||, so every view is invalidated even after one has
            // reported movement.
            moving = view->invalidateInSuperview(animatedArea(*view, view->animations_)) || moving;
        }
    }
    return moving;
}

void Animator::animate(double duration, const std::function<void()>& changes, std::function<void()> completion) {
    auto run = startRun(duration, std::move(completion));
    // The outer run is saved so an animate call nested in a change block records into its own run
    // and then hands back.
    AnimationRun* outer = recordingRun;
    recordingRun = run.get();
    if (changes) changes();
    recordingRun = outer;
}

void Animator::keyframeScale(View& view, double duration, std::vector<double> scales,
                             std::function<void()> completion) {
    auto run = startRun(duration, std::move(completion));
    addView(*run, view);
    auto record = std::make_shared<AnimationRecord>();
    record->property = AnimationRecord::Property::KeyframeScale;
    record->keyScales = std::move(scales);
    record->start = Clock::now();
    record->duration = run->duration;
    record->runId = run->id;
    auto& records = view.animations_;
    // A new keyframe scale replaces any earlier one on the view, whichever run it came from; the
    // old run still reaches finish and its completion at its own end time.
    std::erase_if(records, [](const auto& r) { return r->property == AnimationRecord::Property::KeyframeScale; });
    records.push_back(std::move(record));
    view.setNeedsDisplay();
}

void Animator::willChange(View& view, AnimationRecord::Property property) {
    // Outside an animate block, or with zero duration, nothing is recorded.
    if (!recordingRun || recordingRun->duration <= 0) return;
    if (view.weak_from_this().expired()) return;  // not owned by a shared pointer: nothing to track
    auto record = std::make_shared<AnimationRecord>();
    record->property = property;
    record->fromFrame = view.presentationFrame();
    record->fromAlpha = view.presentationAlpha();
    record->fromTransform = view.presentationTransform();
    record->fromColor = view.presentationBackgroundColor();
    record->fromOrigin = view.presentationBoundsOrigin();
    record->start = Clock::now();
    record->duration = recordingRun->duration;
    record->runId = recordingRun->id;
    auto& records = view.animations_;
    // One record per property: the new start is the current presentation value, so an interrupted
    // animation carries on from where it is shown.
    std::erase_if(records, [property](const auto& r) { return r->property == property; });
    records.push_back(std::move(record));
    addView(*recordingRun, view);
}

double Animator::progress(const AnimationRecord& record) {
    if (record.duration <= 0) return 1;
    double t = std::clamp((Clock::now() - record.start) / record.duration, 0.0, 1.0);
    // Smoothstep: t = 0.5 gives 0.25 × 2 = 0.5, and t = 0.25 gives 0.0625 × 2.5 = 0.15625.
    return t * t * (3 - 2 * t);  // ease in and out
}

}  // namespace kit
