#pragma once

#include "ScreenTestFixture.h"
#include "TestRSAKeys.h"

#include "kit/foundation/Json.h"

#include <string>

// A screen test of a screen that pays through the wallet or the aggregator: a stored cipher, the
// signed-in user "7", and the payment keys of four generated key pairs stored as the
// configuration delivers them.
class PaymentScreenFixture : public ScreenTestFixture {
protected:
    void SetUp() override;

    static const TestRSAKeys& merchantKeys();
    static const TestRSAKeys& walletKeys();
    // The shop's key with the aggregator, and the aggregator's own key, which signs paid results.
    static const TestRSAKeys& aggregatorAppKeys();
    static const TestRSAKeys& aggregatorPlatformKeys();
    // Stores `plain` under `key` in cipher form.
    static void storeKey(const char* key, const std::string& plain);

    // A wallet result with status 9000 whose `result` carries `signedPart` and the wallet's
    // signature over `signedWith`.
    static kit::Json walletPaid(const std::string& signedPart, const std::string& signedWith);
    // A paid aggregator result's `Signature`, as the aggregator writes it, over `signedPart`.
    static std::string aggregatorSignature(const std::string& signedPart, const TestRSAKeys& signer);

    // The message of the open platform alert; "" when none is open.
    std::string alertMessage() const;
    void closeAlert() const;
};
