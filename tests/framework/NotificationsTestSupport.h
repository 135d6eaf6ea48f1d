#pragma once

#include "LoopbackHttpServer.h"
#include "NotificationProtocol.h"
#include "PluginNotifications.h"
#include "SettingsStore.h"
#include "TestFolder.h"

#include <memory>
#include <string>

namespace quorvel::testing
{
/** A notice document as the maker's server sends it, with the given line end. */
inline std::string noticeDocument (const std::string& version, const std::string& kind,
                                   const std::string& lineEnd = "\n")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + lineEnd + "<" + orvane::notices::noticesTag + " "
           + orvane::notices::versionAttribute + "=\"" + version + "\" " + orvane::notices::kindAttribute + "=\"" + kind
           + "\">" + lineEnd + "  <item>Spring sale</item>" + lineEnd + "</" + orvane::notices::noticesTag + ">"
           + lineEnd;
}

/** Notifications working in a documents folder of the running test's own. */
class NotificationsTest : public ::testing::Test
{
protected:
    juce::File documents = testFolder ("notices");
    juce::File cache = SettingsStore (documents).getNotificationsFile();

    std::unique_ptr<orvane::PluginNotifications> makeNotifications (const juce::String& baseAddress,
                                                                    int stopWaitMs = 2000) const
    {
        orvane::PluginNotifications::Options options;
        options.baseAddress = baseAddress;
        options.documentsFolder = documents;
        options.requestTimeoutMs = 2000;
        options.stopWaitMs = stopWaitMs;
        return std::make_unique<orvane::PluginNotifications> (orvane::notices::productIdentifier, options);
    }

    /** Checks, then waits until the request has ended. */
    std::unique_ptr<orvane::PluginNotifications> checkAgainst (const juce::String& baseAddress) const
    {
        auto notifications = makeNotifications (baseAddress);
        notifications->checkAndStart();
        EXPECT_TRUE (notifications->waitForFetch (10000));
        return notifications;
    }

    void writeCache (const std::string& bytes) const
    {
        cache.getParentDirectory().createDirectory();
        cache.replaceWithData (bytes.data(), bytes.size());
    }

    std::string cacheBytes() const
    {
        juce::MemoryBlock data;
        cache.loadFileAsData (data);
        return { static_cast<const char*> (data.getData()), data.getSize() };
    }
};
} // namespace quorvel::testing
