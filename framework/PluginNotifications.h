#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace orvane
{
/** One notice as the notification panel shows it. */
struct NotificationData
{
    juce::String title;
    juce::String text;
    juce::String link;
    juce::String kind;
};

/** True when the candidate version text is newer than the reference: both are split at every
    "." and padded with "0" parts, and the parts are compared in order by their leading decimal
    integers (after blanks and a sign; no digits read as 0), which saturate instead of
    overflowing. Any text may be given: "2.0beta", " 1.6" and "1.6 beta" are newer than 1.5.3,
    "v2.0" is not. */
bool isNewerVersion (const juce::String& candidate, const juce::String& reference);

/** The maker's notifications: once per instance, a background request for the maker's notice
    document, which is cached on disk and turned into at most one update notice when it names
    a newer product version.

    The records and the new-notification flag sit under one lock; the message thread reads
    them while the notifications thread replaces them. Everything the thread touches lives in a
    block that it shares with this object, so a request that is still blocked when this object
    is destroyed never reaches freed memory: the destructor cancels the request and waits only a
    bounded time, and never kills the thread.
*/
class PluginNotifications
{
public:
    struct Options
    {
        /** Where the request goes: this followed by the product identifier and ".bvn". Only an
            https address, or http on 127.0.0.1 (for tests), is ever asked. */
        juce::String baseAddress = getDefaultBaseAddress();

        /** The folder that stands for the user's documents folder (see SettingsStore); the
            user's own when not given. */
        std::optional<juce::File> documentsFolder;

        /** Connection time-out; a reply that stalls for this long also ends the request. */
        int requestTimeoutMs = 5000;

        /** The longest the destructor waits for the thread. */
        int stopWaitMs = 2000;
    };

    /** Ready to check, with the thread not started; records empty, no new notification. */
    explicit PluginNotifications (const juce::String& productIdentifier);
    PluginNotifications (const juce::String& productIdentifier, Options options);

    /** Cancels a running request and waits for the thread at most Options::stopWaitMs. */
    ~PluginNotifications();

    /** Unless notifications are switched off (maker-wide BV-pn1): shows the cached notices when
        the cache is at most 36 hours old (creating an empty cache when there is none) and
        starts the one request of this instance. An owner that has just read the maker-wide
        settings passes the value, so that its start reads each settings file once; otherwise
        this object reads the settings files itself. */
    void checkAndStart (std::optional<bool> notificationsOn = std::nullopt);

    /** Rebuilds the records from the cache file. */
    void parseNotifications();

    /** What the thread does with the server's answer: a reply that may be trusted (status 200,
        at most maxReplyBytes of UTF-8 text without the word "error", an XML document whose
        root is the notices element) replaces the cache, with CR LF line ends, and the records.
        Anything else changes nothing. True when the reply was taken. */
    bool acceptReply (int statusCode, const juce::MemoryBlock& body);

    //==============================================================================
    int getNumNotifications() const;
    juce::Array<NotificationData> getNotifications() const;
    bool hasNewNotification() const;
    void clearNewNotification();

    /** Waits until the request of checkAndStart has ended; true at once when none runs. */
    bool waitForFetch (int timeoutMs) const;

    //==============================================================================
    /** The base address this build was pointed at, else the maker's service. */
    static juce::String getDefaultBaseAddress();

    /** True for an https address, or an http address on 127.0.0.1; never for a file or any
        other kind of address. */
    static bool isAllowedAddress (const juce::String& address);

    static constexpr int maxReplyBytes = 64 * 1024;
    static constexpr int maxRedirects = 5;
    static constexpr double maxCacheAgeHours = 36.0;

private:
    struct Shared;

    std::shared_ptr<Shared> shared;
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginNotifications)
};
} // namespace orvane
