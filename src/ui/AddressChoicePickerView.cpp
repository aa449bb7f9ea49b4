/*
 * Builds and runs the region picker overlay. create() loads the bundled region list into an
 * AreaColumns, builds the dimmed backdrop and its bottom panel, presets the columns and fills the
 * picker from them. Every picker change goes into the AreaColumns first, and the picker is then
 * refilled from it. show() attaches the overlay and raises the panel to panelHeight; hide() fades
 * the overlay, collapses the panel and removes the view.
 */
#include "ui/AddressChoicePickerView.h"

#include "kit/foundation/Paths.h"
#include "kit/foundation/Plist.h"
#include "kit/ui/Application.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "kit/ui/Window.h"
#include "ui/Style.h"

AddressChoicePickerView::AddressChoicePickerView(kit::Json regions)
    : kit::View(kit::Screen::main().bounds()), columns_(std::move(regions)) {}

kit::Json AddressChoicePickerView::regionList() {
    auto list = kit::Plist::read(kit::Paths::resourcesDirectory() / "AreaPlist.plist");
    return list ? *list : kit::Json();
}

std::shared_ptr<AddressChoicePickerView> AddressChoicePickerView::create(const std::vector<std::string>& selection) {
    auto picker = std::make_shared<AddressChoicePickerView>(regionList());
    picker->build();
    // Presetting changes only the columns; reloadColumns() then copies their lists and selected
    // rows into the picker, which build() must already have created.
    picker->columns_.preset(selection);
    picker->reloadColumns();
    return picker;
}

void AddressChoicePickerView::build() {
    setBackgroundColor(kit::Color::black(0.4));
    const kit::Rect screen = kit::Screen::main().bounds();
    // The panel starts at zero height on the screen's bottom edge, and show() animates it up, so
    // build() has to run before show().
    contentView_ = kit::View::create({0, screen.height, screen.width, 0});
    contentView_->setBackgroundColor(kit::Color::white());
    contentView_->setClipsToBounds(true);
    addSubview(contentView_);

    const auto weakSelf = weakAs<AddressChoicePickerView>();
    auto cancel = kit::Button::create({10, 5, 60, 34}, "取消");
    cancel->setTitleColor(kit::Color::gray());
    cancel->onTap = kit::weakAction(weakSelf, &AddressChoicePickerView::dissmissBtnPress);
    contentView_->addSubview(cancel);
    auto confirm = kit::Button::create({screen.width - 70, 5, 60, 34}, "确定");
    confirm->setTitleColor(Palette::headerRed());
    confirm->onTap = kit::weakAction(weakSelf, &AddressChoicePickerView::finishBtnPress);
    contentView_->addSubview(confirm);

    pickView_ = kit::Picker::create({0, 44, screen.width, panelHeight - 44});
    // Turning a column restarts the columns below it, so all four lists are refilled, not only the
    // one that moved.
    pickView_->onChange = kit::weakAction(weakSelf, [](AddressChoicePickerView& self, int column, int row) {
        self.columns_.select(column, row);
        self.reloadColumns();
    });
    contentView_->addSubview(pickView_);
}

// The picker shows the columns' lists with the rows they chose.
void AddressChoicePickerView::reloadColumns() {
    // One list per column, left empty when a column has no rows, so each column index given to
    // selectRow matches a list.
    std::vector<std::vector<std::string>> lists(AreaColumns::columnCount);
    for (int column = 0; column < AreaColumns::columnCount; ++column) {
        for (int row = 0; row < columns_.rowCount(column); ++row)
            lists[static_cast<size_t>(column)].push_back(columns_.title(column, row));
    }
    pickView_->setColumns(std::move(lists));
    for (int column = 0; column < AreaColumns::columnCount; ++column)
        pickView_->selectRow(columns_.selectedRow(column), column);
}

void AddressChoicePickerView::setPanelHeight(double height) {
    const kit::Rect screen = kit::Screen::main().bounds();
    contentView_->setFrame({0, screen.height - height, screen.width, height});
}

void AddressChoicePickerView::show() {
    auto window = kit::Application::shared().keyWindow();
    if (!window) return;
    // A window with no subviews hosts the overlay itself; otherwise its first subview does.
    auto host = window->subviews().empty() ? std::static_pointer_cast<kit::View>(window) : window->subviews().front();
    host->addSubview(shared_from_this());
    kit::View::animate(animationDuration, kit::weakAction(weakAs<AddressChoicePickerView>(),
                                                          &AddressChoicePickerView::setPanelHeight, panelHeight));
}

void AddressChoicePickerView::hide() {
    const auto weakSelf = weakAs<AddressChoicePickerView>();
    kit::View::animate(animationDuration,
                       kit::weakAction(weakSelf,
                                       [](AddressChoicePickerView& picker) {
                                           picker.setAlpha(0);
                                           picker.setPanelHeight(0);
                                       }),
                       kit::weakAction(weakSelf, &kit::View::removeFromSuperview));
}

void AddressChoicePickerView::finishBtnPress(kit::Button& button) {
    if (block_) {
        // The block is moved out and cleared before it is called, so a second confirm tap during
        // the fade, or a call from inside the block, finds no block and only hides again.
        auto block = std::move(block_);
        block_ = nullptr;
        block(*this, button, columns_.locate());
    }
    hide();
}

void AddressChoicePickerView::dissmissBtnPress() {
    // Once the block is cleared, a later confirm tap cannot report a location after cancelling.
    block_ = nullptr;
    hide();
}
