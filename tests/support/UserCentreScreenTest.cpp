/*
 * Prepares user centre screen tests: after the screen fixture's setup it stores the cipher and
 * writes a user id and token to the standard defaults, so the screens start signed in.
 */
#include "support/UserCentreScreenTest.h"

#include "kit/foundation/UserDefaults.h"

void UserCentreScreenTest::SetUp() {
    ScreenTestFixture::SetUp();
    storeCipher();
    signIn();
}

void UserCentreScreenTest::signIn(const std::string& userid, const std::string& token) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("userid", userid);
    defaults.set("userToken", token);
}

std::string UserCentreScreenTest::signOver(const kit::HttpRequest& request,
                                           const std::vector<std::string>& signedKeys) {
    std::string text;
    // The values are joined in signedKeys order, with no separator, before signOf is applied to
    // them.
    for (const std::string& key : signedKeys) text += queryValue(request, key);
    return signOf(text);
}

std::shared_ptr<kit::ViewController> UserCentreScreenTest::top() const {
    return stack(userCentreTab)->topViewController();
}
