/*
 * Tests kit::readJson, which turns an HttpResponse into either a parsed Json value or a JsonError.
 * The error's kind says whether the transport failed or whether the status, content type or body
 * was refused. A refusal keeps the body text, the status and whether the body was valid UTF-8, so
 * callers can report what the server sent. A transport failure carries only its message. The
 * answer helper builds the responses the cases feed in.
 */
#include <gtest/gtest.h>

#include "kit/net/JsonResult.h"

using kit::HttpResponse;
using kit::Json;
using kit::JsonError;

namespace {

HttpResponse answer(int status, std::string contentType, std::string body) {
    HttpResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

}  // namespace

// Matching ignores letter case, surrounding spaces and anything after a semicolon, so
// "Text/HTML;charset=UTF-8" counts as text/html.
TEST(ReadJson, AcceptsTheFourContentTypesWhateverTheirParameters) {
    for (std::string type : {"application/json", "text/json", "text/javascript", "text/html",
                             "application/json; charset=utf-8", "Text/HTML;charset=UTF-8", " text/json "}) {
        auto result = kit::readJson(answer(200, type, R"({"succeed":"1"})"));
        ASSERT_TRUE(result.ok()) << type;
        EXPECT_EQ(kit::textOf(*result.value, "succeed"), "1");
    }
}

TEST(ReadJson, RejectsWithTheBodyKept) {
    struct Case {
        HttpResponse response;
        JsonError::Kind kind;
    };
    // The 404 with an HTML body is reported as Status, not Parse, so a bad status wins over an
    // unreadable body. 199 and 300 bound the accepted range on both sides. "application/jsonp"
    // shows the type must match whole, not by prefix, and text after a complete value is a parse
    // error.
    const Case cases[] = {
        {answer(199, "application/json", "{}"), JsonError::Kind::Status},
        {answer(300, "application/json", "{}"), JsonError::Kind::Status},
        {answer(404, "text/html", "<h1>Not Found</h1>"), JsonError::Kind::Status},
        {answer(200, "text/plain", "{}"), JsonError::Kind::ContentType},
        {answer(200, "application/jsonp", "{}"), JsonError::Kind::ContentType},
        {answer(200, "", "{}"), JsonError::Kind::ContentType},
        {answer(200, "text/html", "<br />Warning: mysql"), JsonError::Kind::Parse},
        {answer(200, "text/html", "{\"a\":1} extra"), JsonError::Kind::Parse},
    };
    for (const auto& c : cases) {
        auto result = kit::readJson(c.response);
        EXPECT_FALSE(result.ok()) << c.response.body;
        EXPECT_EQ(result.error.kind, c.kind) << c.response.contentType << " " << c.response.status;
        EXPECT_EQ(result.error.bodyText, c.response.body);
        EXPECT_EQ(result.error.status, c.response.status);
        // All three refusal kinds count as reader rejections, unlike the Transport kind below.
        EXPECT_TRUE(result.error.isReaderRejection());
    }
}

// An empty or all-space body gives an ok result whose text is "(null)", even under an empty
// content type with status 204.
TEST(ReadJson, EmptyBodyIsAMissingValueNotAnError) {
    for (auto response : {answer(200, "application/json", ""), answer(204, "", ""), answer(200, "text/html", " ")}) {
        auto result = kit::readJson(response);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(kit::textOf(*result.value), "(null)");
    }
}

TEST(ReadJson, BodyThatIsNotUtf8IsFlagged) {
    // Leading bytes that are not UTF-8 make bodyIsUtf8 false. The Chinese HTML body also fails to
    // parse, but keeps the flag true.
    auto result = kit::readJson(answer(200, "text/html", "\xff\xfe<html>"));
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.bodyIsUtf8);
    EXPECT_TRUE(kit::readJson(answer(200, "text/html", "<p>中文</p>")).error.bodyIsUtf8);
}

TEST(ReadJson, TransportFailureHasNoBodyToReport) {
    HttpResponse failed;
    failed.error = "Connection refused";
    // A response with only error set gives Transport, copies the message, and is not a reader
    // rejection.
    auto result = kit::readJson(failed);
    EXPECT_EQ(result.error.kind, JsonError::Kind::Transport);
    EXPECT_FALSE(result.error.isReaderRejection());
    EXPECT_EQ(result.error.message, "Connection refused");
}

TEST(ReadJson, AnswerNestedTooDeepIsUnreadable) {
    // nested(2) is "[[]]". Exactly kAnswerDepthLimit levels parse, while one more level and
    // 100'000 levels are both refused as Parse.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(kit::readJson(answer(200, "application/json", nested(kit::kAnswerDepthLimit))).ok());
    for (int depth : {kit::kAnswerDepthLimit + 1, 100'000}) {
        auto result = kit::readJson(answer(200, "application/json", nested(depth)));
        EXPECT_FALSE(result.ok()) << depth;
        EXPECT_EQ(result.error.kind, JsonError::Kind::Parse) << depth;
    }
}
