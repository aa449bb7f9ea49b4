#include "kit/render/ContentPainter.h"

#include <algorithm>

#include "kit/render/IndicatorPainter.h"
#include "kit/render/PicturePainter.h"
#include "kit/render/PictureStore.h"
#include "kit/render/Shapes.h"
#include "kit/render/TextPainter.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/Picker.h"
#include "kit/ui/TabBarButton.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/TextView.h"

namespace kit {
namespace {

const Color kPlaceholderColor = Color::rgb(199, 199, 205);
const Color kCaretColor = Color::rgb(0, 122, 255);
// How much of a disabled button's picture or title shows, so that it reads as not tappable.
constexpr double kDisabledAlpha = 0.4;

// A downloaded picture once it has arrived, else a picture file, else the named resource (the
// placeholder while an address loads).
void paintImageView(cairo_t* cr, const ImageView& view, Rect box, bool waitForPictures) {
    if (view.imageData() && PicturePainter::drawBytes(cr, view.imageData(), box, view.contentMode(), waitForPictures))
        return;
    if (!view.imageFile().empty()) {
        auto file = PictureStore::shared().file(view.imageFile());
        if (file && PicturePainter::drawBytes(cr, file, box, view.contentMode(), true)) return;
    }
    PicturePainter::drawNamed(cr, view.imageName(), box, view.contentMode());
}

void paintLabel(cairo_t* cr, const Label& label, Rect box) {
    if (label.text().empty() || label.textColor().a <= 0) return;
    TextPainter::paint(cr, label.layoutFor(box.size()), box);
}

// The alpha a part of `button` is drawn at: a disabled button dims each part it has no disabled
// look of its own for, as the platform adjusts the normal look; one set for it is drawn as set.
double partAlpha(const Button& button, bool hasOwnDisabledLook) {
    return button.isEnabled() || hasOwnDisabledLook ? 1 : kDisabledAlpha;
}

// The background picture fills the button; its image and title sit side by side in the middle.
void paintButton(cairo_t* cr, const Button& button, Rect box) {
    using State = Button::State;
    PicturePainter::drawNamed(cr, button.currentBackgroundImage(), box, ImageView::ContentMode::ScaleToFill,
                              partAlpha(button, button.hasOwnBackgroundImage(State::Disabled)));
    std::string imageName = button.currentImage();
    std::shared_ptr<Picture> image = imageName.empty() ? nullptr : PictureStore::shared().named(imageName);
    Size imageSize = image ? image->size() : Size{};
    imageSize = {std::min(imageSize.width, box.width), std::min(imageSize.height, box.height)};
    std::string title = button.currentTitle();
    if (!imageName.empty() && !image) {
        Shapes::missingPicture(cr, box, imageName);
        return;
    }
    TextLayout::Style style;
    style.font = button.titleFont();
    style.color = button.currentTitleColor();
    style.color.a *= partAlpha(button, button.hasOwnTitleColor(State::Disabled));
    style.alignment = TextAlignment::Left;
    double titleWidth =
        title.empty() ? 0 : std::min(TextLayout(title, nullptr, style, 0).size().width, box.width - imageSize.width);
    double left = box.x + (box.width - imageSize.width - titleWidth) / 2;
    if (button.titleAlignment() == TextAlignment::Left) left = box.x;
    if (button.titleAlignment() == TextAlignment::Right) left = box.maxX() - imageSize.width - titleWidth;
    if (image)
        PicturePainter::draw(cr, *image,
                             {left, box.y + (box.height - imageSize.height) / 2, imageSize.width, imageSize.height},
                             partAlpha(button, button.hasOwnImage(State::Disabled)));
    if (!title.empty())
        TextPainter::paint(cr, title, nullptr, style, {left + imageSize.width, box.y, titleWidth + 1, box.height});
}

// The text (or the placeholder) of an input in `textBox`, clipped to the input's `box`, with the
// caret after it while the input is being edited.
void paintInputText(cairo_t* cr, const TextInput& input, const std::string& shown, const TextLayout::Style& style,
                    Rect box, Rect textBox) {
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    Rect caret = TextPainter::paint(cr, input.text().empty() ? std::string() : shown, nullptr, style, textBox);
    if (input.text().empty() && !shown.empty()) TextPainter::paint(cr, shown, nullptr, style, textBox);
    if (input.isFirstResponder()) Shapes::fill(cr, caret, 0, kCaretColor);
    cairo_restore(cr);
}

// A field keeps its text on one line: one wider than the field shows its end, where the caret is,
// as a field scrolls while typing.
void paintTextField(cairo_t* cr, const TextInput& field, Rect box) {
    TextLayout::Style style;
    style.font = field.font();
    style.alignment = field.textAlignment();
    style.color = field.text().empty() ? kPlaceholderColor : field.textColor();
    // A text too long to lay out whole keeps its end, where the caret is.
    style.lineBreak = field.text().empty() ? LineBreakMode::Clip : LineBreakMode::TruncateHead;
    const std::string shown = field.displayText();
    Rect textBox = box;
    if (!field.text().empty()) {
        const double natural = TextLayout(shown, nullptr, style, 0).size().width;
        if (natural > textBox.width) textBox = {textBox.maxX() - natural, textBox.y, natural, textBox.height};
    }
    paintInputText(cr, field, shown, style, box, textBox);
}

// A text view lays its whole text out from the top of its content and shows the part its offset
// scrolls to.
void paintTextView(cairo_t* cr, const TextView& view, Rect box) {
    TextLayout::Style style = view.textStyle();
    if (view.text().empty()) style.color = kPlaceholderColor;
    const std::string shown = view.displayText();
    const Point offset = view.presentationBoundsOrigin();
    const double height = TextLayout(shown.empty() ? " " : shown, nullptr, style, view.textWidth()).size().height;
    const Rect textBox{box.x + TextView::textInset - offset.x, box.y + TextView::textInset - offset.y, view.textWidth(),
                       height};
    paintInputText(cr, view, shown, style, box, textBox);
}

}  // namespace

void ContentPainter::paint(cairo_t* cr, const View& view, Rect box, bool waitForPictures) {
    if (auto* label = dynamic_cast<const Label*>(&view))
        paintLabel(cr, *label, box);
    else if (auto* image = dynamic_cast<const ImageView*>(&view))
        paintImageView(cr, *image, box, waitForPictures);
    else if (auto* button = dynamic_cast<const Button*>(&view))
        paintButton(cr, *button, box);
    else if (auto* textView = dynamic_cast<const TextView*>(&view))
        paintTextView(cr, *textView, box);
    else if (auto* field = dynamic_cast<const TextInput*>(&view))
        paintTextField(cr, *field, box);
    else if (auto* item = dynamic_cast<const TabBarButton*>(&view))
        IndicatorPainter::paintTabItem(cr, *item, box);
    else if (auto* dots = dynamic_cast<const PageControl*>(&view))
        IndicatorPainter::paintPageDots(cr, *dots, box);
    else if (auto* bar = dynamic_cast<const NavigationBar*>(&view))
        PicturePainter::drawNamed(cr, bar->backgroundImage(), box, ImageView::ContentMode::ScaleToFill);
    else if (auto* spinner = dynamic_cast<const ActivityIndicator*>(&view))
        IndicatorPainter::paintSpinner(cr, *spinner, box);
    else if (auto* picker = dynamic_cast<const Picker*>(&view))
        IndicatorPainter::paintPicker(cr, *picker, box);
    else if (auto* cell = dynamic_cast<const TableViewCell*>(&view))
        IndicatorPainter::paintAccessory(cr, *cell, box);
}

bool ContentPainter::staysInBox(const View& view) {
    // A text input clips its text to its box; a bar's picture fills it.
    if (dynamic_cast<const TextInput*>(&view) || dynamic_cast<const NavigationBar*>(&view)) return true;
    if (auto* cell = dynamic_cast<const TableViewCell*>(&view))
        return cell->accessory() == TableViewCell::Accessory::None;
    return !dynamic_cast<const Label*>(&view) && !dynamic_cast<const ImageView*>(&view) &&
           !dynamic_cast<const Button*>(&view) && !dynamic_cast<const TabBarButton*>(&view) &&
           !dynamic_cast<const PageControl*>(&view) && !dynamic_cast<const ActivityIndicator*>(&view) &&
           !dynamic_cast<const Picker*>(&view);
}

}  // namespace kit
