// Texts from answers come in any length and with any bytes: what reaches the text stack is valid
// UTF-8 and no longer than what the view can show.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include "kit/render/ContentPainter.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextCut.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"

using namespace kit;

namespace {

// Raised by the log writer and read at the end of each test, which expects it to stay zero; it is
// atomic because GLib may call the writer on whichever thread logs.
std::atomic<int> textStackComplaints{0};

// Counts the warnings and criticals the text stack logs, from the first call on (the writer of a
// process can be set once).
void countTextStackComplaints() {
    // The static local's initializer runs once per process, so every test may call this and only
    // the first call installs the writer.
    static const bool installed = [] {
        g_log_set_writer_func(
            [](GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
                // A message counts when one of its structured fields is GLIB_DOMAIN with the value
                // "Pango" and its level has the warning or critical bit; fields with a null value
                // are skipped.
                for (gsize i = 0; i < count; ++i) {
                    const bool pango = std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0 && fields[i].value &&
                                       std::strcmp(static_cast<const char*>(fields[i].value), "Pango") == 0;
                    if (pango && (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL))) ++textStackComplaints;
                }
                // The message still goes to GLib's default writer, so the counter only observes
                // and the log output is unchanged.
                return g_log_writer_default(level, fields, count, data);
            },
            nullptr, nullptr);
        return true;
    }();
    (void)installed;
}

// Digits cycling 0 to 9 with no space or line break, so a line breaker finds no word to break at;
// e.g. unbroken(12) is "012345678901". The reserve avoids regrowing a megabyte string.
std::string unbroken(size_t bytes) {
    std::string text;
    text.reserve(bytes);
    for (size_t i = 0; i < bytes; ++i) text += static_cast<char>('0' + i % 10);
    return text;
}

// Reads back the text the Pango layout holds, which is what the label handed to the text stack
// after any cutting, not the label's own text.
std::string laidOut(const TextLayout& layout) { return pango_layout_get_text(layout.pangoLayout()); }

// Draws into a 400x300 surface that is then thrown away; the point is to run the real paint path,
// and any Pango logging in it, not to look at pixels.
void paint(const View& view) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 300);
    cairo_t* cr = cairo_create(surface);
    ContentPainter::paint(cr, view, {0, 0, view.frame().width, view.frame().height});
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Labels as the screens set them up: a title of two lines, a winner line cut in the middle, a
// countdown whose kept layout takes each new text, numbers wrapped as long as they are.
struct LabelCase {
    // Names the case in failure messages.
    const char* what;
    // The box the label gets; a height of 0 makes labelLaysOut measure the height for the width.
    Rect frame;
    // Applied before the long text is set, as a screen configures a label first.
    std::function<void(Label&)> look;
};

// Order matters: the test below takes entry 1 as the middle cut and entry 2 as the head cut.
const LabelCase kLabelCases[] = {
    {"two-line title", {0, 0, 152, 35}, [](Label& l) { l.setNumberOfLines(2); }},
    {"winner line cut in the middle",
     {0, 0, 120, 20},
     [](Label& l) { l.setLineBreakMode(LineBreakMode::TruncateMiddle); }},
    {"line cut at its head", {0, 0, 120, 20}, [](Label& l) { l.setLineBreakMode(LineBreakMode::TruncateHead); }},
    {"font shrunk to fit", {0, 0, 120, 20}, [](Label& l) { l.setAdjustsFontSizeToFitWidth(true); }},
    {"countdown in its kept layout",
     {0, 0, 120, 20},
     [](Label& l) {
         // A layout is made for a short text first, so the long text that follows goes through the
         // kept-layout path and not a fresh layout.
         l.setText("00:00 00");
         l.layoutFor(l.frame().size());
     }},
    {"numbers as long as they are",
     {0, 0, 280, 0},
     [](Label& l) {
         // No line limit, together with the zero height in the frame, lets the box grow as tall as
         // the measured text.
         l.setNumberOfLines(0);
         l.setLineBreakMode(LineBreakMode::WordWrap);
     }},
};

// What a label lays out of `text` for its box, measuring it first as screens do.
std::string labelLaysOut(const LabelCase& c, const std::string& text) {
    auto label = Label::create(c.frame);
    c.look(*label);
    label->setText(text);
    Size box = c.frame.size();
    // For the unlimited-lines case the height comes from sizeThatFits, so even a box sized to the
    // whole text must lay out a bounded amount.
    if (box.height == 0) box.height = label->sizeThatFits({box.width, 0}).height;
    label->setFrame({0, 0, box.width, box.height});
    // Painting first means the layout read back below is the one the painter drew with, for the
    // same box.
    paint(*label);
    return laidOut(label->layoutFor(box));
}

}  // namespace

TEST(TextBounds, AnUnbrokenMegabyteIsLaidOutOnlyAsFarAsALabelCanShowIt) {
    countTextStackComplaints();
    // Two sizes let the test show that what is laid out does not depend on how much text lies past
    // what shows.
    const std::string megabyte = unbroken(1 << 20);
    const std::string twice = unbroken(2 << 20);
    for (const LabelCase& c : kLabelCases) {
        const std::string shown = labelLaysOut(c, megabyte);
        // Less than a tenth of the input, about 104 KB here; an uncut layout would hold the whole
        // megabyte.
        EXPECT_LT(shown.size(), megabyte.size() / 10) << c.what;
        // Equal sizes for 1 MiB and 2 MiB mean the cut depends on the box alone.
        EXPECT_EQ(labelLaysOut(c, twice).size(), shown.size()) << c.what << ": grows with the text";
        EXPECT_TRUE(g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), nullptr)) << c.what;
        // The ellipsis marks that text was left out, in every case including the shrunk font and
        // the wrapped numbers.
        EXPECT_NE(shown.find("…"), std::string::npos) << c.what << ": the cut is marked";
    }
    // Cut where the label's one line is cut, the part that shows is kept.
    const std::string middle = labelLaysOut(kLabelCases[1], megabyte);
    // A middle cut keeps both ends: the first ten digits and the last ten must match the source.
    EXPECT_EQ(middle.substr(0, 10), megabyte.substr(0, 10));
    EXPECT_EQ(middle.substr(middle.size() - 10), megabyte.substr(megabyte.size() - 10));
    const std::string head = labelLaysOut(kLabelCases[2], megabyte);
    // A head cut keeps only the tail, so just the last ten digits are checked.
    EXPECT_EQ(head.substr(head.size() - 10), megabyte.substr(megabyte.size() - 10));
    // Bytes that are no character count as the one character each is shown as.
    const std::string invalid = "X" + std::string(1 << 20, '\x80');
    for (const LabelCase& c : kLabelCases) {
        const std::string shown = labelLaysOut(c, invalid);
        EXPECT_LT(shown.size(), invalid.size() / 10) << c.what << ": invalid bytes";
        EXPECT_NE(shown.find("…"), std::string::npos) << c.what << ": invalid bytes";
    }
    // Nothing in the runs above may have made Pango warn, e.g. about invalid UTF-8 or an oversized
    // layout.
    EXPECT_EQ(textStackComplaints, 0);
}

TEST(TextBounds, AnUnbrokenMegabyteInATextViewScrollsThroughABoundedContent) {
    countTextStackComplaints();
    // Each call builds a fresh 280x180 text view and paints it before reading contentSize, so the
    // size is the one drawing produced.
    auto contentHeight = [](const std::string& text) {
        auto view = TextView::create({0, 0, 280, 180});
        view->setText(text);
        paint(*view);
        return view->contentSize().height;
    };
    const double megabyte = contentHeight(unbroken(1 << 20));
    EXPECT_GT(megabyte, 180) << "the text still fills and scrolls the view";
    // The same height for twice the text means the content is capped, not grown with the input.
    EXPECT_EQ(contentHeight(unbroken(2 << 20)), megabyte);
    EXPECT_EQ(textStackComplaints, 0);
}

TEST(TextBounds, InvalidBytesShowAsReplacementCharactersInEveryKindOfView) {
    countTextStackComplaints();
    struct Case {
        std::string text;
        std::string shown;
    };
    // U+FFFD, the replacement character, in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"abc\xFF"
         "def",
         "abc" + replacement + "def"},
        {"\xE4\xB8", replacement + replacement},  // a character cut short
        {std::string("a\0b", 3), "a" + replacement + "b"},
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
        {"\xC0\x80"
         "x",
         replacement + replacement + "x"},  // an overlong NUL
        {"\x80\x80"
         "中",
         replacement + replacement + "中"},
    };
    for (const Case& c : cases) {
        auto label = Label::create({0, 0, 200, 40}, c.text);
        // Only the label's laid-out text is compared; the other views below are only painted, and
        // the log counter at the end checks them.
        EXPECT_EQ(laidOut(label->layoutFor({200, 40})), c.shown);
        AttributedText marked(c.text);
        // Colours characters 1 and 2; for the two-character cases this range runs past the end of
        // the text, which must not make Pango complain either.
        marked.color(1, 2, Color::rgb(217, 24, 37));
        label->setAttributedText(marked);
        paint(*label);
        auto view = TextView::create({0, 0, 200, 100});
        view->setText(c.text);
        paint(*view);
        auto field = TextField::create({0, 0, 200, 30});
        field->setText(c.text);
        paint(*field);
        // A button built with the raw text goes through the same paint path as the other views.
        paint(*Button::create({0, 0, 200, 30}, c.text));
    }
    EXPECT_EQ(textStackComplaints, 0);
}

TEST(TextCut, CutsBetweenClustersAndMapsRangesOntoWhatIsKept) {
    struct Case {
        const char* what;
        std::string text;
        TextCut::Bound bound;
        std::string cut;
    };
    // The bound counts characters, each invalid byte as one, and the ellipsis is not counted; a
    // cut falls only between clusters, so a cluster crossing the bound is dropped whole. E.g.
    // "a🇨🇳🇯🇵" with 4: 'a' plus the first flag's two characters is 3, the second flag would make 5,
    // giving "a🇨🇳…".
    const Case cases[] = {
        {"short enough", "abcdef", {6, TextCut::Keep::Start}, "abcdef"},
        {"start", "abcdef", {3, TextCut::Keep::Start}, "abc…"},
        {"end", "abcdef", {3, TextCut::Keep::End}, "…def"},
        {"ends", "abcdefg", {2, TextCut::Keep::Ends}, "ab…fg"},
        {"ends short enough", "abcd", {2, TextCut::Keep::Ends}, "abcd"},
        {"accent kept with its letter",
         "abe\xCC\x81"
         "f",
         {3, TextCut::Keep::Start},
         "ab…"},
        {"accent kept with its letter at the end",
         "ae\xCC\x81"
         "bc",
         {3, TextCut::Keep::End},
         "…bc"},
        {"joined emoji kept whole",
         "a\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"
         "b",
         {3, TextCut::Keep::Start},
         "a…"},
        {"flag kept whole", "a🇨🇳🇯🇵", {4, TextCut::Keep::Start}, "a🇨🇳…"},
        {"flag kept whole at the end", "abc🇨🇳🇯🇵", {3, TextCut::Keep::End}, "…🇯🇵"},
        {"flags paired from the run's start", "🇨🇳🇯🇵🇨🇳", {3, TextCut::Keep::Start}, "🇨🇳…"},
        {"Hangul syllable of jamo kept whole",
         "ab\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8"
         "c",
         {4, TextCut::Keep::Start},
         "ab…"},
        {"CR LF kept together", "ab\r\ncd", {3, TextCut::Keep::Start}, "ab…"},
        {"characters, not bytes", "中文字幕", {2, TextCut::Keep::Start}, "中文…"},
        {"each invalid byte one character",
         "X\x80\x80\x80\x80",
         {3, TextCut::Keep::Start},
         "X\xEF\xBF\xBD\xEF\xBF\xBD…"},
        {"each invalid byte one character at the end", "\x80\x80\x80\x80X", {2, TextCut::Keep::End}, "…\xEF\xBF\xBDX"},
        {"invalid bytes made valid",
         "ab\xFF"
         "cd",
         {10, TextCut::Keep::Start},
         "ab\xEF\xBF\xBD"
         "cd"},
    };
    // Each cut result must also be valid UTF-8, as the last case shows with a cut that keeps
    // everything.
    for (const Case& c : cases) EXPECT_EQ(TextCut(c.text, c.bound).text(), c.cut) << c.what;

    // "ab…fg" of "abcdefg": ranges over kept characters stay on them, ranges into the cut take the mark.
    const TextCut ends("abcdefg", {2, TextCut::Keep::Ends});
    struct Mapped {
        size_t start, length, shownStart, shownLength;
    };
    // In "ab…fg", f and g sit at 3 and 4. {5,2} maps to {3,2}; {3,1} lies wholly in the cut and
    // becomes the mark {2,1}; {4,2} covers cut e and kept f, so it starts at the mark with length
    // 2; {0,7} covers all five shown characters.
    const Mapped ranges[] = {
        {0, 2, 0, 2}, {5, 2, 3, 2}, {1, 2, 1, 2}, {3, 1, 2, 1}, {4, 2, 2, 2}, {0, 7, 0, 5}, {6, 1, 4, 1},
    };
    for (const Mapped& m : ranges) {
        const TextCut::Range r = ends.rangeOf(m.start, m.length);
        EXPECT_EQ(r.start, m.shownStart) << m.start << "+" << m.length;
        EXPECT_EQ(r.length, m.shownLength) << m.start << "+" << m.length;
    }
}
