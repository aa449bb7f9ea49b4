#include "net/SecretRedaction.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::string_view kMask = "***";
constexpr size_t kShortestKnownSecret = 4;

bool isSecretName(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kMarks = {"token", "password", "pwd", "key", "secret", "sign"};
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(kMarks.begin(), kMarks.end(),
                       [&](std::string_view mark) { return lower.find(mark) != std::string::npos; });
}

bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool endsUnquotedValue(char c) {
    return isBlank(c) || std::string_view("&;,}]<>\"'\\").find(c) != std::string_view::npos;
}

// A quote that opens or closes a name or value at `at`: an escaped double quote (JSON inside a
// JSON text), a double quote or a single quote; empty when there is none.
std::string_view quoteAt(std::string_view text, size_t at) {
    if (text.substr(at).starts_with("\\\"")) return text.substr(at, 2);
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) return text.substr(at, 1);
    return {};
}

// Where the value that opened with `quote` at `start` ends: at its closing quote, or the end.
size_t quotedValueEnd(std::string_view text, size_t start, std::string_view quote) {
    if (quote != "\"") return std::min(text.find(quote, start), text.size());
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i;
    }
    return text.size();
}

// Copies `text` with the value after every secret name masked. Names are found anywhere, also
// inside strings, so that JSON quoted inside JSON and addresses inside pages are covered too.
std::string maskNamedValues(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!isNameCharacter(text[i])) {
            out += text[i++];
            continue;
        }
        size_t nameEnd = i;
        while (nameEnd < text.size() && isNameCharacter(text[nameEnd])) ++nameEnd;
        std::string_view name = text.substr(i, nameEnd - i);
        out.append(name);
        i = nameEnd;
        if (!isSecretName(name)) continue;

        size_t at = i + quoteAt(text, i).size();
        while (at < text.size() && isBlank(text[at])) ++at;
        if (at >= text.size() || (text[at] != ':' && text[at] != '=')) continue;
        ++at;
        while (at < text.size() && isBlank(text[at])) ++at;
        std::string_view quote = quoteAt(text, at);
        size_t valueStart = at + quote.size();
        size_t valueEnd = valueStart;
        if (!quote.empty())
            valueEnd = quotedValueEnd(text, valueStart, quote);
        else
            while (valueEnd < text.size() && !endsUnquotedValue(text[valueEnd])) ++valueEnd;
        out.append(text.substr(i, valueStart - i));
        if (valueEnd > valueStart) out += kMask;
        i = valueEnd;  // a closing quote is copied as it is
    }
    return out;
}

std::string maskOccurrences(std::string_view text, std::string_view secret) {
    if (secret.size() < kShortestKnownSecret) return std::string(text);
    std::string out;
    size_t from = 0;
    for (size_t found = text.find(secret); found != std::string_view::npos; found = text.find(secret, from)) {
        out.append(text.substr(from, found - from));
        out += kMask;
        from = found + secret.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

std::string redactSecrets(std::string_view text, const std::vector<std::string>& known) {
    std::string redacted = maskNamedValues(text);
    for (const std::string& secret : known) redacted = maskOccurrences(redacted, secret);
    return redacted;
}
