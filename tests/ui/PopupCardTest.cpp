/*
 * Tests PopupCard over the stack's view. The card starts hidden and centred on the screen, opening
 * shows the card and its backdrop, and the card's button closes it. Once the popup object is
 * released, its views still take taps but the button no longer hides the card.
 */
#include "support/ScreenTestFixture.h"

#include "kit/automation/Interact.h"
#include "kit/ui/Screen.h"
#include "ui/PopupCard.h"

using kit::test::tapText;

namespace {

class PopupCardTest : public ScreenTestFixture {};

}  // namespace

TEST_F(PopupCardTest, PopsUpCentredAndItsButtonClosesIt) {
    auto popup = PopupCard::create(stack()->view(), {280, 400});
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(popup->card()->isHidden());
    const kit::Rect screen = kit::Screen::main().bounds();
    EXPECT_EQ(popup->card()->frame().midX(), screen.width / 2);
    EXPECT_EQ(popup->card()->frame().midY(), screen.height / 2);

    popup->open();
    EXPECT_FALSE(popup->card()->isHidden());
    EXPECT_FALSE(popup->backdrop()->isHidden());
    ASSERT_TRUE(tapText(popup->card(), "确定"));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(popup->card()->isHidden());

    // The views outlive a popup that its screen let go of: the button then does nothing.
    popup->open();
    auto card = popup->card();
    popup.reset();
    EXPECT_TRUE(tapText(card, "确定"));
    EXPECT_FALSE(card->isHidden());
}
