#pragma once

#include "kit/foundation/Json.h"

// Merges every add-to-cart event into the stored cart `shopCartMArr` (newest line first, one
// line per `p_id`) and tells the cart screen to update its badge. The application delegate
// observes `addShopCartDispose` at launch and hands each record to `handleAddShopCart`.
class CartKeeper {
public:
    static void handleAddShopCart(const kit::Json& record);
};
