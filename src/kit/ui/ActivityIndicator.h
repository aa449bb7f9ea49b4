/*
 * Declares the busy indicator view: a style picks its size and colour, and starting or stopping
 * flips an animating flag that decides whether the view is shown.
 */
#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {

// The spinning busy indicator. Hidden while stopped unless told otherwise.
class ActivityIndicator : public View {
public:
    enum class Style { White, WhiteLarge, Gray };

    // Starts hidden, which matches the stopped state with hidesWhenStopped on.
    explicit ActivityIndicator(Rect frame = {});
    static std::shared_ptr<ActivityIndicator> create(Style style = Style::WhiteLarge);

    std::string_view kind() const override { return "ActivityIndicator"; }

    Style style() const { return style_; }
    void setStyle(Style style);
    Color color() const { return color_; }
    // Overrides the style's colour only until the next setStyle, which replaces it with that
    // style's own colour.
    void setColor(Color color) { redrawWith(color_, color); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

private:
    Style style_ = Style::WhiteLarge;
    Color color_ = Color::white();
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace kit
