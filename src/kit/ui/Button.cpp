#include "kit/ui/Button.h"

#include "kit/ui/TextLayout.h"

namespace kit {

Button::Button(Rect frame) : View(frame) { look(State::Normal).titleColor = Color::white(); }

std::shared_ptr<Button> Button::create(Rect frame, std::string title) {
    auto button = std::make_shared<Button>(frame);
    if (!title.empty()) button->setTitle(std::move(title));
    return button;
}

void Button::setTitle(std::string title, State s) {
    look(s).title = std::move(title);
    setNeedsDisplay();
}

void Button::setTitleColor(Color color, State s) {
    look(s).titleColor = color;
    setNeedsDisplay();
}

void Button::setImage(std::string imageName, State s) {
    look(s).image = std::move(imageName);
    setNeedsDisplay();
}

void Button::setBackgroundImage(std::string imageName, State s) {
    look(s).backgroundImage = std::move(imageName);
    setNeedsDisplay();
}

std::string Button::title(State s) const {
    if (auto& t = look(s).title) return *t;
    return look(State::Normal).title.value_or("");
}

Color Button::titleColor(State s) const {
    if (auto& c = look(s).titleColor) return *c;
    return look(State::Normal).titleColor.value_or(Color::white());
}

std::string Button::image(State s) const {
    if (auto& i = look(s).image) return *i;
    return look(State::Normal).image.value_or("");
}

std::string Button::backgroundImage(State s) const {
    if (auto& i = look(s).backgroundImage) return *i;
    return look(State::Normal).backgroundImage.value_or("");
}

Button::State Button::state() const {
    if (!enabled_) return State::Disabled;
    if (highlighted_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

void Button::setTitleFont(Font font) {
    titleFont_ = std::move(font);
    setNeedsDisplay();
}

void Button::setTitleAlignment(TextAlignment alignment) {
    titleAlignment_ = alignment;
    setNeedsDisplay();
}

void Button::setSelected(bool selected) {
    selected_ = selected;
    setNeedsDisplay();
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    setNeedsDisplay();
}

void Button::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

bool Button::handleTap(Point local) {
    if (!enabled_) return true;  // a disabled button swallows the touch
    if (onTap) {
        auto keep = shared_from_this();
        auto action = onTap;  // the action may replace itself
        action(*this);
        return true;
    }
    View::handleTap(local);
    return true;  // a button takes the touch even without an action
}

Size Button::sizeThatFits(Size) const {
    std::string t = currentTitle();
    if (t.empty()) return frame().size();
    TextLayout::Style style;
    style.font = titleFont_;
    Size s = TextLayout(t, nullptr, style, 0).size();
    return {s.width + 8, s.height + 12};
}

}  // namespace kit
