/*
 * Builds processors and looks at the notices they hold, with the maker-wide settings and the
 * notice cache as starting conditions. Both files count from construction on, so a test prepares
 * them before it makes the processor. The fixture deletes them before and after each of its tests,
 * since they outlive a processor and would affect the next test.
 */
#include "NotificationProtocol.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Starts from no maker-wide settings and no cache in this test's home. */
struct ProcessorNotifications : ::testing::Test
{
    // The cache member has its path before this body runs, so it can be deleted here.
    ProcessorNotifications()
    {
        SettingsStore().getGlobalSettingsFile().deleteFile();
        cache.deleteFile();
    }

    ~ProcessorNotifications() override
    {
        SettingsStore().getGlobalSettingsFile().deleteFile();
        cache.deleteFile();
    }

    juce::File cache = SettingsStore().getNotificationsFile();
};
} // namespace

TEST (NotificationsAddress, TestBuildsAskOnlyTheLoopbackAddress)
{
    // Every processor of the test suite, in-process or in a plug-in file a test loads, asks this address.
    const auto address = orvane::PluginNotifications::getDefaultBaseAddress() + orvane::notices::productIdentifier
                         + orvane::notices::fileExtension;

    EXPECT_TRUE (address.startsWith ("http://127.0.0.1:")) << address;
    EXPECT_TRUE (orvane::PluginNotifications::isAllowedAddress (address)) << address;
}

TEST_F (ProcessorNotifications, ConstructionStartsTheCheck)
{
    auto processor = std::make_unique<QuorvelProcessor>();
    auto& notifications = processor->getNotifications();

    // The empty file must be there once the constructor returns, so it is checked before the wait
    // for the fetch.
    EXPECT_TRUE (cache.existsAsFile());
    EXPECT_EQ (cache.getSize(), 0);
    EXPECT_TRUE (notifications.waitForFetch (10000));
    EXPECT_EQ (notifications.getNumNotifications(), 0);
    EXPECT_FALSE (notifications.hasNewNotification());
}

TEST_F (ProcessorNotifications, SwitchedOffTouchesNoCache)
{
    SettingsStore().setMakerFlag (SettingsKeys::notifications, false);
    auto processor = std::make_unique<QuorvelProcessor>();

    EXPECT_FALSE (cache.exists());
    EXPECT_EQ (processor->getNotifications().getNumNotifications(), 0);
}

TEST_F (ProcessorNotifications, ACachedUpdateNoticeIsThereAtOnce)
{
    cache.replaceWithText (juce::String ("<") + orvane::notices::noticesTag
                           + " version=\"1.6.0\" cat=\"update\"/>\r\n");
    auto processor = std::make_unique<QuorvelProcessor>();
    auto& notifications = processor->getNotifications();

    // There is no wait for the fetch here, so the notice has to come from the cache. Its title is
    // made from the version and the update category.
    EXPECT_TRUE (notifications.hasNewNotification());
    ASSERT_EQ (notifications.getNumNotifications(), 1);
    EXPECT_EQ (notifications.getNotifications()[0].title, "New Version Available: v.1.6.0");
}
