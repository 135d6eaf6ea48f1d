/*
 * Checks the guarded path from a file on disk to an XML element: reading with a size cap, a file
 * type check and strict decoding, then parsing with limits on declarations and nesting. Reading
 * reports a refusal as an empty optional, parsing as a null pointer. Small helpers write exact
 * bytes into a test folder, so malformed input reaches the reader unaltered. Where a failure could
 * mean a hang or a stack overflow, the call runs on a thread of its own with a time limit.
 */
#include "SafeXmlText.h"
#include "RegularFile.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <future>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::File writeFile (const juce::File& folder, const char* name, const void* data, size_t size)
{
    const auto file = folder.getChildFile (name);
    file.replaceWithData (data, size);
    return file;
}

juce::File writeText (const juce::File& folder, const char* name, const juce::String& text)
{
    // Passes the size in bytes, not characters: each "é" takes two bytes in UTF-8, so a character
    // count would cut the end off.
    return writeFile (folder, name, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// A literal passed here ends at its first zero byte, so data that contains zeros goes through
// writeFile() with sizeof instead.
juce::File writeBytes (const juce::File& folder, const char* name, std::string_view bytes)
{
    return writeFile (folder, name, bytes.data(), bytes.size());
}
} // namespace

TEST (SafeXmlText, ReadsPlainTextAndUtf16)
{
    const auto folder = testFolder ("xml");
    const auto text = juce::String::fromUTF8 ("<a b=\"\xc3\xa9t\xc3\xa9\"/>\r\n");

    EXPECT_EQ (orvane::readXmlTextFile (writeText (folder, "plain.xml", text)), text);
    EXPECT_EQ (orvane::readXmlTextFile (writeBytes (folder, "bom.xml", "\xef\xbb\xbf<a/>")), juce::String ("<a/>"));

    const auto empty = folder.getChildFile ("empty.xml");
    ASSERT_TRUE (empty.create());
    // An empty file is a success that holds an empty string, not the empty optional that stands
    // for a refusal.
    EXPECT_EQ (orvane::readXmlTextFile (empty), juce::String());

    // UTF-16 with its low byte first, as the mark FF FE says. The array has no terminator, so
    // sizeof gives exactly the ten bytes wanted.
    const char utf16[] = { '\xff', '\xfe', '<', 0, 'a', 0, '/', 0, '>', 0 };
    EXPECT_EQ (orvane::readXmlTextFile (writeFile (folder, "utf16.xml", utf16, sizeof (utf16))), juce::String ("<a/>"));
}

TEST (SafeXmlText, RefusesFilesOverTheSizeCap)
{
    const auto folder = testFolder ("xml");
    // The text is ten bytes long, so a cap of 10 accepts it and a cap of 9 does not: the cap
    // itself is still allowed.
    const auto file = writeText (folder, "ten.xml", "<a b=\"1\"/>");

    EXPECT_TRUE (orvane::readXmlTextFile (file, 10).has_value());
    EXPECT_FALSE (orvane::readXmlTextFile (file, 9).has_value());

    juce::MemoryBlock big ((size_t) orvane::maxXmlTextBytes + 1, true);
    big.fillWith ((juce::uint8) 'x');
    EXPECT_FALSE (orvane::readXmlTextFile (writeFile (folder, "big.xml", big.getData(), big.getSize())).has_value());

    // Shrinks the same block by its one surplus byte. The content is nothing but "x", which also
    // shows that reading does not ask for valid markup.
    big.setSize ((size_t) orvane::maxXmlTextBytes);
    EXPECT_TRUE (orvane::readXmlTextFile (writeFile (folder, "cap.xml", big.getData(), big.getSize())).has_value());
}

TEST (SafeXmlText, RefusesWhatIsNotARegularTextFile)
{
    const auto folder = testFolder ("xml");
    const char junk[] = { '<', 'a', '/', '>', 0, '\x01', '\xff', '\xfe', '\xc3' };

    EXPECT_FALSE (orvane::readXmlTextFile (folder).has_value());
    EXPECT_FALSE (orvane::readXmlTextFile (folder.getChildFile ("missing.xml")).has_value());
    // A device that yields zeros without end; reading until the end of the file would not return.
    EXPECT_FALSE (orvane::readXmlTextFile (juce::File ("/dev/zero")).has_value());
    EXPECT_FALSE (orvane::readXmlTextFile (writeFile (folder, "junk.xml", junk, sizeof (junk))).has_value());
    // C3 opens a two-byte sequence, but 28 is not a continuation byte.
    EXPECT_FALSE (orvane::readXmlTextFile (writeBytes (folder, "badutf8.xml", "<a b=\"\xc3\x28\"/>")).has_value());
    EXPECT_FALSE (orvane::readXmlTextFile ({}).has_value());

    EXPECT_FALSE (orvane::isReadableRegularFile (folder));
    EXPECT_FALSE (orvane::isReadableRegularFile (juce::File ("/dev/null")));
}

TEST (SafeXmlText, RefusesAFifoWithoutBlocking)
{
    const auto fifo = testFolder ("xml").getChildFile ("pipe.xml");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // Opening a FIFO for reading normally blocks until a writer appears, so the read runs on
    // another thread and is given five seconds.
    auto read = std::async (std::launch::async, [fifo] { return orvane::readXmlTextFile (fifo); });
    const auto status = read.wait_for (std::chrono::seconds (5));

    // The future from std::async waits in its destructor, so simply returning with a blocked
    // reader would hang the test.
    if (status != std::future_status::ready)
    {
        // Open the other end so the blocked reader can finish and the test can report.
        const int writer = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        read.wait();
        ::close (writer);
        FAIL() << "reading a FIFO blocked";
    }

    EXPECT_FALSE (read.get().has_value());
    EXPECT_FALSE (orvane::isReadableRegularFile (fifo));
}

TEST (SafeXmlText, ParsesPlainXml)
{
    const auto element =
        orvane::parseXmlText ("<?xml version=\"1.0\"?>\r\n<ROOT a=\"1\">\r\n  <CHILD/>\r\n</ROOT>\r\n");
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getTagName(), "ROOT");
    EXPECT_EQ (element->getIntAttribute ("a"), 1);
    EXPECT_EQ (element->getNumChildElements(), 1); // blank text between elements is dropped

    EXPECT_EQ (orvane::parseXmlText ({}), nullptr);
    // The root element is not closed, so no partial tree is handed out.
    EXPECT_EQ (orvane::parseXmlText ("<ROOT a=\"1\">"), nullptr);
    EXPECT_EQ (orvane::parseXmlText ("not xml"), nullptr);
}

TEST (SafeXmlText, RefusesDocumentTypeAndEntityDeclarations)
{
    const auto secret = testFolder ("xml").getChildFile ("secret.txt");
    // The file the declaration points to exists and holds valid XML, so a refusal cannot be put
    // down to a missing file.
    secret.replaceWithText ("<SECRET/>");

    // Covers declarations before, after and inside the root element and in mixed case, so the
    // search must span the whole text and ignore case.
    for (const auto& text :
         { "<!DOCTYPE ROOT SYSTEM \"" + secret.getFullPathName() + "\"><ROOT/>",
           juce::String ("<?xml version=\"1.0\"?><!doctype ROOT [<!ENTITY x \"y\">]><ROOT a=\"&x;\"/>"),
           juce::String ("<ROOT/><!Entity x \"y\">"), juce::String ("<ROOT>  <!DocType x></ROOT>") })
        EXPECT_EQ (orvane::parseXmlText (text), nullptr) << text;
}

// The length is passed along, so a zero byte is examined and refused rather than taken as the end.
// That is why its case builds the string with an explicit size of 3.
TEST (SafeXmlText, StrictUtf8)
{
    const std::vector<std::pair<std::string, bool>> cases {
        { "plain", true },
        { "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x91\x8f", true },
        { "\xc0\xac", false },         // overlong ','
        { "\xe0\x80\xaf", false },     // overlong '/'
        { "\xed\xa0\x80", false },     // surrogate
        { "\xf4\x90\x80\x80", false }, // above U+10FFFF
        { "\x80", false },             // lone continuation
        { "\xe2\x82", false },         // cut short
        { std::string ("a\0b", 3), false },
        { "\xfe\xff", false },
    };

    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ (orvane::isStrictUtf8 (bytes.data(), bytes.size()), valid) << ::testing::PrintToString (bytes);
}

TEST (SafeXmlText, RefusesWhatJuceParsesBadly)
{
    // Processing instructions or CDATA inside an element (one such text never returned from
    // JUCE's parser), and a document cut off inside its root element.
    for (const auto* text : { "<?xml version=\"1.0\"?><A b=\"1\"><?x y?></A>", "<A b=\"1\"><![CDATA[x]]></A>",
                              "<?xml version=\"1.0\"?><A b=\"1\"", "<A b=\"1\"/><?xng" })
        EXPECT_EQ (orvane::parseXmlText (text), nullptr) << text;

    // The counterpart to the refusals: a leading XML declaration and a line end after the root are
    // still accepted.
    EXPECT_NE (orvane::parseXmlText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<A b=\"1\"/>\r\n"), nullptr);
}

namespace
{
// Builds tags that close in reverse order: nested (2, "<X/>") gives <E0 a="0"><E1
// a="1"><X/></E1></E0>, which is three levels deep.
juce::String nested (int depth, const std::string& innermost = {})
{
    std::string text;

    for (int i = 0; i < depth; ++i)
        text += "<E" + std::to_string (i) + " a=\"" + std::to_string (i) + "\">";

    text += innermost;

    for (int i = depth; --i >= 0;)
        text += "</E" + std::to_string (i) + ">";

    return juce::String::fromUTF8 (text.data(), (int) text.size());
}
} // namespace

// Depth is the largest number of elements open at once, and a self-closing element counts as a
// level. Tags inside quoted values and comments do not count, so an unclosed quote swallows the
// rest of its text and the result stays 1.
TEST (SafeXmlText, MeasuresNestingWithoutParsing)
{
    struct Case
    {
        juce::String text;
        int depth;
    };

    const Case cases[] = {
        { "", 0 },
        { "<?xml version=\"1.0\"?><A/>", 1 },
        { "<A><B/><B></B><B x='/'/></A>", 2 },
        { "<A b=\"<C><D>\" c='>'><!-- <E><F><G> --><H/></A>", 2 },
        { "<A><!DOCTYPE x><B><C></C></B></A>", 3 },
        { "</A></A></A><B><C/></B>", 2 }, // stray end tags do not hide what follows
        { nested (8), 8 },
        { "<A b=\"unclosed><B><C>", 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (orvane::findXmlDepth (c.text.toRawUTF8(), c.text.getNumBytesAsUTF8(), 100), c.depth) << c.text;

    // Fifty levels against a limit of 10 return 11: a result above the limit means "too deep", not
    // the real depth.
    const auto deep = nested (50);
    EXPECT_EQ (orvane::findXmlDepth (deep.toRawUTF8(), deep.getNumBytesAsUTF8(), 10), 11)
        << "counting stops past the limit";
}

TEST (SafeXmlText, RefusesDeepNestingBeforeJuceRecursesIntoIt)
{
    // Exactly the maximum is accepted and one level more is refused.
    EXPECT_NE (orvane::parseXmlText (nested (orvane::maxXmlDepth)), nullptr);
    EXPECT_EQ (orvane::parseXmlText (nested (orvane::maxXmlDepth + 1)), nullptr);

    // JUCE's parser overflows a 512 KB stack at about 2,000 levels; a host's worker thread may be that small.
    struct SmallStackParse final : juce::Thread
    {
        SmallStackParse() : juce::Thread ("small stack", 512 * 1024) {}
        void run() override { refused = orvane::parseXmlText (nested (30000, "<X/>")) == nullptr; }
        // Starts as false, so the test cannot pass unless run() got its result and stored it.
        std::atomic<bool> refused { false };
    } parse;

    ASSERT_TRUE (parse.startThread());
    // The thread must have ended before the result is read and before the local object goes out of
    // scope.
    ASSERT_TRUE (parse.waitForThreadToExit (20000));
    EXPECT_TRUE (parse.refused);
}
