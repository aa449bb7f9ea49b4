#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"

#include <cstddef>
#include <functional>

// The cart of the whole client, kept in the store under `shopCartMArr`: an array of product
// records, newest first, one line per `p_id`, each with its share count `shopNum` as text.
// Reads always come from the store, so a cart written by an earlier run is what every screen
// sees. Every change is stored and flushed, then the observers are told (`changeItemBadge`).
class Cart {
public:
    static Cart& shared();

    // Reading. The lines are always an array: empty when nothing or no array is stored, and
    // without the stored entries that are not objects. A stored share count below 1 reads as "1".
    kit::Json lines() const;
    size_t count() const;
    bool isEmpty() const { return count() == 0; }
    // The sum of the lines' share counts: the coins the cart costs (at most the int maximum).
    int totalShares() const;
    static int totalShares(const kit::Json& lines);
    // A line's share count: at least 1, whatever is stored.
    static int sharesOf(const kit::Json& line);

    // What an order of `lines` buys, as its awaited order keeps it: per line the product and its
    // shares, [{"p_id", "shopNum"}].
    static kit::Json boughtBy(const kit::Json& lines);
    // `lines` without what an order bought (as boughtBy gives it): a line of a bought product
    // loses the shares bought and goes when none are left, so a line that grew since keeps the
    // difference; lines of other products stay as they are. Shares bought of a product are taken
    // from its lines in order; unreadable entries of `bought` take nothing.
    static kit::Json withoutBought(const kit::Json& lines, const kit::Json& bought);

    // Puts a product record in the cart through `addShopCartDispose`, so that whoever watches the
    // add-to-cart event sees it; the cart merges every record posted under that name (see merge).
    void add(const kit::Json& record);
    // Line `index` holds `shopNum` shares from now on (at least 1); an index outside the cart
    // does nothing.
    void setShares(size_t index, const std::string& shopNum);
    // Removes line `index`; an index outside the cart does nothing.
    void remove(size_t index);
    // Takes out what a paid order bought (see withoutBought).
    void takeOut(const kit::Json& bought);
    // Empties the cart.
    void clear();

    // Calls `changed` after every change until the observation ends (it ends when destroyed).
    [[nodiscard]] kit::Observation observe(std::function<void()> changed) const;
    // Tells the observers without a change, so that they show the stored cart as it is.
    void announce() const;

private:
    Cart();
    // The merge of one add-to-cart record: a new line takes the default share count (at most the
    // open shares `re_num`); a product already in the cart moves to the front with the new
    // record's fields and its shares added, capped by the open shares and then by the purchase
    // maximum. Counts never fall below 1 and sums saturate. A record that is not an object is
    // ignored.
    void merge(const kit::Json& record);
    void store(kit::Json lines) const;

    kit::Observation addObservation_;
};
