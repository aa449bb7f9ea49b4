/*
 * Declares a tab button that holds its index, image names and badge. currentImage and
 * currentBackgroundImage use the selected name when the button is selected and that name is not
 * empty, otherwise the plain one. Badge and selection changes go through redrawWith; the image
 * fields do not redraw when set.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/View.h"

namespace kit {

// One item of a tab bar: images per state, background images, an optional title and badge.
class TabBarButton : public View {
public:
    TabBarButton(int index, Rect frame);

    std::string_view kind() const override { return "TabBarButton"; }

    int index() const { return index_; }
    // Plain fields with no redraw of their own; TabBarController calls setNeedsDisplay after it
    // sets the images.
    std::string title;
    std::string image;
    std::string selectedImage;
    std::string backgroundImage;
    std::string selectedBackgroundImage;
    const std::string& badgeValue() const { return badge_; }
    void setBadgeValue(std::string badge) { redrawWith(badge_, std::move(badge)); }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { redrawWith(selected_, selected); }
    // The image shown now.
    const std::string& currentImage() const { return selected_ && !selectedImage.empty() ? selectedImage : image; }
    const std::string& currentBackgroundImage() const {
        return selected_ && !selectedBackgroundImage.empty() ? selectedBackgroundImage : backgroundImage;
    }

    std::function<void(int index)> onTap;
    bool handleTap(Point local) override;

private:
    // Set at construction and passed to onTap on each tap.
    int index_;
    std::string badge_;
    bool selected_ = false;
};

}  // namespace kit
