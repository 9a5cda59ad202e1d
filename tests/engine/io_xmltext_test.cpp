#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/files/XmlText.h"
#include "engine/sax/CCPlistReader.h"

USING_NS_CC;

namespace {

// Bytes and a terminating NUL (as a std::string's c_str() gives them) placed so that the NUL is
// followed by an unreadable page: a read past the end is a crash on the spot, also in code the
// sanitizers don't see (the XML library is Debian's build).
class GuardedText {
public:
    explicit GuardedText(std::string bytes) {
        bytes.push_back('\0');
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t pages = (bytes.size() + page - 1) / page + 1;
        m_size = pages * page;
        m_base = static_cast<char*>(mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(m_base + m_size - page, page, PROT_NONE);
        m_data = m_base + m_size - page - bytes.size();
        std::memcpy(m_data, bytes.data(), bytes.size());
    }
    ~GuardedText() { munmap(m_base, m_size); }
    const char* data() const { return m_data; }

private:
    char* m_base = nullptr;
    char* m_data = nullptr;
    size_t m_size = 0;
};

std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

} // namespace

TEST(XmlText, TextEndingInsideAUtf8SequenceIsReadWithinItsBytes) {
    // The library steps over the end (or the first NUL) when a UTF-8 lead byte comes last, and read
    // on into the guard page before the text was cut and padded.
    const std::string cases[] = {
        std::string("<?xml><t>\xE7", 10),
        std::string("<?xml><t>\xF0", 10),
        std::string("<t a=\"\xE7", 8),
        std::string("<t>\xE7\0<u>more</u></t>", 16),
        std::string("<t/><!--\xE7", 9),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        GuardedText text(bytes);
        for (TiXmlEncoding encoding : {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY}) {
            TiXmlDocument doc;
            ParseXmlText(doc, text.data(), bytes.size(), "guarded", encoding);
            // Nothing after the first NUL is read.
            EXPECT_FALSE(doc.RootElement() && doc.RootElement()->FirstChildElement("u"));
        }
    }
}

TEST(XmlText, TextIsCutAtItsFirstNul) {
    const std::string bytes("<t a=\"1\"/>\0<u/>", 15);
    GuardedText text(bytes);
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlText(doc, text.data(), bytes.size(), "nul"));
    EXPECT_STREQ("t", doc.RootElement()->Value());
    EXPECT_EQ(nullptr, doc.RootElement()->NextSibling());
}

TEST(XmlText, NestingDepthIsCountedBeforeParsing) {
    struct Case {
        std::string text;
        int depth;
    } cases[] = {
        {"", 0},
        {"<?xml version=\"1.0\"?><a/>", 0},
        {"<a><b><c/></b><b></b></a>", 2},
        {"<a x=\"<b>\" y='>'><b>text > and &lt;</b></a>", 2},
        {"<a><!-- <b><c> --><![CDATA[<d><e>]]><!DOCTYPE x></a>", 1},
        {"<a><a><a", 3},  // unclosed: open to the end
        {"< a><1><_x><\xE7\x94\xB7>", 2},
        {"</a></a><a>", 1},
        {Nested(300), 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        EXPECT_EQ(c.depth, XmlNestingDepth(c.text.data(), c.text.size()));
    }
}

TEST(XmlText, DocumentsNestedDeeperThanTheLimitAreRefused) {
    TiXmlDocument doc;
    const std::string atLimit = Nested(kMaxXmlDepth);
    EXPECT_TRUE(ParseXmlText(doc, atLimit.data(), atLimit.size(), "deep"));
    // 60,000 levels overflowed the library's recursion (a crash) before the count.
    for (int depth : {kMaxXmlDepth + 1, 60000}) {
        SCOPED_TRACE(depth);
        std::string deep(static_cast<size_t>(depth) * 3, ' ');
        for (int i = 0; i < depth; ++i) std::memcpy(&deep[static_cast<size_t>(i) * 3], "<a>", 3);
        EXPECT_FALSE(ParseXmlText(doc, deep.data(), deep.size(), "deep"));
        EXPECT_FALSE(doc.Error());
        EXPECT_EQ(nullptr, doc.RootElement());
    }
}

TEST(XmlText, PlistValueTreeDeeperThanTheLimitIsRefused) {
    auto nestedPlist = [](int depth) {
        std::string text = "<plist>";
        for (int i = 0; i < depth; ++i) text += "<array>";
        for (int i = 0; i < depth; ++i) text += "</array>";
        return text + "</plist>";
    };
    CCPlistValue root;
    const std::string ok = nestedPlist(kMaxXmlDepth);
    EXPECT_TRUE(CCReadPlistData(ok.data(), static_cast<unsigned int>(ok.size()), &root));
    // The tree frees itself recursively: 200,000 levels overflowed the stack in its destructor.
    for (int depth : {kMaxXmlDepth + 1, 200000}) {
        SCOPED_TRACE(depth);
        const std::string deep = nestedPlist(depth);
        CCPlistValue out;
        EXPECT_FALSE(CCReadPlistData(deep.data(), static_cast<unsigned int>(deep.size()), &out));
        EXPECT_TRUE(out.values.empty());
    }
}
