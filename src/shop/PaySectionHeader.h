#pragma once

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

#include <functional>
#include <memory>

// A section header of the payment list that folds its section's rows away: the title on the
// left, an amount on the right, and an arrow pointing down while the rows show and to the right
// while they are folded. A tap folds or unfolds, then runs onToggle.
class PaySectionHeader : public kit::View {
public:
    static constexpr double height = 45;

    explicit PaySectionHeader(double width);
    static std::shared_ptr<PaySectionHeader> create(double width, const char* title, double titleWidth);

    void toggle();
    bool isFolded() const { return folded_; }
    const std::shared_ptr<kit::Label>& amountLabel() const { return amountLabel_; }

    std::function<void()> onToggle;

private:
    std::shared_ptr<kit::Label> amountLabel_;
    std::shared_ptr<kit::ImageView> arrow_;
    bool folded_ = false;
};
