#include "catalogue/PublishRuleCell.h"

#include "kit/ui/Screen.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

PublishRuleCell::PublishRuleCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), 140}) {
    const double w = kit::Screen::main().width();
    const kit::Font font = kit::Font::named("HelveticaNeue", scaledNarrow(12));
    const kit::Rect frames[] = {{20, 10, 200, 20},    {20, 30, 200, 20},    {75, 50, w - 100, 20},
                                {20, 70, w - 40, 20}, {50, 90, w - 70, 20}, {20, 110, w - 40, 20}};
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto label = styledLabel(frames[i], font, kit::Color::white());
        contentView()->addSubview(label);
        lines_[i] = label;
    }
    lines_[0]->setText("取以下数值结果得：");
    lines_[2]->setText("(下面 50 条购买记录时间取值相加之和)");
    lines_[2]->setTextColor(Palette::ruleText());
    contentView()->setBackgroundColor(Palette::ruleRed());
    setSelectionStyle(SelectionStyle::None);
}

std::shared_ptr<PublishRuleCell> PublishRuleCell::create() { return std::make_shared<PublishRuleCell>(); }

// No arithmetic is done; the strings are joined into the sentences as given. Example: totalNum
// "100", sumStr "12345", yuShu "45" and luckyNum "10000046" give "1、求和：12345", then
// "%100（本商品总需参与人次）= 45(余数)" and "3、计算结果：45(余数)+10000001=10000046".
void PublishRuleCell::setPublishRuleCellData(const std::string& totalNum, const std::string& sumStr,
                                             const std::string& yuShu, const std::string& luckyNum) {
    lines_[1]->setText("1、求和：" + sumStr);
    lines_[3]->setText("2、取余：" + sumStr + "（50条时间记录之和）");
    lines_[4]->setText("%" + totalNum + "（本商品总需参与人次）= " + yuShu + "(余数)");
    lines_[5]->setText("3、计算结果：" + yuShu + "(余数)+10000001=" + luckyNum);
}
