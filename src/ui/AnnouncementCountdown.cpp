/*
 * Binds countdown labels to announcement times and builds the end actions that post notifications.
 */
#include "ui/AnnouncementCountdown.h"

#include "ui/CommodityRecord.h"

#include "kit/foundation/NotificationCenter.h"

namespace AnnouncementCountdown {

bool bind(kit::CountdownLabel& label, const kit::Json& record, std::function<void()> ended) {
    label.reset();
    if (!CommodityRecord::isCountingDown(record)) return false;
    label.start(static_cast<double>(CommodityRecord::announceTime(record)), std::move(ended));
    return true;
}

std::function<void()> posting(const char* notification, std::string object) {
    // The object is moved into the closure, but only the notification's pointer is kept, so that
    // pointer must stay valid until the action runs, as a string literal does.
    return [notification, object = std::move(object)] {
        kit::NotificationCenter::defaultCenter().post(notification, object);
    };
}

}  // namespace AnnouncementCountdown
