#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/DialogView.h"

namespace kit {

// The platform's alert: a centred card; two buttons sit side by side, other counts stack.
class AlertView : public DialogView {
public:
    AlertView(std::string title, std::string message, std::vector<std::string> buttonTitles);
    static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                             std::vector<std::string> buttonTitles);

    std::string_view kind() const override { return "AlertView"; }

protected:
    void layoutCard(double hostWidth, double hostHeight) override;
};

}  // namespace kit
