/*
 * Reads an XML property list into a Json value by recursive descent. PlistReader keeps the text
 * and one cursor `at` that every helper advances. document skips the prolog and the <plist> tag,
 * and value dispatches on each tag name to dictionary, array, characters or the number readers.
 * Containers call value one level deeper, and any failure returns no value all the way up, so
 * Plist::parse never yields a partial document.
 */
#include "kit/foundation/Plist.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace kit {

namespace {

// Nested containers deeper than this are refused, so a hostile file cannot exhaust the stack.
constexpr int maximumDepth = 64;

class PlistReader {
public:
    explicit PlistReader(std::string_view xml) : text(xml) {}

    std::optional<Json> document() {
        skipProlog();
        if (!consume("<plist")) return std::nullopt;
        if (!skipPast(">")) return std::nullopt;
        auto root = value(0);
        skipBlanksAndComments();
        // Text after </plist> is not examined.
        if (!root || !consume("</plist>")) return std::nullopt;
        return root;
    }

private:
    std::string_view text;
    size_t at = 0;

    bool consume(std::string_view token) {
        // Moves only on an exact match at the cursor; substr clamps at the end, so a short tail
        // just fails.
        if (text.substr(at, token.size()) != token) return false;
        at += token.size();
        return true;
    }

    bool skipPast(std::string_view token) {
        const size_t found = text.find(token, at);
        if (found == std::string_view::npos) return false;
        at = found + token.size();
        return true;
    }

    void skipBlanksAndComments() {
        for (;;) {
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
                ++at;
            // An unterminated comment stops here with the cursor on "<!--", so the next tag read
            // fails.
            if (text.substr(at, 4) != "<!--" || !skipPast("-->")) return;
        }
    }

    void skipProlog() {
        for (;;) {
            skipBlanksAndComments();
            // Both <?xml ...?> and <!DOCTYPE ...> are skipped up to their first '>'.
            if (text.substr(at, 2) == "<?" || text.substr(at, 2) == "<!") {
                if (!skipPast(">")) return;
                continue;
            }
            return;
        }
    }

    // The name of the tag starting here ("dict", "/dict", "array/"...), leaving `at` past it.
    std::optional<std::string_view> tag() {
        skipBlanksAndComments();
        if (!consume("<")) return std::nullopt;
        const size_t end = text.find('>', at);
        if (end == std::string_view::npos) return std::nullopt;
        // Attributes stay in the name, so a tag carrying them matches none of the names value
        // knows.
        std::string_view name = text.substr(at, end - at);
        at = end + 1;
        return name;
    }

    // Character data up to the closing tag `name`, with the XML entities resolved.
    std::optional<std::string> characters(std::string_view name) {
        const std::string closing = "</" + std::string(name) + ">";
        // The first closing tag of that name ends the data; anything between, markup included, is
        // raw text.
        const size_t end = text.find(closing, at);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view raw = text.substr(at, end - at);
        at = end + closing.size();
        return unescaped(raw);
    }

    static std::optional<std::string> unescaped(std::string_view raw) {
        static constexpr std::pair<std::string_view, char> entities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        for (size_t i = 0; i < raw.size();) {
            if (raw[i] != '&') {
                out += raw[i++];
                continue;
            }
            bool known = false;
            for (const auto& [entity, character] : entities) {
                if (raw.substr(i, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    known = true;
                    break;
                }
            }
            // Only the five named entities are known; any other '&' sequence, numeric references
            // included, fails the value.
            if (!known) return std::nullopt;
        }
        return out;
    }

    std::optional<Json> value(int depth) {
        // The root is at depth 0, so nested values may reach depth 64 and one at 65 is refused.
        if (depth > maximumDepth) return std::nullopt;
        const auto name = tag();
        if (!name) return std::nullopt;
        if (*name == "dict/") return Json::object();
        if (*name == "array/") return Json::array();
        if (*name == "string/") return Json("");
        if (*name == "true/") return Json(true);
        if (*name == "false/") return Json(false);
        if (*name == "dict") return dictionary(depth);
        if (*name == "array") return array(depth);
        // Dates and data stay as their raw text; nothing here decodes them.
        if (*name == "string" || *name == "date" || *name == "data") {
            auto content = characters(*name);
            return content ? std::optional<Json>(Json(*content)) : std::nullopt;
        }
        if (*name == "integer") return integer();
        if (*name == "real") return real();
        return std::nullopt;
    }

    std::optional<Json> dictionary(int depth) {
        Json result = Json::object();
        for (;;) {
            const auto name = tag();
            if (!name) return std::nullopt;
            if (*name == "/dict") return result;
            if (*name != "key") return std::nullopt;
            auto key = characters("key");
            if (!key) return std::nullopt;
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            // A repeated key keeps its first position in the ordered object and takes the later
            // value.
            result[*key] = std::move(*item);
        }
    }

    std::optional<Json> array(int depth) {
        Json result = Json::array();
        for (;;) {
            skipBlanksAndComments();
            // Blanks and comments are skipped first so that whitespace before </array> is not read
            // as a value.
            if (consume("</array>")) return result;
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            result.push_back(std::move(*item));
        }
    }

    std::optional<Json> integer() {
        const auto content = characters("integer");
        if (!content) return std::nullopt;
        long long number = 0;
        const char* begin = content->data();
        const char* end = begin + content->size();
        // from_chars takes '-' but not '+', hence the skip; blanks, a fraction or a value beyond
        // long long fail, since stop must reach the end with no error.
        if (begin != end && *begin == '+') ++begin;
        const auto [stop, error] = std::from_chars(begin, end, number);
        if (error != std::errc() || stop != end) return std::nullopt;
        return Json(number);
    }

    std::optional<Json> real() {
        const auto content = characters("real");
        if (!content) return std::nullopt;
        double number = 0;
        const auto [stop, error] = std::from_chars(content->data(), content->data() + content->size(), number);
        // The whole content must be one number, so "1.5 " with a trailing blank is refused.
        if (error != std::errc() || stop != content->data() + content->size()) return std::nullopt;
        return Json(number);
    }
};

}  // namespace

std::optional<Json> Plist::parse(std::string_view xml) { return PlistReader(xml).document(); }

std::optional<Json> Plist::read(const std::filesystem::path& file) {
    // A file that cannot be opened gives no value; binary mode hands the bytes over unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return parse(content.str());
}

}  // namespace kit
