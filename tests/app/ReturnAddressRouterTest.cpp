/*
 * Tests for ReturnAddressRouter::openURL, which sorts return addresses. Results under the client's
 * own scheme are checked against the stored wallet key and the awaited orders from AwaitedOrders.
 * A good result posts a purchase or top-up notification once; a failed, forged or unmatched one
 * shows a dialog. Any other scheme goes to the share service. The last test checks
 * PushRegistration::didRegister's token handling.
 */
#include "support/ScreenTestFixture.h"
#include "support/TestRSAKeys.h"

#include "app/PushRegistration.h"
#include "app/ReturnAddressRouter.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RSASignature.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/ShareService.h"
#include "kit/services/WalletClient.h"
#include "kit/ui/Application.h"
#include "net/MD5Sign.h"
#include "net/TYSignUtil.h"
#include "sandbox/CipherEncoder.h"
#include "shop/AwaitedOrders.h"
#include "ui/CustomDialogView.h"

using kit::Json;

namespace {

const TestRSAKeys& walletKeys() {
    // One key pair serves every test, so results signed in resultAddress verify against the key
    // stored in SetUp.
    static const TestRSAKeys keys = TestRSAKeys::generate();
    return keys;
}

class ReturnAddressTest : public ScreenTestFixture {
protected:
    // Records every notification in the order it arrives, with its object.
    std::vector<std::pair<std::string, Json>> posts;
    kit::Observation paid = kit::NotificationCenter::defaultCenter().observe(
        "PaySucceedNotification", [this](const Json& object) { posts.emplace_back("PaySucceedNotification", object); });
    kit::Observation toppedUp = kit::NotificationCenter::defaultCenter().observe(
        "topUpSucceedShow", [this](const Json& object) { posts.emplace_back("topUpSucceedShow", object); });

    void SetUp() override {
        ScreenTestFixture::SetUp();
        // Clears the share service's record, so handledURLs holds only addresses from the current
        // test.
        kit::ShareService::shared().reset();
        // The configuration delivers the wallet key in cipher form.
        const std::string cipher = sandbox::encodeCipher(walletKeys().publicKey, 7);
        // Confirms that the client's decoder undoes the encoding, so the stored cipher yields the
        // test public key.
        ASSERT_EQ(TYSignUtil::sharedMD5Sign().decodeCipher(cipher), walletKeys().publicKey);
        kit::UserDefaults::standard().set("AlipayPubKey", cipher);
    }

    // Builds the address of a result for order T1 of 18, signed by the given key; a forger's key
    // yields a signature the stored key rejects.
    static std::string resultAddress(const TestRSAKeys& signer, const std::string& status = "9000") {
        const std::string fields = "partner=\"2088\"&out_trade_no=\"T1\"&total_fee=\"18\"&success=\"true\"";
        const std::string signature = kit::RSASignature::sign(fields, signer.privateKey).value();
        return kit::WalletClient::resultAddress(
            "com.lumo.vantra1.1",
            {{"resultStatus", status}, {"result", fields + "&sign_type=\"RSA\"&sign=\"" + signature + "\""}});
    }
};

}  // namespace

TEST_F(ReturnAddressTest, GoodWalletResultAnnouncesTheKindOfTheOrderItPays) {
    // The latest hand-over's pay type says nothing: a purchase's result may come back after a
    // top-up was handed over, and the other way round.
    struct Case {
        PaymentKind kind;
        Json payType;
        const char* notification;
        Json object;
    };
    const Json purchasePaid = {{"message", "支付成功"}, {"out_trade_no", "T1"}};
    // The pay type stored varies within the purchase rows, so only the kind given to await can
    // decide which notification is posted.
    const Case cases[] = {{PaymentKind::purchase, "2", "PaySucceedNotification", purchasePaid},
                          {PaymentKind::purchase, nullptr, "PaySucceedNotification", purchasePaid},
                          {PaymentKind::topUp, "1", "topUpSucceedShow", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notification);
        posts.clear();
        kit::UserDefaults::standard().set("zfbPayType", c.payType);
        AwaitedOrders::await("T1", "18", c.kind);
        EXPECT_TRUE(ReturnAddressRouter::openURL(resultAddress(walletKeys())));
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].first, c.notification);
        EXPECT_EQ(posts[0].second, c.object);
        // A good result shows no dialog; the notification is its only effect.
        EXPECT_TRUE(openDialogs().empty());
    }
}

TEST_F(ReturnAddressTest, AResultCountsOnceForTheOrderItAnswersUnderTheClientsSchemeOnly) {
    kit::UserDefaults::standard().set("zfbPayType", "1");
    const std::string good = resultAddress(walletKeys());  // order T1 of 18
    // Keeps everything after the scheme, so only the scheme differs from the good address.
    const std::string foreign = "otherapp" + good.substr(good.find("://"));
    struct Case {
        const char* why;
        std::string awaitedOrder, awaitedFee, address;
        bool paid;
    };
    // Only the row whose order and amount both match the result counts as paid.
    const Case cases[] = {
        {"no order waits", "", "", good, false},
        {"another order waits", "T2", "18", good, false},
        {"the order waits for another amount", "T1", "1800", good, false},
        {"the awaited order", "T1", "18", good, true},
        {"another application's scheme", "T1", "18", foreign, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        posts.clear();
        AwaitedOrders::await(c.awaitedOrder, c.awaitedFee, PaymentKind::purchase);
        const bool handled = ReturnAddressRouter::openURL(c.address);
        EXPECT_EQ(posts.size(), c.paid ? 1u : 0u);
        // A foreign address is passed to the share service instead of being treated as a payment.
        if (c.address == foreign) {
            EXPECT_TRUE(openDialogs().empty()) << "not a wallet result at all";
            EXPECT_EQ(kit::ShareService::shared().handledURLs().back(), foreign);
            continue;
        }
        EXPECT_TRUE(handled);
        if (c.paid) continue;
        // A result under the client's scheme that settles no awaited order shows this dialog.
        EXPECT_EQ(dialogMessage(), "交易异常");
        answerDialog("确定");
    }

    // Once: the same result handed in again after it counted settles nothing.
    AwaitedOrders::await("T1", "18", PaymentKind::purchase);
    posts.clear();
    ReturnAddressRouter::openURL(good);
    // The second hand-in finds no awaited order left and shows the dialog checked below.
    ReturnAddressRouter::openURL(good);
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(dialogMessage(), "交易异常");
}

TEST_F(ReturnAddressTest, FailedOrForgedResultsShowTheirDialog) {
    kit::UserDefaults::standard().set("zfbPayType", "1");
    static const TestRSAKeys forger = TestRSAKeys::generate();
    struct Case {
        std::string address;
        const char* message;
    };
    // A bad signature, a failure status from the wallet and an unreadable payload each map to
    // their own message.
    const Case cases[] = {
        {resultAddress(forger), "交易错误"},
        {resultAddress(walletKeys(), "6001"), "交易失败"},
        {"com.lumo.vantra1.1://safepay/?not-json", "交易异常"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ReturnAddressRouter::openURL(c.address));
        EXPECT_EQ(dialogMessage(), c.message);
        // These dialogs carry no title.
        EXPECT_EQ(openDialogs().front()->title(), "");
        answerDialog("确定");
    }
    // None of the failed results may post a notification.
    EXPECT_TRUE(posts.empty());
}

TEST_F(ReturnAddressTest, ShareReturnsGoToTheShareClientOnly) {
    // A scheme other than the client's own, handled like the foreign one above.
    const std::string address = "share1234://platformapi/back?code=ok";
    EXPECT_TRUE(ReturnAddressRouter::openURL(address));
    EXPECT_EQ(kit::ShareService::shared().handledURLs().back(), address);
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(ReturnAddressTest, PushTokenIsStoredAsPlainHexAndNeverLogged) {
    kit::Application::shared().setIconBadgeNumber(3);
    // The token arrives bracketed, spaced and in upper case.
    PushRegistration::didRegister(kit::Application::shared(), "<5F2B0E1C 9A7D4E3F>");
    // Stored without brackets or spaces, in lower case.
    EXPECT_EQ(kit::UserDefaults::standard().object("apnsToken"), Json("5f2b0e1c9a7d4e3f"));
    // Registering also clears the icon badge set to 3 above.
    EXPECT_EQ(kit::Application::shared().iconBadgeNumber(), 0);
    ASSERT_FALSE(logLines.empty());
    // Neither letter case of the token's start may appear in any log line.
    for (const auto& line : logLines) {
        EXPECT_EQ(line.find("5f2b0e1c"), std::string::npos) << line;
        EXPECT_EQ(line.find("5F2B0E1C"), std::string::npos) << line;
    }
}
