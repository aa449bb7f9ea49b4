#pragma once

#include "ui/ScreenHeader.h"

#include "kit/ui/Button.h"
#include "kit/ui/Color.h"
#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

// A screen under the red header: the page in its colour, the header with the screen's title,
// whose back button calls leftItemClick (by default: end editing and go back), then the body the
// screen builds in initUI.
class HeaderScreen : public kit::ViewController {
public:
    enum class End { left, right };

    virtual void leftItemClick();

    const std::shared_ptr<ScreenHeader>& header() const { return header_; }

protected:
    HeaderScreen(std::string title, kit::Color background);

    void viewDidLoad() override;
    // Builds the body under the header.
    virtual void initUI() = 0;
    // A white bold text button at one end of the header, for an action the screen offers there.
    std::shared_ptr<kit::Button> addHeaderButton(End end, const char* title, const char* identifier);

private:
    const std::string title_;
    const kit::Color background_;
    std::shared_ptr<ScreenHeader> header_;
};
