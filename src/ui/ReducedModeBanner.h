#pragma once

#include "kit/services/AdsBanner.h"
#include "kit/ui/ViewController.h"

#include <memory>

// The ads banner that screens show across their bottom in reduced mode. Every such screen
// shows the same ad unit.
class ReducedModeBanner {
public:
    ReducedModeBanner() = delete;

    static constexpr const char* adUnitID = "3915620847106639/5204719368";
    static constexpr double height = 50;

    // Adds the banner across the bottom of `screen`'s view, owned by that screen, and asks it
    // for its first ad.
    static std::shared_ptr<kit::AdsBanner> addTo(const std::shared_ptr<kit::ViewController>& screen);
};
