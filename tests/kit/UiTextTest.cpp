/*
 * Checks several kit pieces against their plain outputs: text pulled from HTML, the indented tree
 * dump with its colours and marks, label measurement, UTF-16 length counting, and the layout a
 * label keeps between calls. Each test builds its views directly and compares them with literal
 * expected values. The two LabelLayout tests depend on `layoutFor` returning a reference to the
 * layout the label holds, so comparing addresses shows whether a layout was reused or made again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <cairo.h>

#include "kit/automation/Dump.h"
#include "kit/render/TextPainter.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Utf8.h"
#include "kit/ui/WebView.h"

using namespace kit;

// Entities are decoded and unknown ones left as written, a bare '&' stays, script, style and
// comments are dropped, paragraphs and <br> become line breaks, runs of spaces collapse and are
// trimmed, tag names match in any case, and a tag left open at the end is dropped.
TEST(WebPageText, TitleAndVisibleTextLeaveOutMarkupScriptsAndStyles) {
    struct Case {
        const char* html;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"<html><head><title>关于我们</title><style>p{color:red}</style></head>"
         "<body><p>第一段</p><p>第二&amp;段</p></body></html>",
         "关于我们", "第一段\n第二&段"},
        {"<body>a<script>var x = '<p>no</p>';</script>b<br>c</body>", "", "ab\nc"},
        {"<p>&lt;b&gt; &#20013;&#x6587; &bogus; &</p><!-- hidden <p>x</p> -->", "", "<b> 中文 &bogus; &"},
        {"<TITLE> Help </TITLE><DIV>  spaced   out  </DIV>", "Help", "spaced out"},
        {"<p>unterminated <b", "", "unterminated"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(WebView::titleOf(c.html), c.title) << c.html;
        EXPECT_EQ(WebView::visibleTextOf(c.html), c.text) << c.html;
    }
}

// Black text gets no colour field. The mark covers characters 10 to 17: "10000041" and its two
// spaces take ten, so the marked part is "10000042".
TEST(Dump, NamesTheColoursOfTextsThatAreNotBlackAndOfMarkedParts) {
    auto root = View::create({0, 0, 375, 667});
    root->addSubview(Label::create({0, 0, 100, 20}, "待发货"));
    auto delivered = Label::create({0, 20, 100, 20}, "已完成");
    delivered->setTextColor(Color::rgb(0, 128, 0));
    root->addSubview(delivered);
    auto card = Label::create({0, 40, 100, 20});
    card->setAttributedText(AttributedText("10000041  10000042  ").color(10, 8, Color::rgb(217, 24, 37)));
    root->addSubview(card);
    EXPECT_EQ(test::dump(root),
              "View (0,0,375,667)\n"
              "  Label (0,0,100,20) \"待发货\"\n"
              "  Label (0,20,100,20) \"已完成\" color=#008000\n"
              "  Label (0,40,100,20) \"10000041  10000042  \" mark=#d91825\"10000042\"\n");
}

// A hidden view is left out with all it holds; each nesting level adds two spaces, a button with
// an image shows its name, and fractional frames keep their decimals.
TEST(Dump, ShowsWhatIsVisibleWithTextsAndPicturesIndented) {
    auto root = View::create({0, 0, 375, 667});
    auto bar = View::create({0, 0, 375, 64});
    bar->addSubview(Label::create({37.5, 20, 300, 44}, "登录"));
    auto back = Button::create({10, 25, 33, 33});
    back->setImage("icon_back");
    bar->addSubview(back);
    root->addSubview(bar);
    auto hidden = Label::create({0, 100, 10, 10}, "secret");
    hidden->setHidden(true);
    root->addSubview(hidden);
    auto picture = ImageView::create({0, 200, 90, 90});
    picture->setImageNamed("commodityLoad");
    root->addSubview(picture);
    EXPECT_EQ(test::dump(root),
              "View (0,0,375,667)\n"
              "  View (0,0,375,64)\n"
              "    Label (37.5,20,300,44) \"登录\"\n"
              "    Button (10,25,33,33) image=icon_back\n"
              "  ImageView (0,200,90,90) image=commodityLoad\n");
}

TEST(LabelSize, RealTextMeasurementGrowsWithTextAndWraps) {
    auto label = Label::create({0, 0, 100, 20}, "温馨提示");
    label->setFont(Font::bold(18));
    // Height 0 leaves the height free, so the fitted height is one line.
    Size one = label->sizeThatFits({100, 0});
    EXPECT_GT(one.width, 60);  // four CJK characters of about 18 points each
    EXPECT_LE(one.width, 80);
    label->setNumberOfLines(0);
    label->setText("温馨提示温馨提示温馨提示");
    Size wrapped = label->sizeThatFits({100, 0});
    EXPECT_LE(wrapped.width, 100);
    // Twelve characters of 18 points are about 216 wide and cannot fit in 100 with no line limit,
    // so they take two lines or more.
    EXPECT_GE(wrapped.height, 2 * one.height);
}

TEST(Utf16Length, CountsCharactersBeyondTheBasicPlaneTwice) {
    struct Case {
        const char* text;
        size_t length;
    };
    // A four-byte UTF-8 sequence, beyond the basic plane, counts as 2; "a😀\n" gives 1 + 2 + 1 = 4,
    // and the three-byte "€" counts 1.
    const Case cases[] = {
        {"", 0}, {"abc", 3}, {"反馈", 2}, {"\xF0\x9F\x98\x80", 2}, {"a\xF0\x9F\x98\x80\n", 4}, {"\xE2\x82\xAC", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::utf8::utf16Length(c.text), c.length) << c.text;
}

TEST(LabelLayout, KeptWhileNothingChangesAndMadeAgainForEveryChangeThatShows) {
    auto label = Label::create({0, 0, 100, 400}, "温馨提示");
    label->setNumberOfLines(0);
    const Size box{100, 400};
    // The address tells whether the same layout object comes back.
    const TextLayout* first = &label->layoutFor(box);
    label->setText("温馨提示");
    // Setting equal text and moving the frame while keeping its size is not a change that shows.
    label->setFrame({10, 10, 100, 400});
    EXPECT_EQ(&label->layoutFor(box), first) << "the same text in the same box is not laid out again";

    struct Shape {
        Size size;
        int lines;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        Size box;
        std::function<bool(Shape before, Shape after)> shows;
    };
    auto moreLines = [](Shape a, Shape b) { return b.lines > a.lines; };
    // The cases run in order on one label, each starting from what the previous left: "narrower
    // box" changes nothing but the box, and "a single line" keeps that 40-point box.
    const Case cases[] = {
        {"longer text", [&] { label->setText("温馨提示温馨提示温馨提示"); }, box, moreLines},
        {"attributed text", [&] { label->setAttributedText(AttributedText("温馨")); }, box,
         [](Shape a, Shape b) { return b.lines < a.lines; }},
        {"bigger font", [&] { label->setFont(Font::system(30)); }, box,
         [](Shape a, Shape b) { return b.size.height > a.size.height; }},
        {"narrower box", [] {}, {40, 400}, moreLines},
        {"a single line",
         [&] { label->setNumberOfLines(1); },
         {40, 400},
         [](Shape a, Shape b) { return b.lines < a.lines; }},
    };
    Size current = box;
    for (const Case& c : cases) {
        // Taken in the box the previous case ended with, so only this case's change separates
        // before from after.
        const TextLayout& before = label->layoutFor(current);
        Shape was{before.size(), before.lineCount()};
        c.change();
        current = c.box;
        const TextLayout& after = label->layoutFor(current);
        Shape now{after.size(), after.lineCount()};
        EXPECT_TRUE(c.shows(was, now)) << c.what << ": " << was.size.width << "x" << was.size.height << " in "
                                       << was.lines << " lines, now " << now.size.width << "x" << now.size.height
                                       << " in " << now.lines;
    }
}

// A label whose text changes keeps its layout where only the text differs; what it then shows must
// be exactly what a label made with that text shows.
TEST(LabelLayout, ANewTextInTheKeptLayoutPaintsAsAFreshLabel) {
    auto look = [](Label& label) {
        label.setFont(Font::bold(15));
        label.setTextColor(Color::rgb(255, 0, 0, 0.6));
        label.setTextAlignment(TextAlignment::Center);
    };
    // A 160x60 surface scaled by 2 gives 80x30 points, the label's box, drawn at twice the
    // resolution; the raw bytes, stride times 60 rows, are compared whole.
    auto pixels = [](const TextLayout& layout, Size box) {
        auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 60);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 2, 2);
        TextPainter::paint(cr, layout, {0, 0, box.width, box.height});
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const auto* data = cairo_image_surface_get_data(surface);
        std::vector<unsigned char> bytes(data, data + cairo_image_surface_get_stride(surface) * 60);
        cairo_surface_destroy(surface);
        return bytes;
    };
    const Size box{80, 30};
    auto ticking = Label::create({0, 0, box.width, box.height}, "00:00:01");
    look(*ticking);
    // A layout made for the first text, so each setText below reuses it.
    ticking->layoutFor(box);
    // Covers same-width digits, a text too long for one line, the empty text and a one-character
    // text, each after the previous one in the same kept layout.
    for (const char* text : {"00:00:00", "已揭晓，请稍候查看结果", "", "1"}) {
        ticking->setText(text);
        auto fresh = Label::create({0, 0, box.width, box.height}, text);
        look(*fresh);
        const TextLayout& kept = ticking->layoutFor(box);
        const TextLayout& made = fresh->layoutFor(box);
        // Font, colour and alignment set before the first layout must carry into the kept layout,
        // or size, lines or pixels would differ.
        EXPECT_EQ(kept.size(), made.size()) << text;
        EXPECT_EQ(kept.lineCount(), made.lineCount()) << text;
        EXPECT_TRUE(pixels(kept, box) == pixels(made, box)) << text;
    }
}
