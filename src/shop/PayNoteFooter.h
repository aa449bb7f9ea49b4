#pragma once

#include "kit/ui/View.h"

#include <memory>
#include <string>

// The footer under a list of payment types: the server's note, as many lines as it needs.
class PayNoteFooter {
public:
    PayNoteFooter() = delete;

    static constexpr double height = 100;

    static std::shared_ptr<kit::View> create(const std::string& note, double width);
};
