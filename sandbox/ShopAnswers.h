#pragma once

#include "sandbox/SandboxJson.h"
#include "sandbox/ShopRecords.h"
#include "sandbox/ShopState.h"

#include <string>

namespace sandbox {

// Builds the records the client reads (product, draw, detail, participation, calculation) from
// the state, values as text. Addresses inside records (pictures, the detail request) point at
// `baseUrl`, the address the client reached the sandbox with. The caller holds the state's lock
// (shared is enough).
class ShopAnswers {
public:
    ShopAnswers(const ShopState& state, std::string baseUrl) : state_(state), baseUrl_(std::move(baseUrl)) {}

    // Addresses in the seed that start with "/" are on the sandbox itself.
    std::string absoluteUrl(const std::string& address) const;
    std::string pictureUrl(const std::string& name) const;
    std::string productPictureUrl(const std::string& pid, int index) const;
    // The user's uploaded picture, else one the sandbox draws.
    std::string avatarUrl(const std::string& uid) const;
    std::string uploadUrl(const std::string& name) const;

    Json productRecord(const Period& period) const;
    // A product record plus the announcement of `period` itself; the winner's keys stay empty
    // until the countdown is over.
    Json drawRecord(const Period& period) const;
    Json detail(const Period& period) const;
    Json participation(const Purchase& purchase) const;
    Json calculation(const Period& period) const;

    // The user's records.
    // A period `uid` bought shares of: the draw record, the shares (`self_num`) and `type`
    // ("underway" while it sells, "finish" once sold out).
    Json purchaseRecord(const Period& period, const std::string& uid) const;
    Json topUpRecord(const TopUp& topUp) const;         // title, time
    Json frozenRecord(const FrozenCoins& coins) const;  // img, title, money, time
    Json shippingRecord(const Period& period) const;    // img, title, status
    // A period the winner won: the draw record, with `status` "1" once the winner posted about it.
    Json winRecord(const Period& period) const;
    // A winner's post: the draw record of its period, the post's `name` line, `bask_time`,
    // `text` and the picture addresses in `bask_img`.
    Json baskRecord(const BaskPost& post) const;

private:
    void addAnnouncement(Json& record, const Period& period) const;
    Json purchaseTime(const Purchase& purchase) const;

    const ShopState& state_;
    std::string baseUrl_;
};

}  // namespace sandbox
