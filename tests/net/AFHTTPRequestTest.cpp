/*
 * Tests how SignedRequest::send deals with answers and failures, on top of RequestTestFixture's
 * fake transport, which routes file names to canned answers, can hold and release them, and
 * records what was sent. The tests cover the signature-failure notice, how arrays and other
 * non-object answers are passed and logged, the debug report of an unreadable answer (one in
 * flight at a time, secrets masked, cut to a size, signed), limits on logged failure text, the
 * cipher that must be stored first, escaping and signing of query values, server-given addresses,
 * and multipart pictures.
 */
#include "net/AFHTTPRequest.h"
#include "net/DebugReport.h"
#include "net/Endpoints.h"
#include "net/SignedRequest.h"

#include "support/RequestTestFixture.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/UserDefaults.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace {

// Builds a canned response from a content type and a body, with status 200 unless another is
// given.
kit::HttpResponse answer(std::string contentType, std::string body, int status = 200) {
    kit::HttpResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

class AFHTTPRequestTest : public RequestTestFixture {
protected:
    // recordInto fills exactly one of the two members, depending on whether the answer carries
    // JSON.
    struct Outcome {
        std::optional<kit::Json> answer;
        std::optional<kit::JsonError> error;
    };

    // A request to "X.php", through the same builder and senders as every endpoint's.
    static constexpr Endpoint X{"X", Folder::sdk, Method::get, {}, {}};

    // The completion refers to outcome, so outcome must outlive the drain that runs it.
    static Completion recordInto(Outcome& outcome) {
        return [&outcome](const Answer& answer) {
            if (answer.json())
                outcome.answer = *answer.json();
            else
                outcome.error = answer.error();
        };
    }

    // The completion only runs during drain(), so the outcome is complete when this returns.
    Outcome getX() {
        Outcome outcome;
        SignedRequest::send(X, {}, recordInto(outcome));
        drain();
        return outcome;
    }

    void SetUp() override {
        RequestTestFixture::SetUp();
        storeCipher();
        // A succeeding DEBUG route lets each debug report complete, so a test can see when none is
        // in flight.
        transport->routeJson("DEBUG.php", {{"succeed", "1"}});
    }
};

TEST_F(AFHTTPRequestTest, SignatureFailurePostsAgainGetCipherAndStillReachesSuccess) {
    int posts = 0;
    auto observation =
        kit::NotificationCenter::defaultCenter().observe("AgainGetCipher", [&](const kit::Json&) { ++posts; });
    // This failure message posts AgainGetCipher, and the answer is still handed to the completion
    // as a success.
    transport->routeJson("X.php", {{"succeed", "0"}, {"msg", "校验失败"}});
    auto outcome = getX();
    EXPECT_EQ(posts, 1);
    ASSERT_TRUE(outcome.answer);
    EXPECT_EQ(kit::textOf(*outcome.answer, "msg"), "校验失败");

    // A failing answer with another message does not post again, so the count stays at one.
    transport->routeJson("X.php", {{"succeed", "0"}, {"msg", "余额不足"}});
    getX();
    EXPECT_EQ(posts, 1);
}

TEST_F(AFHTTPRequestTest, ArraysPassQuietlyAndOtherValuesAreLoggedThenPassed) {
    transport->routeJson("X.php", kit::Json::array({1, 2}));
    auto array = getX();
    ASSERT_TRUE(array.answer);
    EXPECT_EQ(*array.answer, kit::Json::array({1, 2}));
    // An array is passed on without any log line.
    EXPECT_TRUE(logLines.empty());

    // A JSON string body is parsed even though it is served as text/html.
    transport->route("X.php", answer("text/html", "\"token=5f2b0e1c\""));
    auto text = getX();
    ASSERT_TRUE(text.answer);
    EXPECT_EQ(*text.answer, "token=5f2b0e1c");
    // The log line gives the kind and size of the value: 14 is the length of the decoded text
    // without its quotes.
    EXPECT_EQ(logLines, std::vector<std::string>{"返回信息：a text of 14 bytes"}) << "what came, not what it says";
}

TEST_F(AFHTTPRequestTest, UnreadableAnswerFailsAndIsReportedOnceAtATime) {
    transport->route("X.php", answer("text/html", "<html>oops</html>"));
    // Holding the responses keeps both answers outstanding until they are released one by one.
    transport->holdResponses(true);
    SignedRequest::send(X, {}, nullptr);
    SignedRequest::send(X, {}, nullptr);
    transport->release();
    transport->release();
    drain();
    // Two unreadable answers, one report, still held.
    auto reports = transport->requestsTo("DEBUG.php");
    // Both answers were unreadable, but the first report is still held, so the second starts none.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].method, "POST");
    EXPECT_EQ(kit::parseJson(reports[0].body), kit::Json({{"debug", "<html>oops</html>"}}));
    // The report is a POST whose JSON body carries the raw answer, signed over that text.
    EXPECT_EQ(reports[0].header("sign"), signOf("<html>oops</html>"));
    EXPECT_TRUE(DebugReport::isInFlight());

    transport->releaseAll();  // the report completes
    drain();
    EXPECT_FALSE(DebugReport::isInFlight());
    transport->holdResponses(false);
    // With no report in flight, the next unreadable answer fails its caller and starts a second
    // report.
    auto third = getX();
    EXPECT_TRUE(third.error);
    EXPECT_EQ(transport->requestsTo("DEBUG.php").size(), 2u);
    drain();
    EXPECT_FALSE(DebugReport::isInFlight());
}

TEST_F(AFHTTPRequestTest, ReportOfAnUnreadableAnswerCarriesNoSecretAndIsCapped) {
    // The stored user token is among the texts that the report must not carry.
    kit::UserDefaults::standard().set("userToken", "c0ffee42");
    // An error page that echoes the sign-in request and a token, then goes on for megabytes.
    const std::string page =
        "<h1>500</h1><p>GET /LOGIN.php?account=13800000000&password=hunter22&apn_token=5f2b0e1c"
        "</p><pre>{\"token\":\"a1b2c3d4\",\"userid\":\"9\"} session c0ffee42</pre>" +
        std::string(3 * 1024 * 1024, 'x');
    transport->route("LOGIN.php", answer("text/html", page, 500));
    SignedRequest::send(endpoints::LOGIN, {}, nullptr);
    drain();

    auto reports = transport->requestsTo("DEBUG.php");
    ASSERT_EQ(reports.size(), 1u);
    const std::string reported = kit::textOf(*kit::parseJson(reports[0].body), "debug");
    // The report is cut to exactly kReportLimit bytes.
    EXPECT_EQ(reported.size(), DebugReport::kReportLimit);
    // The account stays as it was, while the password and token values in the echoed query become
    // "***".
    EXPECT_TRUE(reported.starts_with("<h1>500</h1><p>GET /LOGIN.php?account=13800000000&password=***&apn_token=***"))
        << reported.substr(0, 120);
    // The sign is computed over the masked and cut text that is sent, not over the page.
    EXPECT_EQ(reports[0].header("sign"), signOf(reported));
    for (const std::string secret : {"hunter22", "5f2b0e1c", "a1b2c3d4", "c0ffee42"}) {
        EXPECT_EQ(reported.find(secret), std::string::npos) << secret;
        for (const auto& line : logLines) EXPECT_EQ(line.find(secret), std::string::npos) << line.substr(0, 120);
    }
    // Every log line stays under 200 bytes, so the page's body never reaches the log.
    for (const auto& line : logLines) EXPECT_LT(line.size(), 200u) << "no body in the log";
}

TEST_F(AFHTTPRequestTest, FailureLineShowsOnlyTheStartOfWhatTheServerSent) {
    // What a hostile server controls of the failure's text: a content type, or the transport's
    // error text, which names the address the server gave.
    const std::string huge = "中" + std::string(1024 * 1024, 'x');
    // A content type of more than a megabyte that starts with a multibyte character; Y fails in
    // the transport with an equally long error text.
    transport->route("X.php", answer("text/" + huge, "{}"));
    transport->routeFailure("Y.php", "Could not resolve host: " + huge);
    // Both endpoints go through the same sending path; Y exists only for this test.
    for (const Endpoint& endpoint : {X, Endpoint{"Y", Folder::sdk, Method::get, {}, {}}}) {
        SCOPED_TRACE(std::string(endpoint.name));
        logLines.clear();
        Outcome outcome;
        SignedRequest::send(endpoint, {}, recordInto(outcome));
        drain();
        ASSERT_TRUE(outcome.error);
        // Each log line stays below twice kOutsideValueBytes, whatever the size of the server's
        // text.
        for (const auto& line : logLines) EXPECT_LT(line.size(), 2 * kit::kOutsideValueBytes) << line.substr(0, 120);
        auto failure =
            std::ranges::find_if(logLines, [](const std::string& line) { return line.starts_with("发生错误！"); });
        ASSERT_NE(failure, logLines.end());
        // The kept start includes the whole multibyte character, and the line ends with the size
        // in bytes.
        EXPECT_NE(failure->find("中"), std::string::npos) << *failure;
        EXPECT_TRUE(failure->ends_with(" bytes)")) << *failure;
    }
}

TEST_F(AFHTTPRequestTest, TransportFailureReachesFailureWithoutReport) {
    transport->routeFailure("X.php", "refused");
    auto outcome = getX();
    ASSERT_TRUE(outcome.error);
    // A transport failure is not a rejection by the reader, so no debug report is started.
    EXPECT_FALSE(outcome.error->isReaderRejection());
    EXPECT_TRUE(transport->requestsTo("DEBUG.php").empty());
}

TEST_F(AFHTTPRequestTest, WithoutCipherNothingIsSentAndFailureRunsLater) {
    kit::UserDefaults::standard().remove("EncryptionAlgorithm");
    transport->routeJson("X.php", {{"succeed", "1"}});
    Outcome outcome;
    SignedRequest::send(X, {}, recordInto(outcome));
    // Even without a cipher the completion is queued, never run inside send().
    EXPECT_FALSE(outcome.error);  // never inside the call
    drain();
    EXPECT_TRUE(outcome.error);
    EXPECT_FALSE(outcome.answer);
    // Nothing reached the transport.
    EXPECT_EQ(transport->requestCount(), 0u);
}

TEST_F(AFHTTPRequestTest, QueryValuesAreEscapedOneByOneAndSignedRaw) {
    // The query carries a, t and v, but only a and t are signed.
    static constexpr Endpoint query{"X", Folder::sdk, Method::get, {"a", "t", "v"}, {"a", "t"}};
    transport->routeJson("X.php", {{"succeed", "1"}});
    SignedRequest::send(query, {.values = {{"a", "1&b=2"}, {"t", "中 文"}, {"v", "1_0_0"}}}, nullptr);
    drain();
    auto requests = transport->requestsTo("X.php");
    ASSERT_EQ(requests.size(), 1u);
    // Each value is percent-encoded on its own: "&" and "=" inside a value are escaped, a space
    // becomes %20, Chinese text becomes its UTF-8 bytes, and "_" is left as it is.
    EXPECT_EQ(requests[0].url, "http://shop.test/api/ios/sdk/X.php?a=1%26b%3D2&t=%E4%B8%AD%20%E6%96%87&v=1_0_0");
    // The signed text is the raw values of a and t joined without separators.
    EXPECT_EQ(requests[0].header("sign"), signOf("1&b=2中 文"));
    EXPECT_EQ(requests[0].timeout, 30);
}

TEST_F(AFHTTPRequestTest, ServerGivenAddressIsSentAsGivenWithOnlyIllegalCharactersEscaped) {
    transport->routeJson("detail.php", {{"succeed", "1"}});
    SignedRequest::send(endpoints::PRODUCT_DETAIL,
                        {.values = {{"pn_id", "7"}, {"p_id", ""}, {"pro_no", ""}},
                         .address = "http://shop.test/api/ios/sdk/detail.php?id=7&t=%E4%B8%AD&n=a b"},
                        nullptr);
    drain();
    auto requests = transport->requestsTo("detail.php");
    ASSERT_EQ(requests.size(), 1u);
    // Only the space is escaped; the %E4%B8%AD already present is kept, not escaped a second time.
    EXPECT_EQ(requests[0].url, "http://shop.test/api/ios/sdk/detail.php?id=7&t=%E4%B8%AD&n=a%20b");
    // pn_id gives "7", and the two empty values add nothing to the signed text.
    EXPECT_EQ(requests[0].header("sign"), signOf("7"));
}

TEST_F(AFHTTPRequestTest, MultipartPartsAreNamedByPosition) {
    // The picture is read from the documents directory under the given name.
    std::ofstream(kit::Paths::documentsDirectory() / "feedbackImage_2.png", std::ios::binary) << "PNGDATA";
    transport->routeJson("MESSAGE.php", {{"succeed", "1"}});
    // Only the second of the three slots names a picture; empty slots add no part.
    SignedRequest::send(endpoints::MESSAGE,
                        {.values = {{"u_id", "9"}, {"text", ""}}, .pictures = {"", "feedbackImage_2.png", ""}},
                        nullptr);
    drain();
    auto requests = transport->requestsTo("MESSAGE.php");
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].parts.size(), 1u);
    // The part is named by its slot: index 1 gives "img2".
    EXPECT_EQ(requests[0].parts[0].name, "img2");
    EXPECT_EQ(requests[0].parts[0].fileName, "feedbackImage_2.png");
    EXPECT_EQ(requests[0].parts[0].contentType, "image/png");
    EXPECT_EQ(requests[0].parts[0].data, "PNGDATA");
}

// A named picture that cannot be read fails the whole request, and nothing is sent.
TEST_F(AFHTTPRequestTest, UnreadablePictureFailsInsteadOfSendingFewerPictures) {
    Outcome outcome;
    SignedRequest::send(endpoints::MESSAGE, {.pictures = {"missing.png", "", ""}}, recordInto(outcome));
    drain();
    EXPECT_TRUE(outcome.error);
    EXPECT_EQ(transport->requestCount(), 0u);
}

}  // namespace
