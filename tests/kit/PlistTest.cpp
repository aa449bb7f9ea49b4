/*
 * Tests Plist parsing. A well-formed XML property list must parse to the same Json value as an
 * equivalent JSON literal, with dict keys kept in file order. Malformed text, nesting too deep for
 * the stack and a path that cannot be read must each give an empty, false result.
 */
#include "kit/foundation/Plist.h"

#include <gtest/gtest.h>

using kit::Json;
using kit::Plist;

TEST(Plist, ReadsEveryValueKind) {
    // The document checks several rules at once. It has entities that must decode, a self-closing
    // `<string/>` that must give "", comments both before the root and between dict entries, and
    // empty nested array and dict values.
    const auto list = Plist::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a comment before the list -->
<plist version="1.0">
<dict>
    <key>name</key><string>华北 &amp; &lt;东北&gt;</string>
    <key>empty</key><string/>
    <key>count</key><integer>-42</integer>
    <key>ratio</key><real>0.5</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <!-- inside -->
    <key>areas</key><array><string>a</string><array/><dict/></array>
</dict>
</plist>)");
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, Json::parse(R"({"name":"华北 & <东北>","empty":"","count":-42,"ratio":0.5,"on":true,
                                     "off":false,"areas":["a",[],{}]})"));
    EXPECT_EQ(list->begin().key(), "name") << "keys keep the file's order";
}

TEST(Plist, RefusesBrokenDocuments) {
    // Each entry breaks one rule. In order: no text at all, no plist root, a key with no value, a
    // value with no key, an unclosed element, an unclosed root, an integer with trailing junk, an
    // unknown entity, and an unknown element.
    const char* broken[] = {
        "",
        "<dict></dict>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><array><string>open</array></plist>",
        "<plist><array></array>",
        "<plist><integer>12x</integer></plist>",
        "<plist><string>&bogus;</string></plist>",
        "<plist><unknown/></plist>",
    };
    for (const char* xml : broken) EXPECT_FALSE(Plist::parse(xml)) << xml;
}

TEST(Plist, RefusesNestingTooDeepForTheStack) {
    std::string xml = "<plist>";
    // With 10000 open arrays, parse must report failure rather than descend that deep.
    for (int i = 0; i < 10000; ++i) xml += "<array>";
    EXPECT_FALSE(Plist::parse(xml));
}

TEST(Plist, MissingFileGivesNothing) { EXPECT_FALSE(Plist::read("/nonexistent/AreaPlist.plist")); }
