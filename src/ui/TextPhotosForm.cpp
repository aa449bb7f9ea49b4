/*
 * Builds the text-and-photos form on a view controller's view and returns its parts for the screen
 * to wire up. The text view sits in a white panel, with the hint label inside it. The caption goes
 * under the panel, the photo slots under the caption, and the confirm button is pinned near the
 * bottom edge.
 */
#include "ui/TextPhotosForm.h"

#include "ui/StyledLabel.h"

#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

namespace {

std::shared_ptr<kit::Label> hintLabel(kit::Rect frame, const char* text) {
    return styledLabel(frame, kit::Font::system(13), kit::Color::lightGray(), text);
}

// Runs on every edit, so deleting all the text shows the hint again.
void hideHintOnceWritten(kit::Label& hint, kit::TextView& text) { hint.setHidden(!text.text().empty()); }

std::shared_ptr<kit::Button> bottomButton(const kit::Rect& screen, const char* identifier) {
    const double width = screen.width;
    // Keeps the button at 35/240 of its width. On a 320-point screen it is 280 wide and about 40.8
    // high, and its bottom edge sits 30 points above the screen's.
    const double height = (width - 40) * 35 / 240;
    auto button = kit::Button::create({20, screen.height - height - 30, width - 40, height}, "确定");
    button->setCornerRadius(5);
    button->setClipsToBounds(true);
    button->setBackgroundImage("jixubtn");
    button->setBackgroundImage("jixubtn_s", kit::Button::State::Highlighted);
    button->setTitleFont(kit::Font::bold(17));
    button->setTitleColor(kit::Color::white());
    button->setIdentifier(identifier);
    return button;
}

}  // namespace

TextPhotosForm TextPhotosForm::build(kit::ViewController& owner, const Wording& wording) {
    const kit::Rect screen = kit::Screen::main().bounds();
    const double width = screen.width;
    const auto& view = owner.view();
    TextPhotosForm form;

    auto panel = kit::View::create({10, 80, width - 20, 100});
    panel->setBackgroundColor(kit::Color::white());
    form.text = kit::TextView::create({2, 5, width - 24, 90});
    form.text->setIdentifier(wording.textIdentifier);
    form.hint = hintLabel({6, 5, 250, 20}, wording.hint);
    // The hint and the text are both held weakly, so this callback keeps neither view alive.
    form.text->onEditingChanged =
        kit::weakAction(form.hint->weakAs<kit::Label>(), &hideHintOnceWritten, form.text->weakAs<kit::TextView>());
    form.text->addSubview(form.hint);
    panel->addSubview(form.text);
    view->addSubview(panel);
    auto caption = hintLabel({10, 180, 250, 20}, wording.caption);
    view->addSubview(caption);

    // The slots start low enough for the delete marks rising over their corners to stay a point
    // clear of the caption.
    const double slotsTop = caption->frame().maxY() + PhotoSlots::markRise() + 1;
    // The owner is passed weakly, so the slots do not keep the controller alive.
    form.photoSlots = PhotoSlots::create(slotsTop, wording.photoFileStem, owner.weakAs<kit::ViewController>());
    view->addSubview(form.photoSlots);

    form.confirmButton = bottomButton(screen, wording.confirmIdentifier);
    view->addSubview(form.confirmButton);

    // A tap anywhere on the view ends editing of the text.
    view->addTapRecognizer(kit::weakAction(view->weakAs<kit::View>(), &kit::View::endEditing));
    return form;
}
