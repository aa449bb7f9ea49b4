#pragma once

#include <memory>
#include <string>

#include "kit/ui/View.h"

namespace kit {

// A view that a list recycles: cells and section headers carry a reuse identifier; a list
// keeps those that scrolled away and hands them out again through its dequeue calls.
class ReusableView : public View {
public:
    ReusableView(std::string reuseIdentifier, Rect frame) : View(frame), reuseIdentifier_(std::move(reuseIdentifier)) {}

    std::string_view kind() const override { return "ReusableView"; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Called when the list hands the view out again, before the data source fills it.
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
};

}  // namespace kit
