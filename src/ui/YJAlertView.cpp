/*
 * Builds a toast: a dark rounded box sized to its wrapped text and centred on the screen. The box
 * scales in, then two main run-loop timers scale it out and remove it. The timer callbacks hold
 * the toast weakly and do nothing once it is gone. The handles are kept on the toast itself.
 */
#include "ui/YJAlertView.h"

#include "kit/foundation/RunLoop.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

#include <limits>

YJAlertView::YJAlertView() : kit::View(kit::Screen::main().bounds()) {
    // The toast covers the screen only to centre its box; touches pass through it.
    setUserInteractionEnabled(false);
}

std::shared_ptr<YJAlertView> YJAlertView::create(std::string title) {
    auto toast = std::make_shared<YJAlertView>();
    auto box = kit::View::create({0, 0, 200, 20});
    box->setBackgroundColor(kit::Color::black(0.8));
    box->setCornerRadius(5);
    toast->addSubview(box);
    // Pops in over half a second, overshooting to 1.2 before settling at 1.
    box->animateKeyframeScale(0.5, {0.1, 1.2, 0.9, 1});

    auto label = kit::Label::create({5, 8, 190, 20}, std::move(title));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setTextColor(kit::Color::white());
    label->setFont(kit::Font::bold(15));
    label->setNumberOfLines(0);
    const kit::Rect screen = kit::Screen::main().bounds();
    // Long texts wrap within the screen instead of running off it.
    const kit::Size fitted = label->sizeThatFits({screen.width - 60, std::numeric_limits<double>::infinity()});
    label->setFrame({5, 8, fitted.width, fitted.height});
    box->addSubview(label);
    // The box pads the label 5 points at each side and 8 above and below. A 100×18 label gives a
    // 110×34 box.
    const double width = fitted.width + 10;
    const double height = fitted.height + 16;
    box->setFrame({screen.midX() - width / 2, screen.midY() - height / 2, width, height});
    toast->alertView_ = box;

    // The shrink starts at hideStart; at lifetime the box is hidden, then both the box and the
    // toast are removed from their parents.
    toast->hideTimer_ =
        kit::RunLoop::main().after(hideStart, kit::weakAction(toast, [](YJAlertView& self) {
                                       self.alertView_->animateKeyframeScale(0.5, {1, 1.2, 1, 0.8, 0.6, 0.4, 0.1});
                                   }));
    toast->removeTimer_ = kit::RunLoop::main().after(lifetime, kit::weakAction(toast, [](YJAlertView& self) {
                                                         self.alertView_->setHidden(true);
                                                         self.alertView_->removeFromSuperview();
                                                         self.removeFromSuperview();
                                                     }));
    return toast;
}
