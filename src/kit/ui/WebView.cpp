/*
 * Shows a web page as plain text in a scrolling text view. loadURL fetches the page through
 * HttpClient, and loadHTML takes markup directly; both end in show(), which stores the title and
 * sets the text. generation_ ties each response to the newest request, so an older page that
 * arrives late is ignored.
 */
#include "kit/ui/WebView.h"

#include <cctype>
#include <string_view>

#include "kit/net/HttpClient.h"

namespace kit {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char cast keeps tolower defined for bytes above 127, and the length never
    // changes, so indices found in the lowered copy also index the original.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void appendUtf8(std::string& out, unsigned long code) {
    // Zero, surrogate halves and values past the Unicode range append nothing; 233, for example,
    // takes the two-byte branch and appends 0xC3 and 0xA9.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;  // not a character
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Reads the entity at text[i] ('&'); appends it and answers the index after it.
size_t readEntity(const std::string& text, size_t i, std::string& out) {
    size_t end = text.find(';', i);
    // An '&' with no ';' within ten characters is kept literally and only the '&' is consumed, so
    // "AT&T" reads through unchanged.
    if (end == std::string::npos || end - i > 10) {
        out += '&';
        return i + 1;
    }
    std::string name = text.substr(i + 1, end - i - 1);
    static const std::pair<const char*, const char*> named[] = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                                {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    for (auto& [n, value] : named)
        if (name == n) {
            out += value;
            return end + 1;
        }
    if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string digits = name.substr(hex ? 2 : 1);
        // Numeric references allow one to seven digits; "&#x41;" gives digits "41" in base 16,
        // which is 65 and appends 'A'.
        bool valid = !digits.empty() && digits.size() <= 7;
        for (char c : digits)
            valid = valid &&
                    (hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)));
        if (valid) {
            appendUtf8(out, std::stoul(digits, nullptr, hex ? 16 : 10));
            return end + 1;
        }
    }
    out += '&';
    return i + 1;
}

bool isBlockTag(const std::string& name) {
    static const char* blocks[] = {"br", "p",  "div",   "li", "tr", "h1",      "h2",      "h3",     "h4",
                                   "h5", "h6", "table", "ul", "ol", "section", "article", "header", "footer"};
    for (auto* b : blocks)
        if (name == b) return true;
    return false;
}

}  // namespace

WebView::WebView(Rect frame) : TextScrollView(frame) {
    setBackgroundColor(Color::white());
    setFont(Font::system(15));
    setTextInsets({10, 10, 10, 10});
}

std::shared_ptr<WebView> WebView::create(Rect frame) { return std::make_shared<WebView>(frame); }

std::string WebView::titleOf(const std::string& html) {
    std::string low = lower(html);
    size_t open = low.find("<title");
    if (open == std::string::npos) return {};
    size_t start = low.find('>', open);
    if (start == std::string::npos) return {};
    size_t end = low.find("</title", start);
    // The search runs on the lowered copy to match any case, but the text is cut from the
    // original; a missing closing tag takes everything to the end.
    std::string raw = html.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    std::string text = visibleTextOf(raw);
    return text;
}

std::string WebView::visibleTextOf(const std::string& html) {
    std::string low = lower(html);
    std::string out;
    size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '<') {
            if (low.compare(i, 4, "<!--") == 0) {
                size_t end = low.find("-->", i + 4);
                i = end == std::string::npos ? html.size() : end + 3;
                continue;
            }
            size_t close = html.find('>', i);
            if (close == std::string::npos) break;
            size_t nameStart = i + 1 + (i + 1 < html.size() && html[i + 1] == '/' ? 1 : 0);
            size_t nameEnd = nameStart;
            while (nameEnd < close && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
            std::string name = low.substr(nameStart, nameEnd - nameStart);
            bool closing = html[i + 1] == '/';
            // Skips the whole element up to the '>' of its closing tag, so "<script>x</script>y"
            // yields "y"; with no closing tag, the rest of the document is dropped.
            if (!closing && (name == "script" || name == "style" || name == "head" || name == "title")) {
                size_t end = low.find("</" + name, close);
                size_t after = end == std::string::npos ? std::string::npos : low.find('>', end);
                i = after == std::string::npos ? html.size() : after + 1;
                continue;
            }
            // Opening and closing block tags alike start a new line, but never a leading or
            // doubled one: "<p>a</p><p>b</p>" builds a, newline, b, newline, which the trim below
            // turns into two lines.
            if (isBlockTag(name) && !out.empty() && out.back() != '\n') out += '\n';
            i = close + 1;
        } else if (c == '&') {
            i = readEntity(html, i, out);
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            // Runs of white space shrink to one space, and none is added at the start or right
            // after a line break.
            if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    // Trim blanks around every line and drop empty lines.
    std::string result;
    size_t start = 0;
    while (start <= out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(start, end - start);
        size_t a = line.find_first_not_of(' '), b = line.find_last_not_of(' ');
        if (a != std::string::npos) {
            if (!result.empty()) result += '\n';
            result += line.substr(a, b - a + 1);
        }
        start = end + 1;
    }
    return result;
}

void WebView::loadURL(std::string url) {
    url_ = std::move(url);
    loading_ = true;
    unsigned generation = ++generation_;
    auto keep = shared_from_this();
    if (onStartLoad) onStartLoad(*this);
    std::weak_ptr<View> weak = weak_from_this();
    HttpClient::shared().get(url_, {}, 30, [weak, generation](HttpResponse response) {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        // The weak capture lets the view go away during the request, and a later loadURL or
        // loadHTML bumps generation_ so that this answer is dropped.
        if (!self || self->generation_ != generation) return;  // gone, or another page was asked for
        self->loading_ = false;
        if (response.transportFailed() || response.status < 200 || response.status >= 300) {
            // A transport failure reports the client's error text; any status outside 200 to 299,
            // such as 404, reports "HTTP 404".
            std::string error = response.transportFailed() ? response.error : "HTTP " + std::to_string(response.status);
            if (self->onFailLoad) self->onFailLoad(*self, error);
            return;
        }
        self->show(response.body);
        if (self->onFinishLoad) self->onFinishLoad(*self);
    });
}

void WebView::loadHTML(const std::string& html) {
    // Bumping the generation discards any loadURL answer still on its way, so it cannot overwrite
    // this markup.
    ++generation_;
    loading_ = false;
    show(html);
    auto keep = shared_from_this();
    if (onFinishLoad) onFinishLoad(*this);
}

void WebView::show(const std::string& html) {
    title_ = titleOf(html);
    setText(visibleTextOf(html));
}

}  // namespace kit
