/*
 * Runs the sandbox shop server as one shared process and checks its HTTP answers end to end. The
 * areas covered are signs over query values, start-up configuration and cipher keys, paged lists,
 * the sold-out and announce cycle, injected faults, the request log, bad input, web pages and
 * pictures, and account flows. Each test goes through shop(): get, signedGet and post call client
 * endpoints, while control and controlGet steer or read the sandbox's own state, such as the
 * clock, faults, config, logs and sent codes. Because of that shared state, a test may sell out
 * periods or move the clock freely. The last test starts its own SandboxProcess instances to check
 * that stopping works while a request is still being held.
 */
#include "support/SandboxSuite.h"

#include "kit/foundation/RSASignature.h"
#include "net/TYSignUtil.h"
#include "sandbox/Md5.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace {

using Json = SandboxProcess::Json;
using Query = std::vector<std::pair<std::string, std::string>>;

// The body expected whenever a sign is refused. Tests compare whole objects against it, so any
// extra or changed field in a refusal fails them.
const Json kSignFailure = Json::parse(R"({"succeed":"0","msg":"校验失败"})");

// One sandbox for the whole suite; every test starts from the seed.
class SandboxServerTest : public SandboxSuite {
protected:
    // Starts the shared sandbox with a 30-second announce countdown. The sold-out test moves the
    // clock by 31 seconds to get past it.
    static void SetUpTestSuite() { start({.countdownSeconds = 30}); }

    // Fetches one page of PRODUCT_ALL, optionally filtered by pt_id. u_id is sent empty but is not
    // among the signed keys, so the sign covers pt_id, PIN, idfa and routermac in that order. The
    // answer is a dictionary with the page under "pro" and the product types under "type".
    static Json productAll(const std::string& page, const std::string& ptid = "") {
        return shop()
            .signedGet("PRODUCT_ALL", {{"pt_id", ptid}, {"idfa", "I"}, {"routermac", "M"}, {"u_id", ""}, {"PIN", page}},
                       {"pt_id", "PIN", "idfa", "routermac"})
            .json();
    }

    // Follows a record's absolute detail link. Cutting off the base URL leaves the path and query
    // to request, and the sign covers the record's pn_id, p_id and pro_no in that order. This
    // relies on detail starting with baseUrl.
    static Json detailOf(const Json& record) {
        const std::string address = record.value("detail", "");
        const std::string target = address.substr(shop().baseUrl().size());
        return shop()
            .get(target, shop().sign({record.value("pn_id", ""), record.value("p_id", ""), record.value("pro_no", "")}))
            .json();
    }
};

// The CIPHER sign is the MD5 hex of the date followed by a fixed suffix, not a sign made with the
// shared key. The answer's cipher must decode, with the client's own TYSignUtil decoder, to
// exactly the sandbox key.
TEST_F(SandboxServerTest, CipherIsAnsweredOnlyForTheRightDateSignAndDecodesToTheKey) {
    const std::string date = "20240501";
    const Json good = shop().get("/api/ios/system/CIPHER.php?date=" + date, sandbox::md5Hex(date + "PxVnHarp")).json();
    ASSERT_EQ(good.value("succeed", ""), "1");
    EXPECT_EQ(TYSignUtil::sharedMD5Sign().decodeCipher(good.value("cipher", "")), shop().key());

    // Same sign, but a different date in the query. The sign is checked against the queried date,
    // so this request must get the refusal.
    EXPECT_EQ(shop().get("/api/ios/system/CIPHER.php?date=20240502", sandbox::md5Hex(date + "PxVnHarp")).json(),
              kSignFailure);
}

TEST_F(SandboxServerTest, StartUpAnswersCarryConfigurationNoticeAndUpdate) {
    // Device fields a client sends at start-up. CONF signs six of them, while NOTICE and UPDATE
    // sign eight, including u_id and version, so one query serves all three endpoints.
    const Query device = {{"date", "20240501"}, {"udid", "U"},        {"idfa", "I"},
                          {"yueyu", "0"},       {"phonecard", "1"},   {"networktype", "wifi"},
                          {"osversion", "17"},  {"version", "1_0_0"}, {"u_id", ""}};
    const std::vector<std::string> noticeKeys = {"u_id",      "udid",        "idfa",      "yueyu",
                                                 "phonecard", "networktype", "osversion", "version"};
    // Re-reads CONF with the same device, so the answers before and after the config change can be
    // compared directly.
    auto conf = [&] {
        return shop()
            .signedGet("CONF", device, {"date", "udid", "yueyu", "phonecard", "networktype", "osversion"})
            .json();
    };

    const Json config = conf();
    ASSERT_EQ(config.value("succeed", ""), "1") << config.dump();
    EXPECT_EQ(config.value("enable", ""), "1");
    // rfind at position 0 is a prefix test. It returns 0 only when download starts with the
    // sandbox's own /api/web/ address; any other prefix gives npos.
    EXPECT_EQ(config.value("download", "").rfind(shop().baseUrl() + "/api/web/", 0), 0u)
        << "addresses point at the sandbox";
    // Payment keys travel in cipher form and decode with the client's decoder.
    EXPECT_EQ(TYSignUtil::sharedMD5Sign().decodeCipher(config.value("PartnerID", "")), "2088000000000001");
    // The key halves fit the sandbox's own pairs: orders the client signs verify, and wallet
    // results the sandbox signs verify on the client.
    const Json keys = shop().controlGet("payment-keys");
    // Decodes a cipher-form key from the first CONF answer. config is captured by reference, so
    // the lambda is only usable while config lives.
    const auto decoded = [&](const char* name) {
        return TYSignUtil::sharedMD5Sign().decodeCipher(config.value(name, ""));
    };
    // Signs a sample order with the decoded private key. An empty optional means signing failed,
    // so the ASSERT comes before the dereference on the next line.
    const auto order = kit::RSASignature::sign("partner=\"2088\"&total_fee=\"1.00\"", decoded("PartnerPrivKey"));
    ASSERT_TRUE(order.has_value());
    EXPECT_TRUE(
        kit::RSASignature::verify("partner=\"2088\"&total_fee=\"1.00\"", *order, keys["merchant"].value("public", "")));
    // The reverse direction: a wallet result signed with the sandbox's wallet private key must
    // verify with AlipayPubKey as the client decodes it.
    const auto result = kit::RSASignature::sign("resultStatus=9000", keys["wallet"].value("private", ""));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(kit::RSASignature::verify("resultStatus=9000", *result, decoded("AlipayPubKey")));

    // One control call changes three answers. conf sets enable to 0 and removes buy_max through
    // null, notice sets msg, and update sets its two flags.
    shop().control("config", {{"conf", {{"enable", "0"}, {"buy_max", nullptr}}},
                              {"notice", {{"msg", "停机维护"}}},
                              {"update", {{"enable", "1"}, {"force_enable", "0"}}}});
    const Json reduced = conf();
    EXPECT_EQ(reduced.value("enable", ""), "0");
    EXPECT_FALSE(reduced.contains("buy_max")) << "null removes a key, so the client's built-in value applies";
    EXPECT_EQ(shop().signedGet("NOTICE", device, noticeKeys).json().value("msg", ""), "停机维护");
    const Json update = shop().signedGet("UPDATE", device, noticeKeys).json();
    EXPECT_EQ(update.value("enable", ""), "1");
    EXPECT_EQ(update.value("force_enable", ""), "0");
}

TEST_F(SandboxServerTest, WrongSignsAreRefusedWithTheExactAnswer) {
    // PRODUCT_PARTICIPANTS signs PIN, then pn_id, so the right sign covers the values 1 and 20001
    // in that order.
    const std::string query = "?PIN=1&pn_id=20001";
    struct Case {
        const char* why;
        std::string sign;
    };
    const std::string right = shop().sign({"1", "20001"});
    // Each case differs from the right sign in exactly one way. Every one must still get HTTP 200
    // with the refusal body, not an HTTP error status.
    const Case cases[] = {
        {"no sign", ""},
        {"values in the wrong order", shop().sign({"20001", "1"})},
        {"signed without the key", sandbox::md5Hex("120001")},
        {"uppercase digest",
         [&] {
             // The same digest in uppercase. The sandbox compares case-sensitively, so only the
             // lowercase hex is accepted.
             std::string upper = right;
             for (char& c : upper) c = static_cast<char>(std::toupper(c));
             return upper;
         }()},
    };
    for (const Case& c : cases) {
        const auto answer = shop().get("/api/ios/sdk/PRODUCT_PARTICIPANTS.php" + query, c.sign);
        EXPECT_EQ(answer.status, 200) << c.why;
        EXPECT_EQ(answer.json(), kSignFailure) << c.why;
    }
    // The unchanged query with the right sign gets the participants array. This shows the refusals
    // above come from the sign alone.
    EXPECT_TRUE(shop().get("/api/ios/sdk/PRODUCT_PARTICIPANTS.php" + query, right).json().is_array());
}

TEST_F(SandboxServerTest, QueryIsReadLikePhpBeforeTheSignIsChecked) {
    // A '+' left unescaped by the client reads as a space, so only a sign over the space matches.
    const std::string target =
        "/api/ios/sdk/LOGIN.php?account=13800000001&password=12+3456&udid=u%20d&idfa=&apn_token=&networktype=wifi";
    // password=12+3456 reads as "12 3456" and udid=u%20d reads as "u d". With a sign over those
    // decoded values, the request gets past the sign check and fails only at the credential check,
    // as a wrong password.
    const Json withSpace = shop().get(target, shop().sign({"13800000001", "12 3456", "u d", "", "", "wifi"})).json();
    EXPECT_EQ(withSpace.value("msg", ""), "账号或密码错误");
    // Signing the raw '+' instead of the decoded space is refused.
    EXPECT_EQ(shop().get(target, shop().sign({"13800000001", "12+3456", "u d", "", "", "wifi"})).json(), kSignFailure);

    // A normal login as the first seed user. udid is non-ASCII text, so this also checks that such
    // a value survives URL encoding and still matches the sign.
    const Json login = shop()
                           .signedGet("LOGIN", {{"account", "13800000001"}, {"password", "123456"}, {"udid", "设备"}},
                                      {"account", "password", "udid", "idfa", "apn_token", "networktype"})
                           .json();
    EXPECT_EQ(login.value("succeed", ""), "1");
    EXPECT_EQ(login.value("u_id", ""), "1");
    EXPECT_EQ(login.value("money", ""), "1000");
    EXPECT_FALSE(login.value("token", "").empty());
}

TEST_F(SandboxServerTest, PagedListsEndWithAnEmptyPage) {
    struct Case {
        const char* endpoint;
        Query query;
        std::vector<std::string> signedKeys;
        int pageSize;
    };
    // The first running period's pn_id and p_id feed the history and participants queries below.
    const Json firstPage = productAll("1");
    const std::string pnid = firstPage["pro"][0].value("pn_id", "");
    const std::string pid = firstPage["pro"][0].value("p_id", "");
    // Each case gives the endpoint, its fixed query, the signed keys in order, and the most
    // records one page may hold.
    const Case cases[] = {
        {"PRODUCT_NEWANNOUNCE",
         {{"u_id", ""}, {"idfa", "I"}, {"routermac", "M"}},
         {"u_id", "PIN", "idfa", "routermac"},
         10},
        {"PRODUCT_HISTORY", {{"p_id", pid}}, {"PIN", "p_id"}, 10},
        {"PRODUCT_PARTICIPANTS", {{"pn_id", pnid}}, {"PIN", "pn_id"}, 20},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        int page = 1;
        // Walks pages from 1 until the first empty array. When the loop breaks, page is the number
        // of that empty page.
        for (;; ++page) {
            Query query = c.query;
            query.emplace_back("PIN", std::to_string(page));
            const Json answer = shop().signedGet(c.endpoint, query, c.signedKeys).json();
            ASSERT_TRUE(answer.is_array()) << c.endpoint << " page " << page << ": " << answer.dump();
            if (answer.empty()) break;
            EXPECT_LE(static_cast<int>(answer.size()), c.pageSize) << c.endpoint;
            for (const Json& record : answer) seen.insert(record.dump());
        }
        // page above 1 means at least page 1 held records.
        EXPECT_GT(page, 1) << c.endpoint << " had no records at all";
        // With pages 1..n holding records, page is n+1, and the bound (page-2)*pageSize counts the
        // n-1 full pages before the last. For example, pages of 10, 10 and 4 give page 4 and a
        // bound of 20. 24 distinct records pass, but repeated records would fall to 20 or below.
        EXPECT_GT(static_cast<int>(seen.size()), (page - 2) * c.pageSize) << c.endpoint << ": pages repeat records";
    }

    // All products: 12 running periods, ten to a page, the page inside a dictionary.
    EXPECT_EQ(productAll("1")["pro"].size(), 10u);
    // 12 periods at ten a page leave two on page 2. Page 3 is empty but still carries the five
    // product types, and filtering by pt_id 4 leaves two periods.
    EXPECT_EQ(productAll("2")["pro"].size(), 2u);
    EXPECT_EQ(productAll("3")["pro"], Json::array());
    EXPECT_EQ(productAll("3")["type"].size(), 5u);
    EXPECT_EQ(productAll("1", "4")["pro"].size(), 2u);
}

TEST_F(SandboxServerTest, SoldOutPeriodAnnouncesTheLuckyNumberOfTheFormula) {
    const Json running = productAll("1")["pro"][0];
    // control sellout marks the period as sold. Its answer carries the lucky number the
    // announcement must later show.
    const Json sold = shop().control("sellout", {{"pn_id", running["pn_id"]}});
    ASSERT_EQ(sold.value("ok", false), true) << sold.dump();

    // Before the countdown ends, the detail shows announce_status 1 and new_pro_no set to the next
    // period's number. For example, pro_no "3" gives "4".
    const Json counting = detailOf(running);
    EXPECT_EQ(counting.value("announce_status", ""), "1");
    EXPECT_EQ(counting.value("announce_name", "?"), "") << "no winner before the countdown ends";
    EXPECT_EQ(counting.value("new_pro_no", ""), std::to_string(std::stoi(running.value("pro_no", "0")) + 1));

    // Moving the sandbox clock 31 seconds ahead passes the 30-second countdown set in
    // SetUpTestSuite.
    shop().control("clock", {{"offset", 31}});
    const Json announced = detailOf(running);
    EXPECT_EQ(announced.value("announce_no", ""), sold.value("lucky", ""));
    EXPECT_FALSE(announced.value("announce_name", "").empty());

    // The calculation shows the 50 summed time values; the numbers agree with each other.
    const Json result = shop().signedGet("PRODUCT_RESULT", {{"pn_id", running.value("pn_id", "")}}, {"pn_id"}).json();
    ASSERT_EQ(result.value("succeed", ""), "1") << result.dump();
    ASSERT_EQ(result["jackpot"].size(), 50u);
    long long sum = 0;
    // Each record's yiju must be its time with ':' and '.' removed, read as a number, so leading
    // zeros drop. For example, "09:05:00.007" gives 90500007.
    for (const Json& record : result["jackpot"]) {
        std::string digits;
        for (char c : record.value("time", ""))
            if (c != ':' && c != '.') digits += c;  // "12:03:09.045"
        EXPECT_EQ(record.value("yiju", ""), std::to_string(std::stoll(digits)));
        sum += std::stoll(record.value("yiju", "0"));
    }
    // num is the period's share count, and the lucky number is sum % num + 10000001. For example,
    // a sum of 1000 with 7 shares gives yu 6 and announce_num 10000007.
    const long long shares = std::stoll(running.value("num", "0"));
    EXPECT_EQ(result.value("announce_sum", ""), std::to_string(sum));
    EXPECT_EQ(result.value("yu", ""), std::to_string(sum % shares));
    EXPECT_EQ(result.value("announce_num", ""), std::to_string(sum % shares + 10000001));
    EXPECT_EQ(result.value("announce_num", ""), sold.value("lucky", ""));

    // The winner's numbers for this period. The lucky number must be among them, and their count
    // must equal announce_num in the detail.
    const Json numbers =
        shop()
            .signedGet("USER_JACKPOT",
                       {{"u_id", announced.value("announce_id", "")}, {"pn_id", running.value("pn_id", "")}},
                       {"pn_id", "u_id"})
            .json();
    ASSERT_TRUE(numbers.is_array());
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), Json(sold.value("lucky", ""))), numbers.end());
    EXPECT_EQ(numbers.size(), std::stoul(announced.value("announce_num", "0")));
}

TEST_F(SandboxServerTest, InjectedFaultsArriveAsInjected) {
    const std::string target = "/api/ios/sdk/CONF.php?date=1";
    struct Case {
        Json fault;
        int status;
        std::string body;
        std::string contentType;
    };
    // The fault's body, status and content type must come back unchanged. Leaving out status and
    // content_type gives 200 and text/html, as the first case shows. The third body is JSON cut
    // short and is passed through as is.
    const Case cases[] = {
        {{{"body", "<html>维护中</html>"}}, 200, "<html>维护中</html>", "text/html; charset=utf-8"},
        {{{"body", "oops"}, {"status", 500}, {"content_type", "text/plain"}}, 500, "oops", "text/plain"},
        {{{"body", "{\"succeed\":\"1\""}, {"content_type", "application/json"}},
         200,
         "{\"succeed\":\"1\"",
         "application/json"},
    };
    for (const Case& c : cases) {
        Json fault = c.fault;
        // Every case targets CONF, which the request below hits with a bad sign, so a fault that
        // has ended shows the refusal.
        fault["endpoint"] = "CONF";
        ASSERT_EQ(shop().control("fault", fault).value("ok", false), true);
        const auto answer = shop().get(target, "whatever");
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, c.body);
        EXPECT_EQ(answer.contentType, c.contentType);
        EXPECT_EQ(shop().get(target, "whatever").json(), kSignFailure) << "a fault hits one request by default";
    }

    // A fault with only delay and times 2 slows the next two CONF requests by 0.4 seconds each and
    // leaves their answers unchanged.
    shop().control("fault", {{"endpoint", "CONF"}, {"delay", 0.4}, {"times", 2}});
    for (int i = 0; i < 2; ++i) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(shop().get(target, "x").json(), kSignFailure) << "a delay alone keeps the real answer";
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    }

    // times -1 keeps the fault in place, so the second request still gets "x". A fault control
    // carrying only the endpoint clears it, and the real refusal returns.
    shop().control("fault", {{"endpoint", "PRODUCT_INDEX"}, {"body", "x"}, {"times", -1}});
    shop().get("/api/ios/sdk/PRODUCT_INDEX.php");
    EXPECT_EQ(shop().get("/api/ios/sdk/PRODUCT_INDEX.php").body, "x");
    shop().control("fault", {{"endpoint", "PRODUCT_INDEX"}});
    EXPECT_EQ(shop().get("/api/ios/sdk/PRODUCT_INDEX.php").json(), kSignFailure);
}

TEST_F(SandboxServerTest, ReceivedRequestsAreListedDecoded) {
    // Posting an empty object to requests empties the log, so the one NOTICE request below is its
    // only entry.
    shop().control("requests", Json::object());
    shop().get("/api/ios/sdk/NOTICE.php?version=1_0_0&u_id=&udid=%E8%AE%BE%E5%A4%87+1", "bad");
    const Json listed = shop().controlGet("requests", "endpoint=NOTICE")["requests"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["params"].value("udid", ""), "设备 1");
    EXPECT_EQ(listed[0].value("sign", ""), "bad");
    // The default of true means a missing sign_ok field fails this check as well.
    EXPECT_EQ(listed[0].value("sign_ok", true), false);
}

TEST_F(SandboxServerTest, BadInputAnswersAnErrorDictionaryAndNeverStopsTheServer) {
    struct Case {
        const char* why;
        std::string endpoint;
        Query query;
        std::vector<std::string> signedKeys;
    };
    // Each case is validly signed, so the answer must come from the endpoint's input checks: a
    // dictionary with succeed "0" and a message. The "page past int" value has 20 digits, more
    // than even a 64-bit integer holds.
    const Case cases[] = {
        {"missing account",
         "LOGIN",
         {{"password", "123456"}},
         {"account", "password", "udid", "idfa", "apn_token", "networktype"}},
        {"page is not a number", "PRODUCT_NEWANNOUNCE", {{"PIN", "abc"}}, {"u_id", "PIN", "idfa", "routermac"}},
        {"page zero", "PRODUCT_HISTORY", {{"PIN", "0"}, {"p_id", "101"}}, {"PIN", "p_id"}},
        {"page past int",
         "PRODUCT_ALL",
         {{"pt_id", ""}, {"PIN", "99999999999999999999"}},
         {"pt_id", "PIN", "idfa", "routermac"}},
        {"unknown period", "PRODUCT_RESULT", {{"pn_id", "'; DROP TABLE"}}, {"pn_id"}},
        {"unknown period", "PRODUCT_PARTICIPANTS", {{"pn_id", "-1"}, {"PIN", "1"}}, {"PIN", "pn_id"}},
        {"wrong product",
         "PRODUCT_DETAIL",
         {{"pn_id", "20001"}, {"p_id", "999"}, {"pro_no", "1"}},
         {"pn_id", "p_id", "pro_no"}},
        {"bad number",
         "REGISTER",
         {{"account", "12345"}, {"password", "123456"}},
         {"account", "password", "udid", "idfa", "apn_token", "networktype"}},
        {"bad type", "SMSCODE", {{"account", "13800000009"}, {"type", "7"}}, {"account", "type"}},
    };
    for (const Case& c : cases) {
        const Json answer = shop().signedGet(c.endpoint, c.query, c.signedKeys).json();
        EXPECT_EQ(answer.value("succeed", ""), "0") << c.why << ": " << answer.dump();
        EXPECT_FALSE(answer.value("msg", "").empty()) << c.why;
    }

    // A 9 MiB body is refused with status 413, yet still gets the error dictionary.
    const auto huge = shop().post("/api/ios/sdk/DEBUG.php", std::string(9 * 1024 * 1024, 'x'), "application/json", "s");
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(huge.json().value("succeed", ""), "0");
    // A malformed JSON body must answer succeed "0" rather than break the request.
    const auto notJson =
        shop().post("/api/ios/sdk/DEBUG.php", "{not json", "application/json", shop().sign({"(null)"}));
    EXPECT_EQ(notJson.json().value("succeed", ""), "0");
    // An unknown endpoint gets 404 with the same error dictionary.
    const auto unknown = shop().get("/api/ios/sdk/NO_SUCH.php");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.json().value("succeed", ""), "0");
    // Control calls check their input too. A broken JSON body gets 400, and a non-numeric offset
    // answers ok false.
    EXPECT_EQ(shop().post("/sandbox/clock", "[1,").status, 400);
    EXPECT_EQ(shop().control("clock", {{"offset", "soon"}}).value("ok", true), false);

    // An ordinary request after all the above confirms the process is still answering.
    EXPECT_EQ(productAll("1")["pro"].size(), 10u) << "still serving";
}

TEST_F(SandboxServerTest, ErrorReportsAreSignedOverTheirBodyText) {
    const std::string body = R"({"debug":"<html>bad gateway</html>"})";
    // The DEBUG sign covers the value of the body's debug field, not the raw JSON text. The debug
    // control read then lists each accepted report.
    const Json answer =
        shop()
            .post("/api/ios/sdk/DEBUG.php", body, "application/json", shop().sign({"<html>bad gateway</html>"}))
            .json();
    EXPECT_EQ(answer.value("succeed", ""), "1");
    EXPECT_EQ(shop().controlGet("debug")["reports"], Json::array({"<html>bad gateway</html>"}));
}

TEST_F(SandboxServerTest, RegisteredUserSignsIn) {
    const std::vector<std::string> signedKeys = {"account", "password", "udid", "idfa", "apn_token", "networktype"};
    // Registration takes the code "(null)". The query also serves LOGIN, where the extra code key
    // is simply unsigned.
    const Query account = {{"account", "13912345678"}, {"password", "abcdef"}, {"code", "(null)"}};
    const Json registered = shop().signedGet("REGISTER", account, signedKeys).json();
    ASSERT_EQ(registered.value("succeed", ""), "1") << registered.dump();
    // Registering the same number a second time is refused with the already-registered message.
    EXPECT_EQ(shop().signedGet("REGISTER", account, signedKeys).json().value("msg", ""), "该手机号已注册");
    const Json login = shop().signedGet("LOGIN", account, signedKeys).json();
    // Login returns the newly registered u_id, and a new user starts with 0 coins.
    EXPECT_EQ(login.value("u_id", ""), registered.value("u_id", "x"));
    EXPECT_EQ(login.value("money", ""), "0");
}

}  // namespace

namespace {

// The signed-key order shared by LOGIN and REGISTER in this namespace.
const std::vector<std::string> kAccountKeys = {"account", "password", "udid", "idfa", "apn_token", "networktype"};

TEST_F(SandboxServerTest, PasswordResetNeedsTheCodeSentToTheNumber) {
    const Json sent =
        shop().signedGet("SMSCODE", {{"account", "13800000002"}, {"type", "2"}}, {"account", "type"}).json();
    ASSERT_EQ(sent.value("succeed", ""), "1") << sent.dump();
    // The control sms read gives the six-digit code last sent to the number, so the test can type
    // the real code.
    const std::string code = shop().controlGet("sms", "account=13800000002").value("code", "");
    ASSERT_EQ(code.size(), 6u);

    // The new password "654321" with `typed` as the code: the answer's `succeed`.
    auto resetWith = [](const std::string& typed) {
        return shop()
            .signedGet("PASSBACK", {{"account", "13800000002"}, {"password", "654321"}, {"code", typed}},
                       {"account", "password", "code"})
            .json()
            .value("succeed", "");
    };
    // A wrong code that is guaranteed to differ from the real one: 000000, unless the real code
    // happens to be 000000.
    EXPECT_EQ(resetWith(code == "000000" ? "111111" : "000000"), "0");
    EXPECT_EQ(resetWith(code), "1");
    // After the reset, the new password logs in. SMSCODE with type 1 for this registered number is
    // refused, while type 2 above was accepted.
    EXPECT_EQ(shop()
                  .signedGet("LOGIN", {{"account", "13800000002"}, {"password", "654321"}}, kAccountKeys)
                  .json()
                  .value("succeed", ""),
              "1");
    EXPECT_EQ(shop()
                  .signedGet("SMSCODE", {{"account", "13800000002"}, {"type", "1"}}, {"account", "type"})
                  .json()
                  .value("msg", ""),
              "该手机号已注册");
}

TEST_F(SandboxServerTest, SocialAccountSignsInOnceBoundByRegistration) {
    const std::vector<std::string> certKeys = {"wx_token", "qq_token", "udid", "idfa", "apn_token"};
    const Query social = {{"wx_token", "wx-42"}, {"qq_token", ""}};
    // An unbound wx_token gets the bind-first message rather than a login.
    EXPECT_EQ(shop().signedGet("THIRDCERT", social, certKeys).json().value("msg", ""), "请绑定手机号");
    // Registering with wx_token binds the token to the new account, so the same THIRDCERT request
    // then signs in as that user.
    const Json bound = shop()
                           .signedGet("REGISTER",
                                      {{"account", "13700000000"},
                                       {"password", "123456"},
                                       {"wx_token", "wx-42"},
                                       {"qq_token", ""},
                                       {"nickname", "微信用户"}},
                                      kAccountKeys)
                           .json();
    ASSERT_EQ(bound.value("succeed", ""), "1");
    const Json signedIn = shop().signedGet("THIRDCERT", social, certKeys).json();
    EXPECT_EQ(signedIn.value("succeed", ""), "1");
    EXPECT_EQ(signedIn.value("u_id", ""), bound.value("u_id", "x"));
}

TEST_F(SandboxServerTest, WebPagesAndPicturesAreServed) {
    // Each listed page must be served as UTF-8 HTML containing an <html> tag. An unknown page gets
    // 404.
    for (const char* page : {"service.html", "rule.html", "aboutus.html", "help.html", "consumer.html", "consult.html",
                             "paysucceed.html", "activity.html"}) {
        const auto answer = shop().get(std::string("/api/web/") + page);
        EXPECT_EQ(answer.status, 200) << page;
        EXPECT_EQ(answer.contentType, "text/html; charset=utf-8") << page;
        EXPECT_NE(answer.body.find("<html>"), std::string::npos) << page;
    }
    EXPECT_EQ(shop().get("/api/web/missing.html").status, 404);

    struct Case {
        const char* name;
        unsigned width;
    };
    for (const Case& c : {Case{"product-101-1.png", 750}, Case{"banner-1.png", 750}, Case{"avatar-7.png", 160}}) {
        const auto answer = shop().get(std::string("/sandbox/img/") + c.name);
        ASSERT_EQ(answer.status, 200) << c.name;
        EXPECT_EQ(answer.contentType, "image/png");
        // The size check keeps the reads at bytes 16 to 19 inside the body.
        ASSERT_GT(answer.body.size(), 24u);
        EXPECT_EQ(answer.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
        const auto byte = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(answer.body[at])); };
        // After the 8-byte PNG signature come the 4-byte chunk length and the 4-byte IHDR type, so
        // bytes 16 to 19 hold the big-endian width. For example, 00 00 02 EE reads as 750.
        EXPECT_EQ(byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19), c.width) << c.name;
    }
    // A nested path under the picture folder is not served.
    EXPECT_EQ(shop().get("/sandbox/img/a/b.png").status, 404);
}

}  // namespace

namespace {

TEST(SandboxProcessTest, SandboxStopsCleanlyOnTerminationWhileBusy) {
    // Runs twice, without and with bots. Each run uses a fresh sandbox process rather than the
    // suite's shared one.
    for (const bool bots : {false, true}) {
        SandboxProcess sandbox(SandboxProcess::Options{.bots = bots});
        // A request held by an injected delay must not hold up the stop.
        sandbox.control("fault", {{"endpoint", "CONF"}, {"delay", 60}});
        // The thread's CONF request sits in the 60-second delay. The loop below waits until the
        // log shows that request has arrived, so stop runs while it is still in flight.
        std::thread held([&] { sandbox.get("/api/ios/sdk/CONF.php"); });
        while (sandbox.controlGet("requests", "endpoint=CONF")["requests"].empty()) std::this_thread::yield();
        // 0 from stop is the clean exit. held captures sandbox by reference, so it must be joined
        // before sandbox is destroyed at the end of the iteration.
        EXPECT_EQ(sandbox.stop(), 0) << (bots ? "with bots" : "without bots");
        held.join();
    }
}

}  // namespace
