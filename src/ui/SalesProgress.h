#pragma once

#include "ui/HiProgressView.h"

#include "kit/foundation/Json.h"
#include "kit/ui/Color.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

#include <memory>

// How much of a period is sold: the progress bar, and under it the shares taken ("N 参与") at the
// left and the shares left ("剩余 N") at the right, filled from a period's record.
class SalesProgress {
public:
    struct Style {
        kit::Rect bar;     // the bar's frame in the view it is added to
        kit::Rect counts;  // the row of the two counts, split in halves
        kit::Color countColor;
        // A count the record lacks shows as unknown ("???") instead of empty.
        bool marksUnknown = false;
    };

    // Adds the bar and the two counts to `parent`.
    void addTo(kit::View& parent, const Style& style);
    void show(const kit::Json& record);

    const std::shared_ptr<HiProgressView>& bar() const { return bar_; }
    const std::shared_ptr<kit::Label>& joinedLabel() const { return joinedLabel_; }
    const std::shared_ptr<kit::Label>& remainLabel() const { return remainLabel_; }

private:
    std::string countText(const kit::Json& record, std::string_view key) const;

    bool marksUnknown_ = false;
    std::shared_ptr<HiProgressView> bar_;
    std::shared_ptr<kit::Label> joinedLabel_;
    std::shared_ptr<kit::Label> remainLabel_;
};
