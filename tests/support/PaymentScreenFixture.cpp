#include "PaymentScreenFixture.h"

#include "sandbox/CipherEncoder.h"

#include "kit/automation/Find.h"
#include "kit/foundation/RSASignature.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/PercentEncoding.h"
#include "kit/ui/AlertView.h"

namespace {

std::vector<std::shared_ptr<kit::AlertView>> openAlerts(const std::shared_ptr<kit::Window>& window) {
    std::vector<std::shared_ptr<kit::AlertView>> alerts;
    for (const auto& view : kit::test::findAll(window, [](const kit::View& v) { return v.kind() == "AlertView"; }))
        alerts.push_back(std::static_pointer_cast<kit::AlertView>(view));
    return alerts;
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
    storeKey("AlipayPartnerPrivKey", merchantKeys().privateKey);
    storeKey("AlipayPubKey", walletKeys().publicKey);
    storeKey("IapppayAppID", "3000000001");
    storeKey("IapppayPrivateKey", aggregatorAppKeys().privateKey);
    storeKey("IapppayPublicKey", aggregatorPlatformKeys().publicKey);
}

const TestRSAKeys& PaymentScreenFixture::merchantKeys() {
    static const TestRSAKeys keys = TestRSAKeys::generate();
    return keys;
}

const TestRSAKeys& PaymentScreenFixture::walletKeys() {
    static const TestRSAKeys keys = TestRSAKeys::generate();
    return keys;
}

const TestRSAKeys& PaymentScreenFixture::aggregatorAppKeys() {
    static const TestRSAKeys keys = TestRSAKeys::generate();
    return keys;
}

const TestRSAKeys& PaymentScreenFixture::aggregatorPlatformKeys() {
    static const TestRSAKeys keys = TestRSAKeys::generate();
    return keys;
}

void PaymentScreenFixture::storeKey(const char* key, const std::string& plain) {
    kit::UserDefaults::standard().set(key, sandbox::encodeCipher(plain, 3));
}

kit::Json PaymentScreenFixture::walletPaid(const std::string& signedPart, const std::string& signedWith) {
    return kit::Json{{"resultStatus", "9000"},
                     {"result", signedPart + "&sign_type=\"RSA\"&sign=\"" +
                                    kit::RSASignature::sign(signedWith, walletKeys().privateKey).value() + "\""}};
}

std::string PaymentScreenFixture::aggregatorSignature(const std::string& signedPart, const TestRSAKeys& signer) {
    return "transdata=" + kit::percentEncode(signedPart) +
           "&sign=" + kit::percentEncode(kit::RSASignature::sign(signedPart, signer.privateKey).value()) +
           "&signtype=RSA";
}

std::string PaymentScreenFixture::alertMessage() const {
    const auto alerts = openAlerts(window);
    return alerts.empty() ? "" : alerts.back()->message();
}

void PaymentScreenFixture::closeAlert() const {
    for (const auto& alert : openAlerts(window)) alert->pressButton(0);
}
