#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The shared modal dialog: a title, a message and a row of buttons on a grey card over a dimmed
// host. Only one is shown on a host at a time: a dialog requested while another is open there is
// dropped and its completion never runs (unless `seriesAlert` is set).
class CustomDialogView : public kit::View {
public:
    static constexpr double cardWidth = 260;
    static constexpr double buttonHeight = 45;
    static constexpr int buttonTagBase = 1000;
    static constexpr double animationDuration = 0.3;

    using CompleteHandle = std::function<void(int buttonIndex)>;

    CustomDialogView(std::string title, std::string message, std::vector<std::string> buttonTitles);
    static std::shared_ptr<CustomDialogView> create(std::string title, std::string message,
                                                    std::vector<std::string> buttonTitles);

    // Shows the dialog on the application's key window. Answers false when it was dropped
    // (another dialog is open there, or there is no window): its completion will never run.
    bool showWithCompletion(CompleteHandle completion);
    bool showInView(const std::shared_ptr<kit::View>& host, CompleteHandle completion);

    // A button was pressed: the completion runs once with its index, then the dialog closes.
    void buttonAction(int index);
    void closeView();

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttonTitleList() const { return buttonTitleList_; }
    const std::shared_ptr<kit::Label>& msgLabel() const { return msgLabel_; }
    const std::shared_ptr<kit::View>& contentView() const { return contentView_; }
    void setMessageFont(kit::Font font);
    bool seriesAlert = false;
    // A button was pressed; the dialog is only fading out.
    bool isAnswered() const { return answered_; }

    // Whether `host` shows a dialog among its direct subviews.
    static bool isShownIn(const kit::View& host);

private:
    std::string title_;
    std::string message_;
    std::vector<std::string> buttonTitleList_;
    CompleteHandle dialogViewCompleteHandle_;
    bool answered_ = false;
    std::shared_ptr<kit::View> contentView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> msgLabel_;

    void buildCard();
    void layoutCard(kit::Rect hostBounds);
};
