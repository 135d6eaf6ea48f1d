// Stopping while the server stalls: run again under ThreadSanitizer.
#include "NotificationsTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quorvel::testing;

namespace
{
using Reply = LoopbackHttpServer::Reply;

const std::string updateNotice = noticeDocument ("1.6.0", "update");

// Polls up to 500 times with 10 ms sleeps, so it gives up after about five seconds. The count is
// read again after the loop, so a request that arrives during the last sleep still counts.
bool waitForRequests (const LoopbackHttpServer& server, size_t count)
{
    for (int i = 0; i < 500 && server.getRequests().size() < count; ++i)
        juce::Thread::sleep (10);

    return server.getRequests().size() >= count;
}

// Takes the caller's pointer by reference, so the destructor runs between the two clock readings
// and the pointer is null afterwards.
double millisecondsToDestroy (std::unique_ptr<orvane::PluginNotifications>& notifications)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    notifications.reset();
    return juce::Time::getMillisecondCounterHiRes() - start;
}
} // namespace

TEST_F (NotificationsTest, DestroyingWhileTheServerStallsReturnsWithinTheBound)
{
    constexpr int stopWaitMs = 2000;

    const struct
    {
        const char* what;
        Reply reply;
    } cases[] = {
        { "a late answer", { 200, updateNotice, 4000 } },
        { "an answer that stops halfway", { 200, updateNotice, 0, 4000 } },
        { "no answer", { 200, updateNotice, 0, 0, false } },
    };

    for (const auto& c : cases)
    {
        // Without this, bytes written in an earlier case could fail the empty-cache check below.
        cache.deleteFile();
        LoopbackHttpServer server ({ c.reply });
        auto notifications = makeNotifications (server.getAddress(), stopWaitMs);
        notifications->checkAndStart();
        // Destroying before the request has reached the server would not test the stall at all.
        ASSERT_TRUE (waitForRequests (server, 1)) << c.what;
        juce::Thread::sleep (100); // inside the stall

        // The limit is 2250 ms, well under the 4000 ms stalls, so a destructor that sat out the
        // answer would fail.
        EXPECT_LT (millisecondsToDestroy (notifications), stopWaitMs + 250.0) << c.what;

        // The server answers (or gives up) after the object has gone: nothing takes the reply.
        ASSERT_TRUE (server.waitForReplies (1, 10000)) << c.what;
        // Gives a thread that is still running time to write the cache; checking at once could
        // pass too early.
        juce::Thread::sleep (300);
        EXPECT_EQ (cacheBytes(), "") << c.what;
    }
}

TEST_F (NotificationsTest, AnAbandonedRequestOutlivesItsObjectSafely)
{
    // No wait at all: the destructor returns while the thread is still inside the request.
    LoopbackHttpServer server ({ { 200, updateNotice, 1500 } });
    auto notifications = makeNotifications (server.getAddress(), 0);
    notifications->checkAndStart();
    ASSERT_TRUE (waitForRequests (server, 1));

    // The reply is held back for 1500 ms, so returning within 250 ms means nobody waited for it.
    EXPECT_LT (millisecondsToDestroy (notifications), 250.0);

    ASSERT_TRUE (server.waitForReplies (1, 10000));
    juce::Thread::sleep (1500); // the thread ends on its own
    EXPECT_EQ (cacheBytes(), "");
}

TEST_F (NotificationsTest, InstancesComeAndGoWhileReadersPoll)
{
    // Every instance reads its flag and records from another thread while its request runs.
    std::vector<Reply> script;

    for (int i = 0; i < 12; ++i)
        script.push_back ({ 200, noticeDocument ("1.6." + std::to_string (i), "update"), i % 3 == 0 ? 300 : 0 });

    LoopbackHttpServer server (script);

    for (int i = 0; i < 12; ++i)
    {
        auto notifications = makeNotifications (server.getAddress());
        std::atomic<bool> done { false };
        std::thread reader (
            [&]
            {
                while (! done)
                {
                    notifications->hasNewNotification();
                    for (const auto& notice : notifications->getNotifications())
                        EXPECT_TRUE (notice.title.startsWith ("New Version Available: v.1.6."));
                }
            });

        notifications->checkAndStart();

        // Odd rounds skip the wait and destroy the object whatever state its request is in. In
        // rounds 3 and 9 the reply is also delayed by 300 ms.
        if (i % 2 == 0)
            notifications->waitForFetch (5000);

        done = true;
        // The reader dereferences the pointer, so it has to end before the reset.
        reader.join();
        notifications.reset();
    }
}
