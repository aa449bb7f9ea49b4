/*
 * Prepares payment screen tests. SetUp stores the cipher, a signed-in user and each payment key in
 * cipher form. Helpers build signed wallet and aggregator results and read or close open alerts.
 * All keys come from four key pairs generated once per test program and shared by every test, so a
 * public key stored for one party matches the private key the helpers sign with.
 */
#include "PaymentScreenFixture.h"

#include "sandbox/CipherEncoder.h"

#include "kit/automation/Find.h"
#include "kit/foundation/RSASignature.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/PercentEncoding.h"
#include "kit/ui/AlertView.h"

#include <array>

namespace {

// Collects every view in the window whose kind is "AlertView", in the order findAll returns them.
std::vector<std::shared_ptr<kit::AlertView>> openAlerts(const std::shared_ptr<kit::Window>& window) {
    std::vector<std::shared_ptr<kit::AlertView>> alerts;
    for (const auto& view : kit::test::findAll(window, [](const kit::View& v) { return v.kind() == "AlertView"; }))
        alerts.push_back(std::static_pointer_cast<kit::AlertView>(view));
    return alerts;
}

// The enumerator values index the key array in partyKeys, so their order fixes which generated
// pair each party gets.
enum Party : size_t { merchant, wallet, aggregatorApp, aggregatorPlatform };

// Each party's key pair, generated once for the test program: generating is slow.
const TestRSAKeys& partyKeys(Party party) {
    // A function-local static: all four pairs are generated on the first call, then reused by
    // every later test in the program.
    static const std::array<TestRSAKeys, 4> keys = {TestRSAKeys::generate(), TestRSAKeys::generate(),
                                                    TestRSAKeys::generate(), TestRSAKeys::generate()};
    return keys[party];
}

}  // namespace

void PaymentScreenFixture::SetUp() {
    ScreenTestFixture::SetUp();
    storeCipher();
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("userid", "7");
    defaults.set("userToken", "tk");
    storeKey("AlipayPartnerID", "2088");
    storeKey("AlipaySellerID", "seller");
    // Private keys are stored for the merchant and the shop's aggregator side, public keys for the
    // wallet and the aggregator platform, so results the helpers sign with those two parties'
    // private keys can be checked against what is stored.
    storeKey("AlipayPartnerPrivKey", merchantKeys().privateKey);
    storeKey("AlipayPubKey", walletKeys().publicKey);
    storeKey("IapppayAppID", "3000000001");
    storeKey("IapppayPrivateKey", aggregatorAppKeys().privateKey);
    storeKey("IapppayPublicKey", aggregatorPlatformKeys().publicKey);
}

const TestRSAKeys& PaymentScreenFixture::merchantKeys() { return partyKeys(merchant); }
const TestRSAKeys& PaymentScreenFixture::walletKeys() { return partyKeys(wallet); }
const TestRSAKeys& PaymentScreenFixture::aggregatorAppKeys() { return partyKeys(aggregatorApp); }
const TestRSAKeys& PaymentScreenFixture::aggregatorPlatformKeys() { return partyKeys(aggregatorPlatform); }

void PaymentScreenFixture::storeKey(const char* key, const std::string& plain) {
    kit::UserDefaults::standard().set(key, sandbox::encodeCipher(plain, 3));
}

kit::Json PaymentScreenFixture::walletPaid(const std::string& signedPart, const std::string& signedWith) {
    // The signature covers `signedWith`, which need not equal `signedPart`, so a test can build a
    // result whose signature does not match the text it carries.
    return kit::Json{{"resultStatus", "9000"},
                     {"result", signedPart + "&sign_type=\"RSA\"&sign=\"" +
                                    kit::RSASignature::sign(signedWith, walletKeys().privateKey).value() + "\""}};
}

std::string PaymentScreenFixture::aggregatorSignature(const std::string& signedPart, const TestRSAKeys& signer) {
    // The signature is computed over the raw text, then both the text and the signature are
    // percent-encoded.
    return "transdata=" + kit::percentEncode(signedPart) +
           "&sign=" + kit::percentEncode(kit::RSASignature::sign(signedPart, signer.privateKey).value()) +
           "&signtype=RSA";
}

std::string PaymentScreenFixture::alertMessage() const {
    const auto alerts = openAlerts(window);
    // With several alerts open, only the last one found is reported.
    return alerts.empty() ? "" : alerts.back()->message();
}

void PaymentScreenFixture::closeAlert() const {
    // Presses the first button of every open alert, not just the last.
    for (const auto& alert : openAlerts(window)) alert->pressButton(0);
}
