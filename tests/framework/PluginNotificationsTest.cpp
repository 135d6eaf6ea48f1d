/*
 * Runs the notifications object against a scripted loopback server and checks what ends up in its
 * records, its "new" flag and its cache file. The first two tests call the version comparison and
 * the address check directly. The others mostly prepare a cache or a reply, start a check and wait
 * for the fetch before they compare. The cache file is shared state between the rounds of a test,
 * so the loops delete or rewrite it before starting the next object. Where a test needs the cache
 * alone to decide, it points the object at a closed address.
 */
#include "NotificationsTestSupport.h"

#include <gtest/gtest.h>

using namespace quorvel::testing;
namespace notices = orvane::notices;

namespace
{
using Reply = LoopbackHttpServer::Reply;

const std::string updateNotice = noticeDocument ("1.6.0", "update");

// ASSERT_TRUE leaves just this helper when it fails: the test is marked as failed, but its caller
// carries on.
void setAge (const juce::File& file, juce::RelativeTime age)
{
    ASSERT_TRUE (file.setLastModificationTime (juce::Time::getCurrentTime() - age));
}
} // namespace

TEST (NoticeVersions, NewerThanTheRunningVersion)
{
    const struct
    {
        const char* candidate;
        bool newer;
    } cases[] = {
        // Each part's leading integer counts, after blanks and a sign; what follows it does not.
        { "1.5.10", true },
        { "1.6", true },
        { "1.5.3.1", true },
        { "2.0beta", true },
        { " 1.6", true },
        { "1.6 beta", true },
        { "\t2", true },
        { "+2", true },
        { "1.6<b>", true },
        { "1.5.4\n", true },
        { "9999999999999.0", true }, // saturates, and is still newer
        { "99999999999999999999", true },
        { "1.6.0-rc.12345678", true }, // no bound on the text compared
        { "1.5.3", false },
        { "1.5", false },
        { "1.5.3.0", false },
        { "1.5.3.", false }, // the empty last part reads as 0
        { "1..6", false },   // and so does an empty middle one
        { ".6", false },
        { "", false },
        { "v2.0", false }, // a first part that starts with a letter reads as 0
        { "beta", false },
        { "1.5.2", false },
        { "-2", false },
        { "- 2", false }, // no blank between the sign and the digits
    };

    for (const auto& c : cases)
        EXPECT_EQ (orvane::isNewerVersion (c.candidate, "1.5.3"), c.newer) << c.candidate;
}

// The refused loopback lookalikes show that the whole host has to match, not the start of the
// text: one continues into a longer host name, and in another the part before the @ is just a user
// name for a different host. A user name is refused with https as well, as are an empty port, a
// blank and a query.
TEST (NoticeAddresses, OnlyHttpsOrTheLoopbackAddress)
{
    const struct
    {
        const char* address;
        bool allowed;
    } cases[] = {
        { "https://www.brevantic.com/plugin-notices/QuorvelClap.bvn", true },
        { "https://notices.example.org:8443/QuorvelClap.bvn", true },
        { "http://127.0.0.1:8080/notices/QuorvelClap.bvn", true },
        { "http://127.0.0.1/QuorvelClap.bvn", true },
        { "http://www.brevantic.com/QuorvelClap.bvn", false },
        { "http://127.0.0.1.example.org/QuorvelClap.bvn", false },
        { "http://127.0.0.1@example.org/QuorvelClap.bvn", false },
        { "https://user@example.org/QuorvelClap.bvn", false },
        { "http://127.0.0.1:/QuorvelClap.bvn", false },
        { "file:///etc/QuorvelClap.bvn", false },
        { "ftp://example.org/QuorvelClap.bvn", false },
        { "QuorvelClap.bvn", false },
        { "", false },
        { "https://example.org/a b/QuorvelClap.bvn", false },
        { "https://example.org/QuorvelClap.bvn?x=1", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (orvane::PluginNotifications::isAllowedAddress (c.address), c.allowed) << c.address;
}

TEST_F (NotificationsTest, OnePostWithAnEmptyBodyPerInstance)
{
    // Two replies are scripted, so a second request would be answered and recorded; the count of
    // one below then really comes from the second checkAndStart() doing nothing.
    LoopbackHttpServer server ({ { 200, updateNotice }, { 200, updateNotice } });
    auto notifications = makeNotifications (server.getAddress ("/feed/"));
    notifications->checkAndStart();
    notifications->checkAndStart();
    ASSERT_TRUE (notifications->waitForFetch (10000));
    ASSERT_TRUE (server.waitForReplies (1, 5000));

    const auto requests = server.getRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "POST");
    // The file name is put straight after the base address, which is why the bases in these tests
    // end in a slash.
    EXPECT_EQ (requests[0].path, std::string ("/feed/") + notices::productIdentifier + ".bvn");
    EXPECT_EQ (requests[0].headers.at ("content-length"), "0");
    EXPECT_TRUE (requests[0].body.empty());
}

TEST_F (NotificationsTest, SwitchedOffMeansNoRequestAndNoCacheFile)
{
    // The flag goes to disk through a temporary store on the same documents folder, and it has to
    // be there before the object is made and started.
    SettingsStore (documents).setMakerFlag (SettingsKeys::notifications, false);
    LoopbackHttpServer server ({ { 200, updateNotice } });

    auto notifications = checkAgainst (server.getAddress());
    // An absent request gives no event to wait for, so the test can just allow it some time.
    juce::Thread::sleep (200); // a request would have arrived by now

    EXPECT_TRUE (server.getRequests().empty());
    EXPECT_FALSE (cache.exists());
    EXPECT_EQ (notifications->getNumNotifications(), 0);
}

TEST_F (NotificationsTest, RefusedAddressesAreNeverAsked)
{
    // A local file that would pass as a notice if it were read.
    const auto folder = documents.getChildFile ("local");
    folder.getChildFile (juce::String (notices::productIdentifier) + ".bvn").replaceWithText (updateNotice);

    // Three bases: a file address whose notice does exist, plain http to a host other than
    // loopback, and no address at all.
    for (const auto& base :
         { juce::URL (folder).toString (false) + "/", juce::String ("http://example.org/"), juce::String() })
    {
        auto notifications = checkAgainst (base);
        // The local notice announces a newer version, so a single record here would mean that the
        // file had been read.
        EXPECT_EQ (notifications->getNumNotifications(), 0) << base;
        EXPECT_EQ (cacheBytes(), "") << base;
    }
}

TEST_F (NotificationsTest, AMissingCacheIsCreatedEmptyBeforeTheRequest)
{
    // The last field makes the server withhold its answer, so nothing from a reply can reach the
    // cache during this test.
    LoopbackHttpServer server ({ { 200, updateNotice, 0, 0, false } });
    auto notifications = makeNotifications (server.getAddress());
    notifications->checkAndStart();

    // Checked without waiting for the fetch: the empty file has to exist by the time
    // checkAndStart() returns.
    EXPECT_TRUE (cache.existsAsFile());
    EXPECT_EQ (cache.getSize(), 0);
    EXPECT_EQ (notifications->getNumNotifications(), 0);
}

// Both inputs must end as the same bytes: bare line feeds gain a carriage return, and pairs that
// are already complete are not doubled.
TEST_F (NotificationsTest, TheCacheKeepsTheReplyWithCrLfLineEnds)
{
    const std::string crlf = noticeDocument ("1.6.0", "update", "\r\n");

    for (const auto& reply : { noticeDocument ("1.6.0", "update", "\n"), crlf })
    {
        cache.deleteFile();
        LoopbackHttpServer server ({ { 200, reply } });
        auto notifications = checkAgainst (server.getAddress());

        EXPECT_EQ (cacheBytes(), crlf);
        EXPECT_EQ (notifications->getNumNotifications(), 1);
        // Looks for names that begin with a dot beside the cache file.
        EXPECT_TRUE (cache.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".*").isEmpty())
            << "no temporary file left behind";
    }
}

// The cache starts with version 1.7.0, while the replies that carry a notice offer 1.8.0. The
// title at the end therefore tells which document was used, and the byte comparison shows that the
// file was not rewritten, not even with equal records.
TEST_F (NotificationsTest, UntrustedRepliesLeaveAGoodCacheAsItWas)
{
    const auto good = noticeDocument ("1.7.0", "update", "\r\n");
    const auto portal = std::string ("<!doctype html>\n<html><head><title>Hotel Wi-Fi</title></head>\n"
                                     "<body><form action=\"/login\"></form></body></html>\n");
    const auto notFound = std::string ("<html><body><h1>Not Found</h1></body></html>\n");
    auto oversized = noticeDocument ("1.8.0", "update");
    // The padding is an XML comment placed before the root element, so the document stays well
    // formed and its size is what gets it refused.
    oversized.insert (oversized.find (std::string ("<") + notices::noticesTag),
                      "<!--" + std::string (70 * 1024, 'x') + "-->");
    const auto wrongRoot = std::string ("<?xml version=\"1.0\"?>\n<settings version=\"1.8.0\" cat=\"update\"/>\n");
    // Keeps the first 70 characters, which ends the text before the document is complete.
    const auto cutOff = noticeDocument ("1.8.0", "update").substr (0, 70);
    // The bytes FF and FE do not occur in UTF-8 at all.
    const auto notUtf8 = noticeDocument ("1.8.0", "upd\xff\xfe");

    const struct
    {
        const char* what;
        Reply reply;
    } cases[] = {
        { "a reply holding ERROR", { 200, noticeDocument ("1.8.0", "update") + "<!-- ERROR 17 -->\n" } },
        { "a 404 page", { 404, notFound } },
        { "a notice with status 500", { 500, noticeDocument ("1.8.0", "update") } },
        { "a 70 KiB reply", { 200, oversized } },
        { "a captive portal page", { 200, portal } },
        { "another root element", { 200, wrongRoot } },
        { "a cut-off document", { 200, cutOff } },
        { "bytes that are not UTF-8", { 200, notUtf8 } },
        { "an empty reply", { 200, "" } },
    };

    for (const auto& c : cases)
    {
        writeCache (good);
        LoopbackHttpServer server ({ c.reply });
        auto notifications = checkAgainst (server.getAddress());
        // Shows that the reply was really sent; an unchanged cache would prove nothing if no
        // request had been made.
        ASSERT_TRUE (server.waitForReplies (1, 5000)) << c.what;

        EXPECT_EQ (cacheBytes(), good) << c.what;
        ASSERT_EQ (notifications->getNumNotifications(), 1) << c.what;
        EXPECT_EQ (notifications->getNotifications()[0].title, "New Version Available: v.1.7.0") << c.what;
    }
}

// The limit is tested from both sides: five seconds under 36 hours still gives a record, one
// minute over gives none.
TEST_F (NotificationsTest, ACacheUpTo36HoursOldIsShownWhileTheServerIsDown)
{
    const struct
    {
        juce::RelativeTime age;
        int records;
    } cases[] = {
        // 36 h 00 m (the seconds leave room for the time the test itself takes)
        { juce::RelativeTime::hours (36) - juce::RelativeTime::seconds (5), 1 },
        { juce::RelativeTime::hours (36) + juce::RelativeTime::minutes (1), 0 },
        { juce::RelativeTime::hours (1), 1 },
    };

    for (const auto& c : cases)
    {
        writeCache (updateNotice);
        // Must come after writeCache(), because writing sets the modification time to now.
        setAge (cache, c.age);
        // With no server to answer, a record can come from the cache alone.
        auto notifications = checkAgainst (LoopbackHttpServer::closedAddress());

        EXPECT_EQ (notifications->getNumNotifications(), c.records) << c.age.getDescription();
        // An outdated cache is not shown, but its bytes stay on disk as they were.
        EXPECT_EQ (cacheBytes(), updateNotice);
    }
}

TEST_F (NotificationsTest, ANewerVersionMakesOneUpdateNotice)
{
    LoopbackHttpServer server ({ { 200, noticeDocument ("1.6.0", "major update") } });
    auto notifications = checkAgainst (server.getAddress());

    ASSERT_EQ (notifications->getNumNotifications(), 1);
    const auto notice = notifications->getNotifications()[0];
    EXPECT_EQ (notice.title, "New Version Available: v.1.6.0");
    EXPECT_EQ (notice.text, "Log in to your account to download the new version.");
    EXPECT_EQ (notice.link, notices::accountPageAddress);
    EXPECT_EQ (notice.kind, "major update");
    EXPECT_TRUE (notifications->hasNewNotification());

    // Clearing resets the flag alone; the record stays and can still be listed.
    notifications->clearNewNotification();
    EXPECT_FALSE (notifications->hasNewNotification());
    EXPECT_EQ (notifications->getNumNotifications(), 1);
}

// Record and flag are decided separately. A newer version makes the record, while the flag also
// needs the lower-case word "update" in the kind: "news" and "UPDATE" give one record and no flag.
// The root tag, in contrast, matches in either case, and "v2.0" gives nothing because its first
// part reads as 0.
TEST_F (NotificationsTest, WhatTheDocumentSaysDecidesRecordAndFlag)
{
    const struct
    {
        const char* what;
        std::string document;
        int records;
        bool flag;
    } cases[] = {
        { "a kind without the update word", noticeDocument ("1.6.0", "news"), 1, false },
        { "the update word in capitals", noticeDocument ("1.6.0", "UPDATE"), 1, false },
        { "the running version", noticeDocument ("1.5.3", "update"), 0, false },
        { "an older version", noticeDocument ("1.4", "update"), 0, false },
        { "a version with markup", noticeDocument ("1.6&lt;b&gt;", "update"), 1, true },
        { "a version with a word after it", noticeDocument ("1.6 beta", "update"), 1, true },
        { "a version starting with a letter", noticeDocument ("v2.0", "update"), 0, false },
        { "the root tag in other case", "<brevantic_newsfeed version=\"2.0\" cat=\"update\"/>", 1, true },
    };

    for (const auto& c : cases)
    {
        // A notice left over from the round before could otherwise supply the record for this one.
        cache.deleteFile();
        LoopbackHttpServer server ({ { 200, c.document } });
        auto notifications = checkAgainst (server.getAddress());

        EXPECT_EQ (notifications->getNumNotifications(), c.records) << c.what;
        EXPECT_EQ (notifications->hasNewNotification(), c.flag) << c.what;
    }
}

// At most 16 characters are shown, then "...": "1.6.0-rc.1234567" has exactly 16 and stays whole,
// while one more digit gets it cut. Characters outside printable ASCII are dropped without a blank
// in their place, and the length is taken after that. The "Click here" case has 19 characters,
// loses three control characters and fits at 16 without dots.
TEST_F (NotificationsTest, TheTitleShowsTheVersionInPrintableCharactersOfBoundedLength)
{
    const struct
    {
        // The right-to-left case is split into two literals because a hex escape takes in every
        // hex digit that follows: the "a" of "ateb" would become part of \xae.
        std::string version; // as the reply's attribute holds it
        const char* shown;
    } cases[] = {
        { "2.0beta", "2.0beta" },
        { " 1.6", "1.6" },
        { "1.6 beta", "1.6 beta" },
        { "1.6&lt;b&gt;", "1.6<b>" },
        { "1.6.0-rc.1234567", "1.6.0-rc.1234567" },
        { "1.6.0-rc.12345678", "1.6.0-rc.1234567..." },
        { "2.0&#10;&#13;Click here&#9;now", "2.0Click herenow" },
        { "2.0&#x7f;&#x85;", "2.0" },
        { "2.0\xe2\x80\xae" "ateb", "2.0ateb" }, // a right-to-left override
        { "2.0\xc3\xa9", "2.0" },
        { "3" + std::string (5000, 'x'), "3xxxxxxxxxxxxxxx..." },
    };

    for (const auto& c : cases)
    {
        cache.deleteFile();
        LoopbackHttpServer server ({ { 200, noticeDocument (c.version, "update") } });
        auto notifications = checkAgainst (server.getAddress());

        // Limits the failure message to 40 characters, since one version is 5001 long.
        ASSERT_EQ (notifications->getNumNotifications(), 1) << c.version.substr (0, 40);
        EXPECT_EQ (notifications->getNotifications()[0].title, juce::String ("New Version Available: v.") + c.shown)
            << c.version.substr (0, 40);
    }
}

TEST_F (NotificationsTest, TheLinkIsAlwaysTheAccountPage)
{
    // Offers a link in three places, as two attributes and as a child element. The version is
    // newer, so a record is made and its link can be checked.
    const auto document = std::string ("<?xml version=\"1.0\"?>\n<") + notices::noticesTag
                          + " version=\"1.6\" cat=\"update\" link=\"javascript:alert(1)\" href=\"http://example.org\">"
                            "<link>http://example.org/</link></"
                          + notices::noticesTag + ">\n";
    LoopbackHttpServer server ({ { 200, document } });
    auto notifications = checkAgainst (server.getAddress());

    ASSERT_EQ (notifications->getNumNotifications(), 1);
    EXPECT_EQ (notifications->getNotifications()[0].link, notices::accountPageAddress);
}

TEST_F (NotificationsTest, AReplyWithoutANewerVersionKeepsTheFlag)
{
    writeCache (updateNotice);
    LoopbackHttpServer server ({ { 200, noticeDocument ("1.5.3", "update") } });
    auto notifications = makeNotifications (server.getAddress());
    notifications->checkAndStart();
    // The reply may or may not be in by now. The flag must be true in both cases, since the cached
    // notice raises it and the reply does not lower it.
    const auto flagAtStart = notifications->hasNewNotification();
    ASSERT_TRUE (notifications->waitForFetch (10000));

    EXPECT_TRUE (flagAtStart);
    // The records follow the latest document, but the flag stays up until clearNewNotification()
    // is called.
    EXPECT_EQ (notifications->getNumNotifications(), 0);
    EXPECT_TRUE (notifications->hasNewNotification());
}

// The last case is a well-formed document whose version 2 would count as newer, so getting no
// record shows that the document type declaration alone is enough to refuse it.
TEST_F (NotificationsTest, AnUnreadableCacheGivesNoRecords)
{
    const std::string cases[] = {
        "", "<", "\xff\xfe<x/>", noticeDocument ("1.6", "update").substr (0, 60),
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]><BREVANTIC_NEWSFEED version=\"2\"/>"
    };

    for (const auto& bytes : cases)
    {
        writeCache (bytes);
        // The cache was written a moment ago and no server answers, so neither its age nor a reply
        // can explain an empty result.
        auto notifications = checkAgainst (LoopbackHttpServer::closedAddress());
        EXPECT_EQ (notifications->getNumNotifications(), 0) << bytes;
    }
}
