#include "signin/AccountForm.h"

#include "kit/ui/Screen.h"

const kit::Color AccountForm::background = kit::Color::rgb(245, 245, 245);

namespace {

double scaled(double points)
{
    return points * kit::Screen::main().width() / 375;
}

} // namespace

std::shared_ptr<kit::ImageView> AccountForm::panel(double y, double height)
{
    const double width = kit::Screen::main().width();
    auto panel = kit::ImageView::create({scaled(50), y, width - scaled(100), height}, "account_bgimage");
    panel->setUserInteractionEnabled(true);
    return panel;
}

std::shared_ptr<kit::TextField> AccountForm::field(kit::View& panel, double y, std::string placeholder,
                                                   kit::ReturnKeyType returnKey)
{
    const double width = kit::Screen::main().width();
    auto field = kit::TextField::create({scaled(40), y, width - scaled(180), 30});
    field->setPlaceholder(std::move(placeholder));
    field->setFont(kit::Font::system(15));
    field->setTextAlignment(kit::TextAlignment::Center);
    field->setReturnKeyType(returnKey);
    panel.addSubview(field);
    return field;
}

std::shared_ptr<kit::Button> AccountForm::wideButton(double y)
{
    auto button = kit::Button::create({(kit::Screen::main().width() - 190) / 2, y, 190, 45});
    button->setCornerRadius(5);
    return button;
}

std::shared_ptr<kit::Button> AccountForm::titledButton(double y, std::string title)
{
    auto button = wideButton(y);
    button->setBackgroundImage("buttonbgImage");
    button->setBackgroundImage("buttonbgImage_s", kit::Button::State::Highlighted);
    button->setTitle(std::move(title));
    button->setTitleFont(kit::Font::bold(15));
    return button;
}
