/*
 * Helpers shared by the user-centre tests. SetUp stores the cipher and signs in after the base
 * fixture is ready. The query helpers split a recorded request's URL, so tests can check key
 * order, single values and the sign header the code should have sent, which signOver rebuilds from
 * the listed values.
 */
#include "UserCentreScreenTest.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/net/PercentEncoding.h"
#include "kit/net/Url.h"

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

// Splits the query on '&' and then on each pair's first '=', percent-decoding both sides. Order
// and duplicate keys are kept, and a pair with no '=' gets an empty value. For example, "a=1&b"
// gives (a, 1) and (b, "").
std::vector<std::pair<std::string, std::string>> UserCentreScreenTest::queryOf(const kit::HttpRequest& request) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::string query = kit::Url::parse(request.url).query;
    for (size_t start = 0; start < query.size();) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const size_t equals = pair.find('=');
        pairs.emplace_back(kit::percentDecode(pair.substr(0, equals)),
                           equals == std::string::npos ? "" : kit::percentDecode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

std::vector<std::string> UserCentreScreenTest::queryKeys(const kit::HttpRequest& request) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : queryOf(request)) keys.push_back(key);
    return keys;
}

// Returns the first matching value, or "<missing>", so an absent key is not mistaken for an empty
// one.
std::string UserCentreScreenTest::queryValue(const kit::HttpRequest& request, const std::string& key) {
    for (const auto& [name, value] : queryOf(request))
        if (name == key) return value;
    return "<missing>";
}

std::string UserCentreScreenTest::signOver(const kit::HttpRequest& request,
                                           const std::vector<std::string>& signedKeys) {
    // The values are joined in the listed order with no separator before signing. For example,
    // keys {u_id, token} with 7 and tk7 sign "7tk7".
    std::string text;
    for (const std::string& key : signedKeys) text += queryValue(request, key);
    return signOf(text);
}

std::shared_ptr<kit::ViewController> UserCentreScreenTest::top() const {
    return stack(userCentreTab)->topViewController();
}
