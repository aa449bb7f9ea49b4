#pragma once

#include "net/SignedRequest.h"
#include "ui/HeaderedViewController.h"
#include "ui/PhotoSlots.h"
#include "ui/SendingGuard.h"
#include "ui/TextPhotosForm.h"

#include "kit/ui/Color.h"

#include <functional>
#include <optional>
#include <string>

// A screen that sends a text with photos in one request, under its header. The text is checked
// first: not empty, at most 150 characters (UTF-16 units), none of "&+'" (the server reads it from
// the address) and, where the screen asks for it, with at least one photo. One request at a time,
// the busy indicator over the screen meanwhile; the answer shows in a dialog whose button, after
// a success, closes the screen. The screen says what it is called and what its request carries.
class TextPhotosViewController : public HeaderedViewController {
public:
    static constexpr size_t maxTextLength = 150;

    struct Settings {
        TextPhotosForm::Wording wording;
        const Endpoint* endpoint;
        const char* emptyTextMessage;
        // Shown when no photo was added; null where photos may be left out.
        const char* noPhotoMessage;
        const char* forbiddenTextMessage;
        // The failed request's message; an unreadable answer shows it with "！".
        const char* failedMessage;
        // What each photo becomes before it is stored; null keeps it as picked.
        std::function<std::shared_ptr<kit::Picture>(const std::shared_ptr<kit::Picture>&)> preparePicture{};
    };

    // Checks the text and photos, then sends them.
    virtual void confirmClick();
    // Ends editing and leaves.
    void leftItemClick() override;

    const TextPhotosForm& form() const { return form_; }
    const SendingGuard& sending() const { return sending_; }

protected:
    TextPhotosViewController(std::string title, kit::Color background, Settings settings);

    void buildContent() override;
    // The request's values but the photos; `text` is the text as typed.
    virtual RequestValues requestValues(const std::string& text) const = 0;
    // Runs once the server has taken the post, before its dialog shows.
    virtual void accepted() {}

private:
    std::optional<std::string> refusal() const;
    void answerArrived(const Answer& answer);

    const Settings settings_;
    TextPhotosForm form_;
    SendingGuard sending_;
};
