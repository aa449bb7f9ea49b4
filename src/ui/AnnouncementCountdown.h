#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/CountdownLabel.h"

#include <functional>
#include <string>

// The one binding of a countdown label to a period's announcement, for every cell that shows
// one. The label counts to the announcement itself, not whole seconds short of it, so that what
// its end starts (a reload, a refresh) finds the winner drawn.
namespace AnnouncementCountdown {

// Stops whatever `label` counted (a reused cell must not end an old record's countdown); when
// `record` is counting down, counts to its announcement and runs `ended` there. True then.
bool bind(kit::CountdownLabel& label, const kit::Json& record, std::function<void()> ended);

// An end action that posts `notification` with `object`.
std::function<void()> posting(const char* notification, std::string object);

}  // namespace AnnouncementCountdown
