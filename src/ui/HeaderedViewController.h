#pragma once

#include "ui/ScreenHeader.h"

#include "kit/ui/Color.h"
#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

// A screen under the red header bar. On loading it takes its background and its header (the
// title, and the back button bound to leftItemClick unless the screen is a tab's root, which has
// nowhere to go back to), then builds what lies under the header in buildContent.
class HeaderedViewController : public kit::ViewController {
public:
    struct Header {
        std::string title;
        kit::Color background;
        bool tabRoot = false;  // no back button
    };

    // Leaves the screen: pops it off its stack.
    virtual void leftItemClick();

protected:
    explicit HeaderedViewController(Header header) : headerSettings_(std::move(header)) {}

    // Builds the screen under its header; the header exists by then.
    virtual void buildContent() = 0;
    const std::shared_ptr<ScreenHeader>& header() const { return header_; }
    // Pushes `screen` onto this screen's stack, animated; nothing outside a stack.
    void push(std::shared_ptr<kit::ViewController> screen);

private:
    void viewDidLoad() final;

    const Header headerSettings_;
    std::shared_ptr<ScreenHeader> header_;
};
