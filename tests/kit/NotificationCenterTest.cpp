/*
 * Tests NotificationCenter, which delivers a posted Json object to the observers registered under
 * its name. observe returns an Observation handle, and the registration lasts only while that
 * handle does. An owner holding its handle therefore stops receiving once it is destroyed.
 * Delivery goes, in registration order, to observers that are present when post starts. Handles
 * may be reset during delivery, or after the center is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/foundation/NotificationCenter.h"

using kit::Json;
using kit::NotificationCenter;
using kit::Observation;

namespace {

// Stands for a screen that observes while it lives.
struct Screen {
    std::vector<Json> received;
    Observation observation;
};

}  // namespace

TEST(NotificationCenter, ObservationEndsWithItsOwner) {
    NotificationCenter center;
    auto screen = std::make_shared<Screen>();
    // The lambda captures a raw pointer, not the shared_ptr, so the screen can be freed; only the
    // Observation it holds ends the registration.
    screen->observation = center.observe("changeItemBadge",
                                         [raw = screen.get()](const Json& object) { raw->received.push_back(object); });
    // A post with no object delivers a null Json, and a post under another name reaches nobody, so
    // exactly one null is recorded.
    center.post("changeItemBadge");
    center.post("otherName", "ignored");
    ASSERT_EQ(screen->received, (std::vector<Json>{nullptr}));

    screen.reset();
    EXPECT_EQ(center.observerCount("changeItemBadge"), 0u);
    center.post("changeItemBadge", "after");  // must not touch the freed screen
}

TEST(NotificationCenter, DeliversTheObjectToEveryObserverInOrder) {
    NotificationCenter center;
    std::vector<std::string> calls;
    auto first =
        center.observe("refreshMainPulishCell", [&](const Json& o) { calls.push_back("1:" + o.get<std::string>()); });
    auto second =
        center.observe("refreshMainPulishCell", [&](const Json& o) { calls.push_back("2:" + o.get<std::string>()); });
    center.post("refreshMainPulishCell", "again");
    EXPECT_EQ(calls, (std::vector<std::string>{"1:again", "2:again"}));
}

TEST(NotificationCenter, ObserversMayEndObservationsDuringDelivery) {
    NotificationCenter center;
    int selfRemoving = 0, removedByOther = 0, addedDuring = 0;
    Observation a, b, late;
    // a runs first: it ends itself and b before b's turn, and adds late. The first post therefore
    // calls only a, and the second calls only late.
    a = center.observe("n", [&](const Json&) {
        ++selfRemoving;
        a.reset();
        b.reset();
        late = center.observe("n", [&](const Json&) { ++addedDuring; });
    });
    b = center.observe("n", [&](const Json&) { ++removedByOther; });

    center.post("n");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(removedByOther, 0);
    EXPECT_EQ(addedDuring, 0) << "an observer added during a post waits for the next one";
    center.post("n");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(addedDuring, 1);
}

TEST(NotificationCenter, ObjectStaysValidWhenAHandlerDestroysItsSource) {
    NotificationCenter center;
    auto record = std::make_unique<Json>(Json{{"p_id", "7"}});
    std::string seen;
    auto destroyer = center.observe("addShopCartDispose", [&](const Json&) { record.reset(); });
    auto reader = center.observe("addShopCartDispose", [&](const Json& o) { seen = kit::textOf(o, "p_id"); });
    // The first handler destroys the object passed by reference, yet the second still reads "7".
    // The center hands observers something that outlives the source.
    center.post("addShopCartDispose", *record);
    EXPECT_EQ(seen, "7");
}

TEST(NotificationCenter, ObservationMayOutliveTheCenter) {
    Observation survivor;
    {
        NotificationCenter center;
        survivor = center.observe("n", [](const Json&) {});
    }
    // Resetting a handle after its center is destroyed must be harmless and leave it inactive.
    survivor.reset();
    EXPECT_FALSE(survivor.isActive());
}
