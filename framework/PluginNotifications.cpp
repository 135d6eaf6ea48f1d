#include "PluginNotifications.h"

#include "NotificationProtocol.h"
#include "SafeXmlText.h"
#include "SettingsStore.h"
#include "TextNumbers.h"

#include <atomic>
#include <system_error>
#include <thread>

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace orvane
{
namespace
{
constexpr const char* threadName = "BrevanticPN";
constexpr int cacheBufferBytes = 16384;
constexpr int maxShownVersionLength = 16;

/** The version as the update notice's title shows it: printable ASCII only, without blanks at
    its ends, and cut to a bounded length (marked with "...") so that no reply can fill the panel. */
juce::String shownVersion (const juce::String& version)
{
    juce::String printable;

    for (auto p = version.getCharPointer(); ! p.isEmpty(); ++p)
        if (const auto c = *p; c >= ' ' && c <= '~')
            printable += c;

    printable = printable.trim();

    if (printable.length() > maxShownVersionLength)
        return printable.substring (0, maxShownVersionLength).trimEnd() + "...";

    return printable;
}

juce::StringArray versionParts (const juce::String& version)
{
    juce::StringArray parts;

    if (version.isNotEmpty())
        parts.addTokens (version, ".", {});

    return parts;
}

bool isNoticesElement (const juce::XmlElement* element)
{
    return element != nullptr && element->getTagName().equalsIgnoreCase (notices::noticesTag);
}

/** The reply as text when it is UTF-8 (a byte-order mark allowed) without NUL bytes. */
std::optional<juce::String> replyText (const juce::MemoryBlock& body)
{
    const auto* bytes = static_cast<const char*> (body.getData());
    auto size = body.getSize();

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }

    if (! isStrictUtf8 (bytes, size))
        return {};

    return juce::String::fromUTF8 (bytes, (int) size);
}

/** The bytes with every lone LF written as CR LF; an existing CR LF stays as it is. */
juce::MemoryBlock withCrLfLineEnds (const juce::MemoryBlock& body)
{
    juce::MemoryOutputStream out (body.getSize() + body.getSize() / 16);
    const auto* bytes = static_cast<const char*> (body.getData());

    for (size_t i = 0; i < body.getSize(); ++i)
    {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out.writeByte ('\r');

        out.writeByte (bytes[i]);
    }

    return out.getMemoryBlock();
}

double hoursSinceWritten (const juce::File& file)
{
    // A time that cannot be read is the epoch.
    return (double) (juce::Time::getCurrentTime() - file.getLastModificationTime()).inMilliseconds() * 0.001 / 3600.0;
}

/** Runs the function on a detached thread of its own; false when no thread could be made.
    (juce::Thread::launch lets a quick thread delete itself while the launching thread still
    holds the thread's start lock.) */
template <typename Function>
bool runDetached (Function&& function)
{
    try
    {
        std::thread (std::forward<Function> (function)).detach();
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}

/** A thread still running past the stop wait executes this library's code: keep the library
    mapped for the rest of the process, whatever the host unloads. */
void keepLibraryLoaded()
{
#if JUCE_WINDOWS
    HMODULE module = nullptr;
    GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                        reinterpret_cast<LPCWSTR> (&keepLibraryLoaded), &module);
#else
    Dl_info info {};

    if (dladdr (reinterpret_cast<const void*> (&keepLibraryLoaded), &info) != 0 && info.dli_fname != nullptr)
        dlopen (info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE); // never closed
#endif
}
} // namespace

bool isNewerVersion (const juce::String& candidate, const juce::String& reference)
{
    auto a = versionParts (candidate);
    auto b = versionParts (reference);

    while (a.size() < b.size())
        a.add ("0");

    while (b.size() < a.size())
        b.add ("0");

    for (int i = 0; i < a.size(); ++i)
    {
        const auto x = readLeadingInteger (a[i]);
        const auto y = readLeadingInteger (b[i]);

        if (x != y)
            return x > y;
    }

    return false;
}

//==============================================================================
/** Everything the notifications thread touches. Each thread holds a reference of its own, so
    the block outlives the object when a request is abandoned. */
struct PluginNotifications::Shared
{
    Shared (const juce::String& productIdentifier, Options&& optionsToUse)
        : options (std::move (optionsToUse)),
          address (options.baseAddress + productIdentifier + notices::fileExtension),
          settings (options.documentsFolder ? std::make_unique<SettingsStore> (*options.documentsFolder)
                                            : std::make_unique<SettingsStore>())
    {
    }

    /** The one request: connect, read, and take the reply unless stopping. */
    void fetch()
    {
        juce::WebInputStream stream (juce::URL (address), true); // a POST with an empty body
        stream.withConnectionTimeout (options.requestTimeoutMs).withNumRedirectsToFollow (maxRedirects);

        if (! setActiveStream (&stream))
            return;

        juce::MemoryBlock body;
        const auto status = receive (stream, body);
        setActiveStream (nullptr);

        if (status != 0 && ! stopRequested)
            acceptReply (status, body);
    }

    /** The status code, with at most one byte more than maxReplyBytes of the body; 0 when the
        request failed or is being stopped. */
    int receive (juce::WebInputStream& stream, juce::MemoryBlock& body)
    {
        if (! stream.connect (nullptr) || stopRequested)
            return 0;

        const auto status = stream.getStatusCode();

        if (status != 200)
            return status;

        char chunk[4096];

        while (! stopRequested && body.getSize() <= (size_t) maxReplyBytes)
        {
            const auto wanted = juce::jmin ((int) sizeof (chunk), maxReplyBytes + 1 - (int) body.getSize());
            const auto got = stream.read (chunk, wanted);

            if (got <= 0)
                break;

            body.append (chunk, (size_t) got);
        }

        // A transfer that broke off gives a cut document.
        return stopRequested || stream.isError() ? 0 : status;
    }

    bool setActiveStream (juce::WebInputStream* stream)
    {
        const juce::ScopedLock sl (streamLock);

        if (stream != nullptr && stopRequested)
            return false;

        activeStream = stream;
        return true;
    }

    /** True when a request is in progress, which cancelRequest can cut off. */
    bool requestStop()
    {
        const juce::ScopedLock sl (streamLock);
        stopRequested = true;
        return activeStream != nullptr;
    }

    /** Cuts off a request in progress. This can take as long as a name look-up, so it runs on a
        thread of its own beside the one that asked for the stop. */
    void cancelRequest()
    {
        const juce::ScopedLock sl (streamLock);

        if (activeStream != nullptr)
            activeStream->cancel();
    }

    bool acceptReply (int statusCode, const juce::MemoryBlock& body)
    {
        if (statusCode != 200 || body.getSize() > (size_t) maxReplyBytes)
            return false;

        const auto text = replyText (body);

        if (! text || text->containsIgnoreCase ("error"))
            return false;

        const auto root = parseXmlText (*text);

        if (! isNoticesElement (root.get()))
            return false;

        writeCache (body);
        applyNotices (root.get());
        return true;
    }

    /** Replaces the cache through a hidden temporary file beside it; the old cache stays when
        anything fails. */
    void writeCache (const juce::MemoryBlock& body)
    {
        const auto cache = settings->getNotificationsFile();

        if (cache == juce::File())
            return;

        const juce::TemporaryFile temporary (cache, juce::TemporaryFile::useHiddenFile);
        {
            const auto converted = withCrLfLineEnds (body);
            juce::FileOutputStream out (temporary.getFile(), cacheBufferBytes);

            if (! out.openedOk() || ! out.write (converted.getData(), converted.getSize()))
                return;

            out.flush();

            if (out.getStatus().failed())
                return;
        }

        temporary.overwriteTargetFileWithTemporary();
    }

    void parseCache()
    {
        // Line ends written as CR LF can double the size of the largest reply.
        const auto text = readXmlTextFile (settings->getNotificationsFile(), 2 * maxReplyBytes);
        const auto root = text ? parseXmlText (*text) : nullptr;
        applyNotices (root.get());
    }

    void applyNotices (const juce::XmlElement* root)
    {
        juce::Array<NotificationData> fresh;
        auto raisesFlag = false;

        if (isNoticesElement (root))
        {
            const auto version = root->getStringAttribute (notices::versionAttribute);
            const auto kind = root->getStringAttribute (notices::kindAttribute);

            if (isNewerVersion (version, JucePlugin_VersionString))
            {
                fresh.add ({ notices::updateTitlePrefix + shownVersion (version), notices::updateText,
                             notices::accountPageAddress, kind });
                raisesFlag = kind.contains (notices::updateKind);
            }
        }

        const juce::ScopedLock sl (recordsLock);
        records.swapWith (fresh);
        newNotification = newNotification || raisesFlag;
    }

    const Options options;
    const juce::String address;
    const std::unique_ptr<SettingsStore> settings;

    juce::CriticalSection recordsLock;
    juce::Array<NotificationData> records;
    bool newNotification = false;

    juce::CriticalSection streamLock;
    juce::WebInputStream* activeStream = nullptr;
    std::atomic<bool> stopRequested { false };
    juce::WaitableEvent fetchEnded { true };
};

//==============================================================================
PluginNotifications::PluginNotifications (const juce::String& productIdentifier)
    : PluginNotifications (productIdentifier, Options())
{
}

PluginNotifications::PluginNotifications (const juce::String& productIdentifier, Options options)
    : shared (std::make_shared<Shared> (productIdentifier, std::move (options)))
{
}

PluginNotifications::~PluginNotifications()
{
    if (shared->requestStop())
        runDetached ([request = shared] { request->cancelRequest(); });

    // The threads let go of the block as the last thing they do; wait until they have, or
    // leave them the block when the wait is over.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) shared->options.stopWaitMs;
    const std::weak_ptr<Shared> block = shared;
    shared.reset();

    while (! block.expired())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
        {
            keepLibraryLoaded();
            return;
        }

        juce::Thread::sleep (1);
    }
}

void PluginNotifications::checkAndStart (std::optional<bool> notificationsOn)
{
    auto& settings = *shared->settings;
    shared->applyNotices (nullptr);

    if (! notificationsOn.has_value())
    {
        settings.loadGlobalSettingsXml();
        settings.loadProductSettingsXml();
        notificationsOn = settings.getGlobalBool (SettingsKeys::notifications, true);
    }

    if (! *notificationsOn)
        return;

    const auto cache = settings.getNotificationsFile();

    if (! cache.existsAsFile())
    {
        if (cache != juce::File())
            cache.create(); // a folder of that name stays as it is
    }
    else if (hoursSinceWritten (cache) <= maxCacheAgeHours)
    {
        parseNotifications();
    }

    if (started || ! isAllowedAddress (shared->address))
        return;

    started = runDetached (
        [request = shared]
        {
            juce::Thread::setCurrentThreadName (threadName);
            request->fetch();
            request->fetchEnded.signal();
        });
}

void PluginNotifications::parseNotifications()
{
    shared->parseCache();
}

bool PluginNotifications::acceptReply (int statusCode, const juce::MemoryBlock& body)
{
    return shared->acceptReply (statusCode, body);
}

int PluginNotifications::getNumNotifications() const
{
    const juce::ScopedLock sl (shared->recordsLock);
    return shared->records.size();
}

juce::Array<NotificationData> PluginNotifications::getNotifications() const
{
    const juce::ScopedLock sl (shared->recordsLock);
    return shared->records;
}

bool PluginNotifications::hasNewNotification() const
{
    const juce::ScopedLock sl (shared->recordsLock);
    return shared->newNotification;
}

void PluginNotifications::clearNewNotification()
{
    const juce::ScopedLock sl (shared->recordsLock);
    shared->newNotification = false;
}

bool PluginNotifications::waitForFetch (int timeoutMs) const
{
    return ! started || shared->fetchEnded.wait (timeoutMs);
}

//==============================================================================
juce::String PluginNotifications::getDefaultBaseAddress()
{
#ifdef ORVANE_NOTIFICATIONS_URL
    return ORVANE_NOTIFICATIONS_URL;
#else
    return notices::makerBaseAddress;
#endif
}

bool PluginNotifications::isAllowedAddress (const juce::String& address)
{
    constexpr const char* hostCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
    constexpr const char* digits = "0123456789";

    for (auto p = address.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p <= ' ' || *p >= 127 || *p == '\\' || *p == '?' || *p == '#')
            return false;

    const auto scheme = address.upToFirstOccurrenceOf ("://", false, false).toLowerCase();
    const auto authority =
        address.fromFirstOccurrenceOf ("://", false, false).upToFirstOccurrenceOf ("/", false, false);
    const auto host = authority.upToFirstOccurrenceOf (":", false, false);
    const auto port = authority.fromFirstOccurrenceOf (":", false, false);
    const auto hasPort = authority.containsChar (':');

    if (! address.contains ("://") || host.isEmpty() || (hasPort && (port.isEmpty() || ! port.containsOnly (digits))))
        return false;

    if (scheme == "https")
        return host.containsOnly (hostCharacters);

    // Tests talk to a server of their own on the loopback address.
    return scheme == "http" && host == "127.0.0.1";
}
} // namespace orvane
