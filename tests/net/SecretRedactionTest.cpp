/*
 * Tests redactSecrets. It replaces with *** the values of secret-named fields in JSON, in escaped
 * JSON inside strings, and in query or attribute forms, and it strikes given known secrets
 * wherever they occur.
 */
#include "net/SecretRedaction.h"

#include <gtest/gtest.h>

TEST(SecretRedaction, StrikesValuesOfSecretNamesInJsonFormsAndQuotedJson) {
    struct Case {
        std::string text;
        std::string redacted;
    };
    // The cases cover struck forms and edges: names with no value, unrelated names such as title
    // and re_num, a bare password=, and an unterminated quote, whose value is struck to the end.
    const Case cases[] = {
        {R"({"token":"abc123","userid":"9"})", R"({"token":"***","userid":"9"})"},
        {R"({"userToken" : "abc", "n": 1})", R"({"userToken" : "***", "n": 1})"},
        {R"({"AlipayPartnerPrivKey":"MIIC\"x\"Q=="})", R"({"AlipayPartnerPrivKey":"***"})"},
        {R"({"pwd": 123456, "ok": true})", R"({"pwd": ***, "ok": true})"},
        {"a=1&password=hunter2&b=2", "a=1&password=***&b=2"},
        {"?apn_token=5f2b&Sign=0af3 end", "?apn_token=***&Sign=*** end"},
        {R"(msg: "{\"token\":\"abc\",\"a\":1}")", R"(msg: "{\"token\":\"***\",\"a\":1}")"},
        {"<input name='secret' value='x'> secret='s3'", "<input name='secret' value='x'> secret='***'"},
        {"no secret here, token alone, key", "no secret here, token alone, key"},
        {R"({"title":"iPhone","re_num":"3"})", R"({"title":"iPhone","re_num":"3"})"},
        {"password=", "password="},
        {R"({"token":"unterminated)", R"({"token":"***)"},
    };
    for (const auto& c : cases) EXPECT_EQ(redactSecrets(c.text), c.redacted) << c.text;
}

TEST(SecretRedaction, StrikesKnownSecretsWhereverTheyStand) {
    // The empty entry in the known list must not match everywhere; only the real secret is struck.
    EXPECT_EQ(redactSecrets("session c0ffee42 expired; c0ffee42!", {"c0ffee42", ""}), "session *** expired; ***!");
    EXPECT_EQ(redactSecrets("a 1 b", {"1"}), "a 1 b") << "too short to be told from other text";
}
