/*
 * Checks, for every endpoint in endpoints::all, the method, address, sign, body and pictures that
 * SignedRequest::build makes from a RequestInput. Expected addresses and signed texts are written
 * with placeholders, which expand() fills with the fixture's device values; addressOf() turns a
 * folder prefix into the test host's address. A second test checks that without a stored cipher
 * only the CIPHER endpoint builds, and that PRODUCT_DETAIL needs a server-given address.
 */
#include "net/Endpoints.h"
#include "net/SignedRequest.h"
#include "net/TYSignUtil.h"

#include "support/RequestTestFixture.h"

#include "kit/foundation/UserDefaults.h"

#include <set>
#include <string>
#include <variant>

namespace {

// The fixture's device, as the query and the signature carry it.
constexpr const char* kCarrier = "%E4%B8%AD%E5%9B%BD%E7%A7%BB%E5%8A%A8";
// The same MAC appears with its colons escaped in the query and raw in the signed texts.
constexpr const char* kRouterMac = "a0%3Ab1%3Ac2%3Ad3%3Ae4%3Af5";

// Fills "{udid}", "{idfa}", "{device}" (the common fingerprint) and "{signInDevice}" (the sign-in
// requests' fingerprint) into an expected text.
std::string expand(std::string text) {
    // The udid is the md5 text of the fixture's device identifier.
    const std::string udid = TYSignUtil::md5String("DIE-0001");
    const std::string idfa = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
    // The device part shared by both fingerprints, already escaped as the query carries it.
    const std::string common = std::string("&device_type=x86_64&yueyu=0&phonecard=1&carriername=") + kCarrier +
                               "&vpn=0&routername=home&routermac=" + kRouterMac + "&networktype=wifi";
    // Order matters: the two fingerprints expand into text that still holds {udid} and {idfa}, so
    // they must be replaced before those two entries.
    const std::pair<std::string, std::string> fills[] = {
        {"{device}", "udid={udid}&idfa={idfa}" + common + "&osversion=6.1.0"},
        {"{signInDevice}", "udid={udid}&idfa={idfa}&apn_token=tok" + common + "&mac=0A1B2C3D4E5F&osversion=6.1.0"},
        {"{udid}", udid},
        {"{idfa}", idfa},
    };
    // Each search resumes past the value just inserted, so a value can never be searched again;
    // after a 32-character md5 for {udid}, the next search starts 32 characters on.
    for (const auto& [name, value] : fills)
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    return text;
}

// Holds a reference to the endpoint, which the table of cases needs to outlive.
struct Case {
    const Endpoint& endpoint;
    RequestInput input;
    std::string address;     // "sdk:" or "system:" for the folder's address on the test host
    std::string signedText;  // what the sign is the md5 of: the signed values, then the key ("key") or salt
};

std::string addressOf(const std::string& expected) {
    for (const char* folder : {"sdk", "system"}) {
        const std::string prefix = std::string(folder) + ":";
        if (expected.starts_with(prefix))
            return "http://shop.test/api/ios/" + std::string(folder) + "/" + expand(expected.substr(prefix.size()));
    }
    return expected;
}

// In the PAY_ZHIFUBAO case, the u_id and three of the pay amounts make up the signed text
// "U7523key".
const kit::Json orderBody = {{"info", kit::Json::array({{{"pn_id", "11"}, {"shop_num", "5"}}})},
                             {"total_pay", "5"},
                             {"balance_pay", "2"},
                             {"zfb_pay", "3"},
                             {"ab_pay", "3"},
                             {"u_id", "U7"}};

// u_id is set to a JSON null rather than erased, so the key stays and is signed as "<null>".
kit::Json withoutUser(kit::Json body) {
    body["u_id"] = nullptr;
    return body;
}

class EndpointsTest : public RequestTestFixture {
protected:
    void SetUp() override {
        RequestTestFixture::SetUp();
        storeCipher();
        // "tok" is the apn_token that the sign-in fingerprint and the sign-in signatures carry.
        kit::UserDefaults::standard().set("apnsToken", "tok");
    }
};

TEST_F(EndpointsTest, EveryEndpointBuildsItsAddressAndSign) {
    // NOTICE, UPDATE and PAY_OPTION share this signed text.
    const std::string noticeSign = "U7{udid}{idfa}01wifi6.1.01_0_0key";
    // Signed texts list only each endpoint's signed values, in an order that can differ from the
    // query: USER_JACKPOT sends u_id then pn_id but signs "11U7". CIPHER is the one case that ends
    // in a salt instead of "key".
    const Case cases[] = {
        {endpoints::CIPHER, {.values = {{"date", "20231115"}}}, "system:CIPHER.php?date=20231115", "20231115PxVnHarp"},
        {endpoints::CONF,
         {.values = {{"date", "20231115"}}},
         "sdk:CONF.php?date=20231115&udid={udid}&idfa={idfa}&device_type=x86_64&yueyu=0&phonecard=1&networktype=wifi"
         "&osversion=6.1.0&version=1_0_0",
         "20231115{udid}01wifi6.1.0key"},
        {endpoints::NOTICE, {.values = {{"u_id", "U7"}}}, "sdk:NOTICE.php?version=1_0_0&{device}&u_id=U7", noticeSign},
        {endpoints::UPDATE, {.values = {{"u_id", "U7"}}}, "sdk:UPDATE.php?version=1_0_0&{device}&u_id=U7", noticeSign},
        {endpoints::DEBUG, {.body = {{"debug", "<html>"}}}, "sdk:DEBUG.php", "<html>key"},
        {endpoints::LOGIN,
         {.values = {{"account", "13800000000"}, {"password", "pw"}}},
         "sdk:LOGIN.php?account=13800000000&password=pw&{signInDevice}",
         "13800000000pw{udid}{idfa}tokwifikey"},
        // A key no one gives goes out as the text of a missing value.
        {endpoints::REGISTER,
         {.values = {{"account", "A"},
                     {"password", "pw"},
                     {"nickname", "N"},
                     {"wx_token", "W"},
                     {"qq_token", "Q"},
                     {"img", "http://x/a.png"}}},
         "sdk:REGISTER.php?account=A&password=pw&{signInDevice}&code=%28null%29&nickname=N&wx_token=W&qq_token=Q"
         "&img=http%3A%2F%2Fx%2Fa.png",
         "Apw{udid}{idfa}tokwifikey"},
        {endpoints::THIRDCERT,
         {.values = {{"wx_token", "W"}, {"qq_token", "Q"}, {"nickname", "N"}, {"img", "I"}}},
         "sdk:THIRDCERT.php?wx_token=W&qq_token=Q&{signInDevice}&nickname=N&img=I",
         "WQ{udid}{idfa}tokkey"},
        {endpoints::SMSCODE,
         {.values = {{"account", "A"}, {"type", "2"}}},
         "sdk:SMSCODE.php?account=A&type=2",
         "A2key"},
        {endpoints::PASSBACK,
         {.values = {{"account", "A"}, {"password", "pw"}, {"code", "123456"}}},
         "sdk:PASSBACK.php?account=A&password=pw&code=123456",
         "Apw123456key"},
        {endpoints::PRODUCT_INDEX, {}, "sdk:PRODUCT_INDEX.php?{device}", "{udid}x86_64{idfa}a0:b1:c2:d3:e4:f5key"},
        {endpoints::PRODUCT_ALL,
         {.values = {{"pt_id", "3"}, {"u_id", "U7"}, {"PIN", "2"}}},
         "sdk:PRODUCT_ALL.php?pt_id=3&{device}&u_id=U7&PIN=2",
         "32{idfa}a0:b1:c2:d3:e4:f5key"},
        {endpoints::PRODUCT_NEWANNOUNCE,
         {.values = {{"u_id", "U7"}, {"PIN", "1"}}},
         "sdk:PRODUCT_NEWANNOUNCE.php?{device}&u_id=U7&PIN=1",
         "U71{idfa}a0:b1:c2:d3:e4:f5key"},
        {endpoints::PRODUCT_DETAIL,
         {.values = {{"pn_id", "11"}, {"p_id", "5"}, {"pro_no", "9"}},
          .address = "http://shop.test/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=11&t=中&n=%20"},
         "http://shop.test/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=11&t=%E4%B8%AD&n=%20",
         "1159key"},
        {endpoints::PRODUCT_PARTICIPANTS,
         {.values = {{"pn_id", "11"}, {"PIN", "2"}}},
         "sdk:PRODUCT_PARTICIPANTS.php?pn_id=11&PIN=2",
         "211key"},
        {endpoints::PRODUCT_HISTORY,
         {.values = {{"PIN", "1"}, {"p_id", "5"}}},
         "sdk:PRODUCT_HISTORY.php?PIN=1&p_id=5",
         "15key"},
        {endpoints::PRODUCT_RESULT, {.values = {{"pn_id", "11"}}}, "sdk:PRODUCT_RESULT.php?pn_id=11", "11key"},
        {endpoints::PAY_OPTION,
         {.values = {{"u_id", "U7"}}},
         "sdk:PAY_OPTION.php?version=1_0_0&{device}&u_id=U7",
         noticeSign},
        {endpoints::PAY_ZHIFUBAO, {.body = orderBody}, "sdk:PAY_ZHIFUBAO.php", "U7523key"},
        // A null in the body is signed as the platform writes it.
        {endpoints::PAY_AIBEI, {.body = withoutUser(orderBody)}, "sdk:PAY_AIBEI.php", "<null>523key"},
        {endpoints::PAY_TOPUP,
         {.values = {{"u_id", "U"}, {"money", "150"}, {"type", "zfbPay"}}},
         "sdk:PAY_TOPUP.php?u_id=U&money=150&type=zfbPay",
         "U150zfbPaykey"},
        {endpoints::PAY_LIST, {.values = {{"u_id", "U7"}, {"PIN", "1"}}}, "sdk:PAY_LIST.php?u_id=U7&PIN=1", "U71key"},
        {endpoints::USER_JACKPOT,
         {.values = {{"u_id", "U7"}, {"pn_id", "11"}}},
         "sdk:USER_JACKPOT.php?u_id=U7&pn_id=11",
         "11U7key"},
        {endpoints::USER_PARTICIPANTS,
         {.values = {{"PIN", "1"}, {"u_id", "U7"}, {"type", "all"}}},
         "sdk:USER_PARTICIPANTS.php?PIN=1&u_id=U7&type=all",
         "1U7allkey"},
        {endpoints::USER_FREEZE, {.values = {{"u_id", "U7"}}}, "sdk:USER_FREEZE.php?u_id=U7", "U7key"},
        {endpoints::USER_SEND, {.values = {{"u_id", "U7"}, {"PIN", "2"}}}, "sdk:USER_SEND.php?u_id=U7&PIN=2", "2U7key"},
        {endpoints::USER_WULIU,
         {.values = {{"u_id", "U7"},
                     {"name", "张三"},
                     {"mobile", "13800000000"},
                     {"phone", ""},
                     {"region", "广东 深圳"},
                     {"address", "A&B"}}},
         "sdk:USER_WULIU.php?u_id=U7&name=%E5%BC%A0%E4%B8%89&mobile=13800000000&phone="
         "&region=%E5%B9%BF%E4%B8%9C%20%E6%B7%B1%E5%9C%B3&address=A%26B",
         "U7张三13800000000广东 深圳A&Bkey"},
        {endpoints::USER_JACKPOTRECORD,
         {.values = {{"PIN", "1"}, {"u_id", "X"}}},
         "sdk:USER_JACKPOTRECORD.php?PIN=1&u_id=X",
         "1Xkey"},
        {endpoints::USER_BASKSINGLE,
         {.values = {{"PIN", "1"}, {"u_id", ""}, {"p_id", "P"}}},
         "sdk:USER_BASKSINGLE.php?PIN=1&u_id=&p_id=P",
         "1Pkey"},
        {endpoints::USER_BASKSINGLE_ADD,
         {.values = {{"pn_id", "11"}, {"p_id", "5"}, {"u_id", "U7"}, {"text", "好"}},
          .pictures = {"baskImage_1.png", "", ""}},
         "sdk:USER_BASKSINGLE_ADD.php?pn_id=11&p_id=5&u_id=U7&text=%E5%A5%BD",
         "115U7key"},
        {endpoints::USER,
         {.values = {{"u_id", "U7"}, {"token", "T"}}},
         "sdk:USER.php?u_id=U7&token=T&udid={udid}&idfa={idfa}",
         "U7T{udid}{idfa}key"},
        {endpoints::MENU,
         {.values = {{"u_id", ""}}},
         "sdk:MENU.php?version=1_0_0&{device}&u_id=",
         "{udid}{idfa}01wifi6.1.01_0_0key"},
        {endpoints::USER_BASIC_AVATAR,
         {.values = {{"u_id", "U7"}}, .pictures = {"ImageLow.png", "", ""}},
         "sdk:USER_BASIC.php?u_id=U7",
         "U7key"},
        {endpoints::USER_BASIC_NICKNAME,
         {.values = {{"u_id", "U7"}, {"nickname", "a+b"}}},
         "sdk:USER_BASIC.php?u_id=U7&nickname=a%2Bb",
         "U7a+bkey"},
        {endpoints::MESSAGE,
         {.values = {{"u_id", "U7"}, {"text", "#1\n"}}},
         "sdk:MESSAGE.php?u_id=U7&text=%231%0A",
         "U7key"},
    };

    // Each case's endpoint is recorded, so the comparison at the end fails when an endpoint in
    // endpoints::all has no case.
    std::set<const Endpoint*> walked;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint.name));
        walked.insert(&c.endpoint);
        // build returns either a ReadyRequest or a NotBuilt reason.
        auto built = SignedRequest::build(c.endpoint, c.input);
        ASSERT_TRUE(std::holds_alternative<ReadyRequest>(built));
        const auto& request = std::get<ReadyRequest>(built);
        EXPECT_EQ(request.method, c.endpoint.method);
        EXPECT_EQ(request.address, addressOf(c.address));
        EXPECT_EQ(request.sign, TYSignUtil::md5String(expand(c.signedText)));
        // Only postJson requests carry the body; every other method gets an empty Json.
        EXPECT_EQ(request.body, c.endpoint.method == Method::postJson ? c.input.body : kit::Json());
        const std::array<std::string, 3> noPictures{};
        // Only multipart requests keep the three picture slots; others get three empty names.
        EXPECT_EQ(request.pictures, c.endpoint.method == Method::postMultipart ? c.input.pictures : noPictures);
    }
    EXPECT_EQ(walked, std::set<const Endpoint*>(endpoints::all.begin(), endpoints::all.end()));
}

TEST_F(EndpointsTest, WithoutACipherOnlyTheCipherFetchIsBuiltAndAServerAddressMustBeGiven) {
    kit::UserDefaults::standard().remove("EncryptionAlgorithm");
    for (const Endpoint* endpoint : endpoints::all) {
        SCOPED_TRACE(std::string(endpoint->name));
        // The address is given, so for every endpoint except CIPHER only the missing cipher can
        // stop the build.
        auto built = SignedRequest::build(*endpoint, {.address = "http://shop.test/x.php"});
        if (endpoint == &endpoints::CIPHER)
            EXPECT_TRUE(std::holds_alternative<ReadyRequest>(built));
        else
            EXPECT_EQ(std::get<NotBuilt>(built), NotBuilt::noCipher);
    }
    storeCipher();
    // With a cipher stored again, PRODUCT_DETAIL without an address gives noAddress.
    EXPECT_EQ(std::get<NotBuilt>(SignedRequest::build(endpoints::PRODUCT_DETAIL, {})), NotBuilt::noAddress);
}

}  // namespace
