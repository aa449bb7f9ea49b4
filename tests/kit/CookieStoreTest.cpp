/*
 * Checks the cookie store through its two calls: taking a Set-Cookie header for the URL that sent
 * it, and building the Cookie header for a later URL. The manual-clock fixture lets Max-Age expiry
 * be stepped by exact seconds.
 */
#include <gtest/gtest.h>

#include "kit/net/CookieStore.h"
#include "support/ManualClockTest.h"

using kit::CookieStore;

class CookieStoreTest : public ManualClockTest {
protected:
    CookieStore store;
};

// Shows the matching rules. A cookie without Path, set from /api/web/help.html, goes only under
// /api/web/. Paths match by whole segment, so /api/webby gets nothing. The host compares without
// case or port, and Domain=.shop.example reaches subdomains but not notshop.example. A Domain that
// does not cover the sender, or a header with no '=', is dropped.
TEST_F(CookieStoreTest, CookiesGoOnlyWhereTheyBelong) {
    store.setCookieFromHeader("http://shop.example/api/web/help.html", "plain=1");
    store.setCookieFromHeader("http://shop.example/login", "root=2; Path=/");
    store.setCookieFromHeader("http://www.shop.example/", "wide=3; Domain=.shop.example; Path=/");
    store.setCookieFromHeader("http://shop.example/", "foreign=4; Domain=other.example");
    store.setCookieFromHeader("http://shop.example/", "noValueSign");
    struct Case {
        std::string url;
        std::string header;
    };
    const Case cases[] = {
        {"http://shop.example/api/web/other.html", "plain=1; root=2; wide=3"},
        {"http://shop.example/api/webby", "root=2; wide=3"},
        {"http://SHOP.example:8080/", "root=2; wide=3"},
        {"http://img.shop.example/", "wide=3"},
        {"http://other.example/", ""},
        {"http://notshop.example/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(store.cookieHeader(c.url), c.header) << c.url;
}

TEST_F(CookieStoreTest, ExpiryReplacementAndDeleteAll) {
    store.setCookieFromHeader("http://h/", "session=old; Path=/");
    store.setCookieFromHeader("http://h/", "session=new; Path=/");
    store.setCookieFromHeader("http://h/", "short=1; Path=/; Max-Age=10");
    EXPECT_EQ(store.cookieHeader("http://h/"), "session=new; short=1");

    // After exactly 10 seconds the Max-Age=10 cookie is already gone. Max-Age=0 then removes the
    // same-named session cookie at once.
    kit::Clock::advance(10);
    EXPECT_EQ(store.cookieHeader("http://h/"), "session=new");
    store.setCookieFromHeader("http://h/", "session=gone; Path=/; Max-Age=0");
    EXPECT_EQ(store.cookieHeader("http://h/"), "");

    store.setCookieFromHeader("http://h/", "a=1");
    store.deleteAll();
    EXPECT_TRUE(store.cookies().empty());
}
