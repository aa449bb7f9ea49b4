#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/ui/Font.h"
#include "kit/ui/TextStyle.h"
#include "kit/ui/View.h"

namespace kit {

// A tappable control with a title, an image and a background image per state.
class Button : public View {
public:
    enum class State { Normal, Highlighted, Selected, Disabled };

    explicit Button(Rect frame = {});
    static std::shared_ptr<Button> create(Rect frame = {}, std::string title = {});

    std::string_view kind() const override { return "Button"; }

    // Per-state looks; a state without its own value shows the normal one.
    void setTitle(std::string title, State state = State::Normal) { redrawWith(look(state).title, std::move(title)); }
    void setTitleColor(Color color, State state = State::Normal) { redrawWith(look(state).titleColor, color); }
    void setImage(std::string imageName, State state = State::Normal) {
        redrawWith(look(state).image, std::move(imageName));
    }
    void setBackgroundImage(std::string imageName, State state = State::Normal) {
        redrawWith(look(state).backgroundImage, std::move(imageName));
    }
    std::string title(State state = State::Normal) const;
    Color titleColor(State state = State::Normal) const;
    std::string image(State state = State::Normal) const;
    std::string backgroundImage(State state = State::Normal) const;
    // Whether `state` was given a look of its own for the part, rather than showing the normal one.
    bool hasOwnTitleColor(State state) const { return look(state).titleColor.has_value(); }
    bool hasOwnImage(State state) const { return look(state).image.has_value(); }
    bool hasOwnBackgroundImage(State state) const { return look(state).backgroundImage.has_value(); }

    // What the button shows now, from its current state.
    State state() const;
    std::string currentTitle() const { return title(state()); }
    Color currentTitleColor() const { return titleColor(state()); }
    std::string currentImage() const { return image(state()); }
    std::string currentBackgroundImage() const { return backgroundImage(state()); }

    // The words drawn in the button's pictures ("充值" on a red plate), for whoever reads the
    // screen as text (the automation console): a person reads them as the button's title.
    const std::string& imageText() const { return imageText_; }
    void setImageText(std::string text) { imageText_ = std::move(text); }

    const Font& titleFont() const { return titleFont_; }
    void setTitleFont(Font font) { redrawWith(titleFont_, std::move(font)); }
    TextAlignment titleAlignment() const { return titleAlignment_; }
    void setTitleAlignment(TextAlignment alignment) { redrawWith(titleAlignment_, alignment); }

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { redrawWith(selected_, selected); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { redrawWith(enabled_, enabled); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { redrawWith(highlighted_, highlighted); }

    // Runs on a tap while the button is enabled.
    std::function<void(Button&)> onTap;

    bool handleTap(Point local) override;
    Size sizeThatFits(Size available) const override;

private:
    struct Look {
        std::optional<std::string> title;
        std::optional<Color> titleColor;
        std::optional<std::string> image;
        std::optional<std::string> backgroundImage;
    };
    const Look& look(State state) const { return looks_[static_cast<size_t>(state)]; }
    Look& look(State state) { return looks_[static_cast<size_t>(state)]; }

    std::array<Look, 4> looks_;
    std::string imageText_;
    Font titleFont_ = Font::system(15);
    TextAlignment titleAlignment_ = TextAlignment::Center;
    bool selected_ = false;
    bool enabled_ = true;
    bool highlighted_ = false;
};

}  // namespace kit
