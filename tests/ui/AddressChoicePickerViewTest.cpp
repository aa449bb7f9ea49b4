/*
 * Screen tests of the region picker. shown() creates the picker with a preset, attaches a block
 * that counts its calls and keeps the chosen description, shows the picker and runs its show
 * animation to the end. The tests then spin a column, confirm, cancel, or preset a city that has
 * no areas.
 */
#include "support/ScreenTestFixture.h"

#include "kit/automation/Interact.h"
#include "ui/AddressChoicePickerView.h"

namespace {

class RegionPickerTest : public ScreenTestFixture {
protected:
    // How many times the confirm block ran; only a confirm may raise it.
    int calls = 0;
    std::string chosen;

    std::shared_ptr<AddressChoicePickerView> shown(const std::vector<std::string>& selection) {
        auto picker = AddressChoicePickerView::create(selection);
        // The block keeps the description it was handed, to compare with the picker's own after
        // confirming.
        picker->setBlock([this](AddressChoicePickerView&, kit::Button&, const AreaObject& locate) {
            ++calls;
            chosen = locate.description();
        });
        picker->show();
        // Advancing past the show animation puts the panel in its final frame before any tap.
        advance(AddressChoicePickerView::animationDuration);
        return picker;
    }
};

}  // namespace

TEST_F(RegionPickerTest, PresetSpinAndConfirmOnce) {
    auto picker = shown({"华南", "广东省", "广州市", "天河区"});
    EXPECT_EQ(picker->locate().description(), "华南 广东省 广州市 天河区");
    const auto& rows = picker->pickView()->rows(3);
    EXPECT_EQ(rows.at(static_cast<size_t>(picker->pickView()->selectedRow(3))), "天河区");
    EXPECT_DOUBLE_EQ(picker->contentView()->frame().height, AddressChoicePickerView::panelHeight);

    // A user turn of column 0 to its first row picks 华北 and moves the columns below back to their
    // first rows.
    picker->pickView()->userSelectRow(0, 0);
    EXPECT_EQ(picker->locate().region, "华北");
    EXPECT_EQ(picker->pickView()->selectedRow(1), 0);
    EXPECT_EQ(picker->pickView()->rows(1).front(), "北京市");

    ASSERT_TRUE(kit::test::tapText(picker->contentView(), "确定"));
    // A second tap on 确定 during the hide animation must not call the block again; calls stays 1.
    kit::test::tapText(picker->contentView(), "确定");
    advance(AddressChoicePickerView::animationDuration);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(chosen, picker->locate().description());
    EXPECT_FALSE(picker->superview());
}

TEST_F(RegionPickerTest, CancelNeverCallsTheBlock) {
    // An unknown preset leaves the first region selected.
    auto picker = shown({"请选择"});
    EXPECT_EQ(picker->locate().region, "华北");
    ASSERT_TRUE(kit::test::tapText(picker->contentView(), "取消"));
    advance(AddressChoicePickerView::animationDuration);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(picker->superview());
}

TEST_F(RegionPickerTest, CityWithoutAreasConfirmsThreeNames) {
    auto picker = shown({"华南", "广东省", "东莞市"});
    // 东莞市 has no areas, so the fourth column has no rows and the confirmed text has three names.
    EXPECT_TRUE(picker->pickView()->rows(3).empty());
    ASSERT_TRUE(kit::test::tapText(picker->contentView(), "确定"));
    EXPECT_EQ(chosen, "华南 广东省 东莞市");
}
