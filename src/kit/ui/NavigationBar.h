#pragma once

#include <memory>
#include <string>

#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace kit {

// The platform's bar above a navigation stack: the top screen's title on a background image.
class NavigationBar : public View {
public:
    static constexpr double height = 64;

    // The look every bar takes when it is made (the platform's appearance settings).
    struct Appearance {
        std::string backgroundImage;
        Font titleFont = Font::bold(18);
        Color titleColor = Color::black();
    };
    static Appearance& appearance();

    explicit NavigationBar(Rect frame = {});

    std::string_view kind() const override { return "NavigationBar"; }

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::string& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::string name) { redrawWith(backgroundImage_, std::move(name)); }
    void layoutSubviews() override;

private:
    std::shared_ptr<Label> titleLabel_;
    std::string backgroundImage_;
};

}  // namespace kit
