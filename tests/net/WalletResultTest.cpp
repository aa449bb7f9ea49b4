/*
 * Tests kit::RSASignature and WalletResult. Wallet result text is built by signing a field string
 * with a generated test key pair. WalletResult::from parses the status, memo and signed parts of
 * the result dictionary, and check verifies the signature with a public key. A second key pair
 * lets a wrong-key signature be told apart from tampered or missing ones.
 */
#include "kit/foundation/RSASignature.h"
#include "net/WalletResult.h"
#include "support/TestRSAKeys.h"

#include <gtest/gtest.h>

namespace {

const TestRSAKeys& walletKeys() {
    // The pair is generated once, as a function-local static, so every test signs with the same
    // keys.
    static const TestRSAKeys keys = TestRSAKeys::generate();
    return keys;
}

const TestRSAKeys& otherKeys() {
    static const TestRSAKeys keys = TestRSAKeys::generate();
    return keys;
}

// The `result` text the wallet reports: the signed fields, then the sign type and signature.
std::string resultText(const std::string& fields, const TestRSAKeys& signer) {
    // value() throws if signing fails, so a broken test key stops the test instead of producing
    // unsigned text.
    const auto signature = kit::RSASignature::sign(fields, signer.privateKey);
    // The field text comes first, then the quoted sign type and signature; WalletResult splits the
    // text at these markers.
    return fields + "&sign_type=\"RSA\"&sign=\"" + signature.value() + "\"";
}

const std::string paidFields =
    "partner=\"2088\"&seller_id=\"shop@example.test\"&out_trade_no=\"T1001\""
    "&subject=\"夺宝\"&total_fee=\"18\"&success=\"true\"";

}  // namespace

TEST(RSASignature, SignsAndVerifiesWithThePairsKeysOnly) {
    const auto signature = kit::RSASignature::sign("text", walletKeys().privateKey);
    ASSERT_TRUE(signature);
    // Base64 on one line: no line breaks, and padding makes the length a multiple of four.
    EXPECT_EQ(signature->find('\n'), std::string::npos);
    EXPECT_EQ(signature->size() % 4, 0u);
    EXPECT_EQ(kit::RSASignature::sign("text", walletKeys().privateKey), signature) << "PKCS#1 v1.5 is deterministic";
    EXPECT_TRUE(kit::RSASignature::verify("text", *signature, walletKeys().publicKey));
    EXPECT_FALSE(kit::RSASignature::verify("texT", *signature, walletKeys().publicKey));
    EXPECT_FALSE(kit::RSASignature::verify("text", *signature, otherKeys().publicKey));
}

TEST(RSASignature, KeysWithLineBreaksAreRead) {
    std::string folded;
    for (size_t i = 0; i < walletKeys().privateKey.size(); i += 64)
        folded += walletKeys().privateKey.substr(i, 64) + "\r\n";
    EXPECT_EQ(kit::RSASignature::sign("text", folded), kit::RSASignature::sign("text", walletKeys().privateKey));
}

TEST(RSASignature, UnusableKeysAndSignaturesFailQuietly) {
    EXPECT_FALSE(kit::RSASignature::sign("text", ""));
    EXPECT_FALSE(kit::RSASignature::sign("text", "bm90IGEga2V5"));
    EXPECT_FALSE(kit::RSASignature::sign("text", walletKeys().publicKey)) << "a public key cannot sign";
    const auto signature = kit::RSASignature::sign("text", walletKeys().privateKey).value();
    for (const std::string& broken :
         {std::string(), std::string("@@@@"), signature.substr(1), signature + "====", std::string("%2B") + signature})
        EXPECT_FALSE(kit::RSASignature::verify("text", broken, walletKeys().publicKey)) << broken;
    EXPECT_FALSE(kit::RSASignature::verify("text", signature, "bm90IGEga2V5"));
}

TEST(WalletResult, StatusComesFromEitherSpellingAndSignedPartsOnlyWhenPaid) {
    struct Case {
        kit::Json dictionary;
        int status;
        bool hasSignedParts;
    };
    const std::string result = resultText(paidFields, walletKeys());
    // When ResultStatus is present and non-zero it wins over resultStatus: "0" falls through to
    // 6001, while 4000 beats 9000. The status may be text or a number; null or absent gives 0.
    // Signed parts appear only with status 9000.
    const Case cases[] = {
        {{{"ResultStatus", "9000"}, {"result", result}}, 9000, true},
        {{{"resultStatus", 9000}, {"result", result}}, 9000, true},
        {{{"ResultStatus", "0"}, {"resultStatus", "6001"}}, 6001, false},
        {{{"ResultStatus", "4000"}, {"resultStatus", "9000"}, {"result", result}}, 4000, false},
        {kit::Json::object(), 0, false},
        {{{"ResultStatus", nullptr}}, 0, false},
    };
    for (const auto& c : cases) {
        const auto record = WalletResult::from(c.dictionary);
        ASSERT_TRUE(record) << c.dictionary.dump();
        EXPECT_EQ(record->statusCode, c.status) << c.dictionary.dump();
        EXPECT_EQ(record->signedText.has_value(), c.hasSignedParts) << c.dictionary.dump();
    }
    // Anything other than a JSON object gives no record at all.
    EXPECT_FALSE(WalletResult::from(nullptr));
    EXPECT_FALSE(WalletResult::from("9000"));
}

TEST(WalletResult, SplitsTheResultTextAtItsMarkers) {
    const auto record = WalletResult::from(
        {{"ResultStatus", "9000"}, {"memo", "ok"}, {"result", "a=\"1\"&b=\"2\"&sign_type=\"RSA\"&sign=\"c2ln\""}});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->memo, "ok");
    EXPECT_EQ(record->signedText, "a=\"1\"&b=\"2\"");
    EXPECT_EQ(record->signType, "RSA");
    EXPECT_EQ(record->signature, "c2ln");

    // Without sign_type the text is not split, so no signed text or signature is kept.
    const auto unsigned_ = WalletResult::from({{"ResultStatus", "9000"}, {"result", "a=\"1\"&sign=\"c2ln\""}});
    EXPECT_FALSE(unsigned_->signedText);
    EXPECT_FALSE(unsigned_->signature);
    const auto unterminated = WalletResult::from({{"ResultStatus", "9000"}, {"result", "a=\"1\"&sign_type=\"RSA"}});
    // An unclosed sign_type quote still ends the signed text at its marker, but it yields no type
    // or signature.
    EXPECT_EQ(unterminated->signedText, "a=\"1\"");
    EXPECT_FALSE(unterminated->signType);
    EXPECT_FALSE(unterminated->signature);
}

TEST(WalletResult, CheckGivesEachOutcome) {
    using Outcome = WalletResult::Outcome;
    struct Case {
        const char* name;
        kit::Json dictionary;
        Outcome outcome;
    };
    const std::string forgedSignature = resultText(paidFields, otherKeys());
    std::string tampered = resultText(paidFields, walletKeys());
    // Changes the first 18, the total_fee value, after signing, so the signature no longer matches
    // the fields.
    tampered.replace(tampered.find("18"), 2, "81");
    // A missing status gives notPaid even with a valid signature; the signature only matters once
    // the status is paid.
    const Case cases[] = {
        {"not a dictionary", "9000", Outcome::noRecord},
        {"cancelled", {{"resultStatus", "6001"}}, Outcome::notPaid},
        {"no status", {{"result", resultText(paidFields, walletKeys())}}, Outcome::notPaid},
        {"signed by another key", {{"ResultStatus", "9000"}, {"result", forgedSignature}}, Outcome::signatureInvalid},
        {"amount changed after signing", {{"ResultStatus", "9000"}, {"result", tampered}}, Outcome::signatureInvalid},
        {"no signature", {{"ResultStatus", "9000"}, {"result", paidFields}}, Outcome::signatureInvalid},
        {"good", {{"ResultStatus", "9000"}, {"result", resultText(paidFields, walletKeys())}}, Outcome::verified},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WalletResult::check(c.dictionary, walletKeys().publicKey), c.outcome) << c.name;
    // An empty public key cannot verify anything, so even a good result fails.
    EXPECT_EQ(WalletResult::check({{"ResultStatus", "9000"}, {"result", resultText(paidFields, walletKeys())}}, ""),
              Outcome::signatureInvalid)
        << "no stored public key";
}

TEST(WalletResult, SignedFieldsAreReadWholeByName) {
    // The body value quotes total_fee= inside itself; a name appearing inside another field's
    // quoted value must not be read as a field.
    const auto record =
        WalletResult::from({{"ResultStatus", "9000"},
                            {"result",
                             "xout_trade_no=\"X\"&out_trade_no=\"SB2\"&total_fee=\"18\"&body=\"total_fee=\\\"1\\\"\""
                             "&sign_type=\"RSA\"&sign=\"c2ln\""}});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->signedField("out_trade_no"), "SB2") << "a longer name that ends alike is another field";
    EXPECT_EQ(record->signedField("total_fee"), "18");
    // sign follows the signed text, so it is not a signed field; an absent name likewise gives
    // nothing.
    EXPECT_FALSE(record->signedField("sign"));
    EXPECT_FALSE(record->signedField("seller_id"));
    // An unpaid record has no signed text, so every field lookup comes back empty.
    EXPECT_FALSE(WalletResult::from({{"ResultStatus", "6001"}})->signedField("out_trade_no"));
}
