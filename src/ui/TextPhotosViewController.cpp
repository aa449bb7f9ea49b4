/*
 * Runs the screen that posts a text with photos. buildContent lays out the form and wires the
 * button to confirmClick. confirmClick checks the input with refusal, takes the sending guard and
 * sends one signed request. answerArrived releases the guard and shows failures; on success it
 * runs accepted, then shows the answer's dialog with leftItemClick as its follow-up.
 */
#include "ui/TextPhotosViewController.h"

#include "ui/MessageDialog.h"

#include "kit/ui/Utf8.h"
#include "kit/ui/WeakAction.h"

namespace {

// Characters a text may not hold: the server reads it from the address.
constexpr const char* kForbidden = "&+'";

}  // namespace

TextPhotosViewController::TextPhotosViewController(std::string title, kit::Color background, Settings settings)
    : HeaderedViewController({.title = std::move(title), .background = background}), settings_(std::move(settings)) {}

void TextPhotosViewController::buildContent() {
    form_ = TextPhotosForm::build(*this, settings_.wording);
    form_.photoSlots->preparePicture = settings_.preparePicture;
    form_.confirmButton->onTap =
        kit::weakAction(weakAs<TextPhotosViewController>(), &TextPhotosViewController::confirmClick);
    // The guard is added after the form, so it lies above the form's views.
    sending_.addTo(view());
}

void TextPhotosViewController::leftItemClick() {
    view()->endEditing();
    HeaderedViewController::leftItemClick();
}

// Checks run in order and the first failure gives the message: empty, too long, no photo (only
// when noPhotoMessage is set), then forbidden characters.
std::optional<std::string> TextPhotosViewController::refusal() const {
    const std::string text = form_.text->text();
    if (text.empty()) return settings_.emptyTextMessage;
    // Length counts UTF-16 units, so 150 Chinese characters pass but 76 characters that need two
    // units each (152) do not.
    if (kit::utf8::utf16Length(text) > maxTextLength) return "输入的内容不得大于150个字！";
    if (settings_.noPhotoMessage && form_.photoSlots->selectIndex() == 1) return settings_.noPhotoMessage;
    if (text.find_first_of(kForbidden) != std::string::npos) return settings_.forbiddenTextMessage;
    return std::nullopt;
}

void TextPhotosViewController::confirmClick() {
    if (auto message = refusal()) return MessageDialog::show(*message);
    // While a request is out the guard is taken, so a second tap does nothing.
    if (!sending_.begin()) return;
    SignedRequest::send(*settings_.endpoint,
                        {.values = requestValues(form_.text->text()), .pictures = form_.photoSlots->uploadFileNames()},
                        kit::weakAction(weakAs<TextPhotosViewController>(), &TextPhotosViewController::answerArrived));
}

void TextPhotosViewController::answerArrived(const Answer& answer) {
    sending_.end();
    if (answer.failed()) return MessageDialog::show(settings_.failedMessage);
    // accepted runs before the dialog is shown, so a subclass sees the success even if the screen
    // is left from that dialog.
    if (MessageDialog::isSuccess(*answer.json())) accepted();
    MessageDialog::showAnswer(
        *answer.json(), std::string(settings_.failedMessage) + "！",
        kit::weakAction(weakAs<TextPhotosViewController>(), &TextPhotosViewController::leftItemClick));
}
