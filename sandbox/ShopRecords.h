#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

// The plain records that ShopState keeps; answers are built from them by ShopAnswers.

// Where a user's prizes are shipped; the region is names separated by blanks.
struct DeliveryAddress {
    std::string name;
    std::string mobile;
    std::string phone;
    std::string region;
    std::string address;
};

struct ShopUser {
    std::string uid;
    std::string mobile;
    std::string password;
    std::string token;
    std::string nickname;
    std::string ip;  // the location text shown after the nickname
    std::string wxToken;
    std::string qqToken;
    std::int64_t money = 0;
    std::int64_t frozen = 0;
    bool bot = false;
    std::string avatar;  // the name of an uploaded picture; "" for the drawn one
    DeliveryAddress delivery;
};

// A feedback message as the shop keeps it, with the names of its uploaded pictures.
struct Feedback {
    std::string uid;
    std::string text;
    std::vector<std::string> pictures;
    std::int64_t timeMs = 0;
};

// A winner's post about a prize: its text and the pictures it carries (upload names).
struct BaskPost {
    std::string uid;
    std::string pnid;
    std::string pid;
    std::string text;
    std::vector<std::string> pictures;  // upload names; pictures of the shelf for a seeded post
    std::int64_t timeMs = 0;
    bool seeded = false;
};

struct Category {
    std::string ptid;
    std::string name;
};

struct Product {
    std::string pid;
    std::string ptid;
    std::string title;
    int shares = 0;     // shares of each period
    int pictures = 1;   // pictures on the draw page's carousel
    bool free = false;  // listed as no-win-no-charge on the home page
    bool hot = false;   // listed as hot on the home page
};

struct Purchase {
    std::int64_t id = 0;
    std::string uid;
    std::string pnid;
    int shares = 0;
    std::vector<std::int64_t> numbers;
    std::int64_t timeMs = 0;
};

struct Period {
    std::string pnid;
    std::string pid;
    int proNo = 1;
    int shares = 0;
    int sold = 0;
    std::vector<std::int64_t> freeNumbers;  // numbers not yet handed out, drawn from the back
    std::vector<std::int64_t> purchaseIds;  // its purchases, oldest first

    // Filled when the last share is sold; shown once announceMs has passed.
    bool closed = false;
    std::int64_t soldOutMs = 0;
    std::int64_t announceMs = 0;
    std::int64_t drawSum = 0;
    std::int64_t remainder = 0;
    std::int64_t luckyNumber = 0;
    std::string winnerUid;
    int winnerShares = 0;
    std::vector<std::int64_t> drawPurchaseIds;  // the site's last purchases summed, newest first
};

struct OrderLine {
    std::string pnid;
    int shares = 0;
};

// A purchase order: created by an order request, settled once the channel part is paid (at
// once when coins cover it). Shares are sold and coins taken only at settlement.
struct ShopOrder {
    std::string outTradeNo;
    std::string uid;
    std::vector<OrderLine> lines;
    std::int64_t total = 0;
    std::int64_t balance = 0;  // paid with coins
    std::int64_t channel = 0;  // paid through the wallet or the aggregator
    bool paid = false;
};

// A top-up order: created by a top-up request, paid once through the wallet or the aggregator.
struct TopUpOrder {
    std::string outTradeNo;
    std::string uid;
    std::int64_t amount = 0;  // coins, one per yuan
    std::string type;         // the payment type chosen
    bool paid = false;
};

// A top-up paid: the coins it added.
struct TopUp {
    std::string uid;
    std::int64_t amount = 0;
    std::string type;
    std::int64_t timeMs = 0;
};

// Coins a buyer paid for a no-win-no-charge period he did not win, frozen until `unfreezeMs`.
struct FrozenCoins {
    std::string uid;
    std::string pnid;
    std::int64_t amount = 0;
    std::int64_t unfreezeMs = 0;
};

}  // namespace sandbox
