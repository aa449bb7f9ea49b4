#pragma once

// How an order's total is paid: `balancePay` with coins, `otherPay` through a channel; the two
// always add up to `totalPay`.
struct PaySplit {
    int totalPay = 0;
    int balancePay = 0;
    int otherPay = 0;

    // Coins first. The coin part is the balance clamped to 0..total, so a negative stored balance
    // never makes the channel part larger than the total.
    static PaySplit coinsFirst(int total, int balance);
    static PaySplit channelOnly(int total);
};
