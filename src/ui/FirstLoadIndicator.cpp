/*
 * Spins the indicator for each request until the first answer; answered_ then blocks any later
 * start.
 */
#include "ui/FirstLoadIndicator.h"

void FirstLoadIndicator::addTo(kit::View& screen) { screen.addSubview(view_); }

void FirstLoadIndicator::requestSent() {
    if (!answered_) view_->startAnimating();
}

bool FirstLoadIndicator::answerArrived() {
    if (answered_) return false;
    answered_ = true;
    view_->stopAnimating();
    return true;
}
