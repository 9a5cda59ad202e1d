/*
 * Tests the SAX parser and the plist reader that turns XML into a tree of values. A recording
 * delegate writes the parser's callbacks down as lines of text, so a whole document can be
 * compared with one expected list. The plist tests look values up by key and read them as text,
 * then check that incomplete or empty input is refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/files/CCMessageBox.h"
#include "engine/sax/CCPlistReader.h"
#include "engine/sax/CCSAXParser.h"
#include "tests/support/EngineFiles.h"

USING_NS_CC;

namespace {

// Writes each event as one line of text.
class Recorder : public CCSAXDelegator {
public:
    void startElement(void* ctx, const char* name, const char** atts) override {
        std::string line = std::string("start ") + name;
        // The attributes come as name, value, name, value and end with a null pointer, hence the
        // step of 2.
        for (int i = 0; atts[i]; i += 2) line += std::string(" ") + atts[i] + "=" + atts[i + 1];
        // Text gathered so far came before this tag, so it has to be recorded first.
        flushText();
        events.push_back(line);
        lastCtx = ctx;
    }
    void endElement(void*, const char* name) override {
        flushText();
        events.push_back(std::string("end ") + name);
    }
    // A SAX parser may deliver one run of text in several pieces, so they are joined here and
    // recorded at the next tag. The length is needed because s need not end with a zero byte.
    void textHandler(void*, const char* s, int len) override { text.append(s, len); }

    void flushText() {
        // Whitespace between elements is text too; only keep what matters here.
        if (text.find_first_not_of(" \n\t") != std::string::npos) events.push_back("text " + text);
        // Clears whitespace that was not recorded too, or it would be put in front of the next
        // text.
        text.clear();
    }

    std::vector<std::string> events;
    std::string text;
    void* lastCtx = nullptr;
};

void writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

} // namespace

TEST(IoSax, ReportsElementsAttributesAndText) {
    testsupport::EngineFiles files;
    std::string path = files.writableFile("anim.xml");
    writeFile(path,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<root><plist>face.plist</plist>\n"
              "<animation id=\"7\" kind=\"a&amp;b\"><name>笑</name><spriteFrame/></animation></root>");
    Recorder rec;
    CCSAXParser parser;
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&rec);
    ASSERT_TRUE(parser.parse(path.c_str()));
    std::vector<std::string> expected = {
        "start root",  "start plist", "text face.plist",   "end plist",
        "start animation id=7 kind=a&b", "start name", "text 笑", "end name",
        "start spriteFrame", "end spriteFrame", "end animation", "end root",
    };
    // The entity in the attribute arrives decoded as a&b, and the empty spriteFrame element still
    // gives both a start and an end.
    EXPECT_EQ(expected, rec.events);
    // The context handed to the callbacks is the parser itself.
    EXPECT_EQ(&parser, rec.lastCtx);
}

TEST(IoSax, MissingOrMalformedFileIsRefused) {
    testsupport::EngineFiles files;
    CCSAXParser parser;
    Recorder rec;
    parser.setDelegator(&rec);
    EXPECT_FALSE(parser.parse(files.writableFile("none.xml").c_str()));
    EXPECT_EQ(1u, CCMessageBoxHistory().size());  // the file reader's alert

    // In order: no content, a tag closed by the wrong name, a root left open, two roots, and bytes
    // that are not valid text. One parser takes them all, so a failed parse must not upset the
    // next.
    const char* broken[] = {"", "<root><a></root>", "<root>", "<a/><b/>", "\xff\xfe<"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        writeFile(files.writableFile("bad.xml"), text);
        EXPECT_FALSE(parser.parse(files.writableFile("bad.xml").c_str()));
    }
    EXPECT_FALSE(parser.init("KOI8-R"));
    EXPECT_FALSE(parser.parse(nullptr, 0));
}

TEST(IoSax, PlistReaderBuildsTheValueTree) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict>"
        "<key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string>"
        "<key>rotated</key><false/></dict></dict>"
        "<key>list</key><array><integer>5</integer><real>1.5</real><true/></array>"
        "<key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
        "</dict></plist>";
    CCPlistValue root;
    ASSERT_TRUE(CCReadPlistData(text.data(), text.size(), &root));
    ASSERT_EQ(CCPlistValue::kDict, root.type);
    const CCPlistValue* frames = root.find("frames");
    ASSERT_TRUE(frames);
    const CCPlistValue* a = frames->find("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ("{{1,2},{3,4}}", a->textFor("frame"));
    // The false element has no content; the reader supplies its tag name as the text.
    EXPECT_EQ("false", a->textFor("rotated"));
    const CCPlistValue* list = root.find("list");
    ASSERT_TRUE(list);
    ASSERT_EQ(3u, list->values.size());
    EXPECT_EQ(CCPlistValue::kInteger, list->values[0].type);
    // Numbers keep the text they were written with, here "1.5".
    EXPECT_EQ("1.5", list->values[1].text);
    EXPECT_EQ("true", list->values[2].text);
    EXPECT_EQ("2", root.find("metadata")->textFor("format"));
    // The second argument is what textFor() returns when there is no text to give.
    EXPECT_EQ("d", root.textFor("frames", "d"));  // a container has no text
    // An array has no keys, so a lookup by key gives null.
    EXPECT_EQ(nullptr, list->find("x"));

    CCPlistValue none;
    // Half of the text ends while elements are still open, so it is not well formed.
    std::string cut = text.substr(0, text.size() / 2);
    EXPECT_FALSE(CCReadPlistData(cut.data(), cut.size(), &none));
    // This one is well formed but holds no value, and that counts as a failure too.
    std::string empty = "<plist version=\"1.0\"></plist>";
    EXPECT_FALSE(CCReadPlistData(empty.data(), empty.size(), &none));
}
