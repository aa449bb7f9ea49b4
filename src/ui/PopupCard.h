#pragma once

#include "kit/ui/Geometry.h"
#include "kit/ui/View.h"

#include <memory>

// A white card that pops up in the middle of a dimmed screen: a strip for its title at the top
// and a "确定" button along its bottom that closes it, each set off by a thin rule. It is built
// hidden on top of a screen's view; the owner fills the card between the two rules.
class PopupCard : public std::enable_shared_from_this<PopupCard> {
public:
    static constexpr double titleHeight = 40;
    static constexpr double buttonStripHeight = 50;

    static std::shared_ptr<PopupCard> create(const std::shared_ptr<kit::View>& rootView, kit::Size size);

    // Shows the backdrop and the card with its pop.
    void open();
    void close();
    bool isOpen() const { return !backdrop_->isHidden(); }

    const std::shared_ptr<kit::View>& backdrop() const { return backdrop_; }
    const std::shared_ptr<kit::View>& card() const { return card_; }

private:
    void build(const std::shared_ptr<kit::View>& rootView, kit::Size size);

    std::shared_ptr<kit::View> backdrop_;
    std::shared_ptr<kit::View> card_;
};
