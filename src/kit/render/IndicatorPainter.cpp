/*
 * Draws small controls straight onto a cairo context, each painter reading its control's state and
 * placing shapes and text inside the box it is given. Text goes through TextLayout styles and
 * TextPainter, pictures through PicturePainter, rounded fills and colours through Shapes. The
 * painters share only constants and paintBadge and keep no state between calls; those that change
 * line style or clip wrap the work in cairo_save and cairo_restore, so the caller's context comes
 * back unchanged.
 */
#include "kit/render/IndicatorPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <pango/pangocairo.h>

#include "kit/render/PicturePainter.h"
#include "kit/render/Shapes.h"
#include "kit/render/TextPainter.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/Picker.h"
#include "kit/ui/TabBarButton.h"
#include "kit/ui/TableViewCell.h"

namespace kit {
namespace {

const Color kBadgeRed = Color::rgb(255, 59, 48);
const Color kTabTitleGrey = Color::rgb(146, 146, 146);
// Dots 7 wide with 9 between their edges put their centres 16 apart.
constexpr double kDotSize = 7;
constexpr double kDotGap = 9;

void paintBadge(cairo_t* cr, const std::string& badge, Rect box) {
    TextLayout::Style style;
    style.font = Font::system(13);
    style.color = Color::white();
    style.alignment = TextAlignment::Center;
    double textWidth = TextLayout(badge, nullptr, style, 0).size().width;
    // The pill is never narrower than it is tall, so text 8 wide gives max(18, 18), a circle; text
    // 25 wide gives 35.
    double height = 18, width = std::max(height, textWidth + 10);
    // Over the top-right of the item's picture, as the platform places it.
    Rect badgeBox{std::min(box.midX() + 8, box.maxX() - width), 2, width, height};
    // A radius of half the height makes round ends.
    Shapes::fill(cr, badgeBox, height / 2, kBadgeRed);
    TextPainter::paint(cr, badge, nullptr, style, badgeBox);
}

}  // namespace

void IndicatorPainter::paintTabItem(cairo_t* cr, const TabBarButton& item, Rect box) {
    PicturePainter::drawNamed(cr, item.currentBackgroundImage(), box, ImageView::ContentMode::ScaleToFill);
    // With a title, the bottom 14 points are kept for it; without one, the picture uses the whole
    // box.
    Rect imageBox = item.title.empty() ? box : Rect{box.x, box.y, box.width, box.height - 14};
    PicturePainter::drawNamed(cr, item.currentImage(), imageBox, ImageView::ContentMode::AspectFit);
    if (!item.title.empty()) {
        TextLayout::Style style;
        style.font = Font::system(10);
        style.color = kTabTitleGrey;
        style.alignment = TextAlignment::Center;
        // The title row is 12 high and starts 14 above the bottom, leaving 2 below it.
        TextPainter::paint(cr, item.title, nullptr, style, {box.x, box.maxY() - 14, box.width, 12});
    }
    // Drawn last, so the badge lies over the picture and the title.
    if (!item.badgeValue().empty()) paintBadge(cr, item.badgeValue(), box);
}

void IndicatorPainter::paintPageDots(cairo_t* cr, const PageControl& dots, Rect box) {
    int pages = dots.numberOfPages();
    if (pages <= 0 || (pages == 1 && dots.hidesForSinglePage())) return;
    // Three pages: 3×7 + 2×9 = 39, so the first dot starts 19.5 left of the centre.
    double rowWidth = pages * kDotSize + (pages - 1) * kDotGap;
    double x = box.midX() - rowWidth / 2, y = box.midY() - kDotSize / 2;
    for (int page = 0; page < pages; ++page, x += kDotSize + kDotGap) {
        // A currentPage matching no index leaves every dot in pageIndicatorColor.
        Color color = page == dots.currentPage() ? dots.currentPageIndicatorColor() : dots.pageIndicatorColor();
        Shapes::fill(cr, {x, y, kDotSize, kDotSize}, kDotSize / 2, color);
    }
}

void IndicatorPainter::paintSpinner(cairo_t* cr, const ActivityIndicator& spinner, Rect box) {
    double radius = std::min(box.width, box.height) / 2;
    if (radius <= 0) return;
    Color color = spinner.color();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A fifth of the radius, at least 1.5: radius 10 gives 2, radius 5 gives 1.5.
    cairo_set_line_width(cr, std::max(radius / 5, 1.5));
    for (int spoke = 0; spoke < 12; ++spoke) {
        // Twelve spokes 30 degrees apart, starting to the right.
        double angle = spoke * std::numbers::pi / 6;
        double c = std::cos(angle), s = std::sin(angle);
        // Each spoke runs from half to nine tenths of the radius.
        cairo_move_to(cr, box.midX() + c * radius * 0.5, box.midY() + s * radius * 0.5);
        cairo_line_to(cr, box.midX() + c * radius * 0.9, box.midY() + s * radius * 0.9);
        // Alpha rises from a quarter at spoke 0 to full at spoke 11, scaled by the colour's own
        // alpha.
        Shapes::setColor(cr, color.withAlpha(color.a * (0.25 + 0.75 * spoke / 11.0)));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Each column shows its selected row in the middle between two rules, its neighbours fading
// above and below, where the picker says they are.
void IndicatorPainter::paintPicker(cairo_t* cr, const Picker& picker, Rect box) {
    int columns = picker.numberOfColumns();
    if (columns <= 0) return;
    cairo_save(cr);
    // The clip keeps rows that reach past the box inside it.
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    // The top of the selected row's band, centred vertically in the box.
    double middle = box.midY() - Picker::rowHeight / 2;
    Color rule = Color::black(0.15);
    Shapes::fill(cr, {box.x, middle, box.width, 0.5}, 0, rule);
    Shapes::fill(cr, {box.x, middle + Picker::rowHeight, box.width, 0.5}, 0, rule);
    // Rows drawn on each side of the selected one: a half-height of 2.5 rows truncates to 2, plus
    // 1 gives 3.
    int reach = static_cast<int>(box.height / 2 / Picker::rowHeight) + 1;
    for (int column = 0; column < columns; ++column) {
        const auto& rows = picker.rows(column);
        int selected = picker.selectedRow(column);
        for (int offset = -reach; offset <= reach; ++offset) {
            int row = selected + offset;
            // A column with no selected row (negative) draws nothing; rows past either end of the
            // list are skipped.
            if (selected < 0 || row < 0 || row >= static_cast<int>(rows.size())) continue;
            TextLayout::Style style;
            style.font = Font::system(offset == 0 ? 18 : 15);
            // Neighbours fade by 0.12 a step from 0.5, down to 0.15: offsets 1, 2 and 3 give 0.38,
            // 0.26 and 0.15.
            style.color = Color::black(offset == 0 ? 1.0 : std::max(0.15, 0.5 - 0.12 * std::abs(offset)));
            style.alignment = TextAlignment::Center;
            // rowFrame is taken relative to the box; the text is inset 4 points on each side.
            Rect place = picker.rowFrame(row, column);
            TextPainter::paint(cr, rows[row], nullptr, style,
                               {box.x + place.x + 4, box.y + place.y, place.width - 8, place.height});
        }
    }
    cairo_restore(cr);
}

void IndicatorPainter::paintAccessory(cairo_t* cr, const TableViewCell& cell, Rect box) {
    // Both marks are placed around a point 15 in from the right edge, at mid height.
    const double x = box.maxX() - 15, y = box.midY();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2);
    switch (cell.accessory()) {
        case TableViewCell::Accessory::DisclosureIndicator:
            Shapes::setColor(cr, Color::rgb(199, 199, 204));
            cairo_move_to(cr, x - 4, y - 7);
            cairo_line_to(cr, x + 3, y);
            cairo_line_to(cr, x - 4, y + 7);
            break;
        case TableViewCell::Accessory::Checkmark:
            Shapes::setColor(cr, Color::rgb(0, 122, 255));
            cairo_move_to(cr, x - 7, y);
            cairo_line_to(cr, x - 2, y + 5);
            cairo_line_to(cr, x + 6, y - 6);
            break;
        // No path is built, so the stroke below draws nothing.
        case TableViewCell::Accessory::None:
            break;
    }
    // Strokes whichever path the switch built.
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace kit
