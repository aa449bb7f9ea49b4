#pragma once

#include "kit/ui/Color.h"

// The client's look in one place: the colours several screens share, named by what they are
// for, and lengths measured on the design's screen, scaled to the screen in use.
struct Palette {
    Palette() = delete;

    // Backgrounds.
    // Most screens, and the cart's rows.
    static kit::Color screenBackground() { return kit::Color::rgb(245, 245, 245); }
    // The draw page and its past periods.
    static kit::Color periodBackground() { return kit::Color::rgb(238, 238, 238); }
    // The bask posts.
    static kit::Color postsBackground() { return kit::Color::rgb(235, 235, 236); }
    // The top-up records, the shipping state and the delivery address.
    static kit::Color recordsBackground() { return kit::Color::rgb(235, 235, 236); }
    // The user's own pages: profile, nickname, feedback, More page, consultation, wins.
    static kit::Color accountBackground() { return kit::Color::rgb(235, 235, 236); }
    // The red strip under the status bar that carries a screen's title.
    static kit::Color headerRed() { return kit::Color::rgb(252, 38, 68); }
    // The rule block of a draw result and the last-time tile.
    static kit::Color ruleRed() { return kit::Color::rgb(247, 68, 84); }

    // Controls and texts.
    // Checkout and pay buttons, the selected segment.
    static kit::Color buttonRed() { return kit::Color::rgb(229, 0, 46); }
    // Amounts of money and coins.
    static kit::Color amountRed() { return kit::Color::rgb(247, 47, 0); }
    // Lucky numbers of announced periods.
    static kit::Color luckyNumberRed() { return kit::Color::rgb(206, 0, 32); }
    // Buyers' names and the counts next to them.
    static kit::Color nameBlue() { return kit::Color::rgb(71, 135, 169); }
    // Winners' names and product titles that open a page when tapped.
    static kit::Color linkBlue() { return kit::Color::rgb(30, 151, 245); }
    // Texts that stay in the background: times, addresses, hints.
    static kit::Color quietGrey() { return kit::Color::rgb(170, 170, 170); }
    // The pale text on the rule block.
    static kit::Color ruleText() { return kit::Color::rgb(255, 209, 162); }
};

// Lengths and font sizes are given as drawn on the 375-point-wide design screen; a few older
// pieces were drawn on a 320-point-wide one. Both grow and shrink with the screen's width.
double scaled(double points);
double scaled(double points, double screenWidth);
double scaledNarrow(double points);
double scaledNarrow(double points, double screenWidth);
