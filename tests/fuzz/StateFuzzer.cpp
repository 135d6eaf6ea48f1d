// libFuzzer target: host state blobs, clipboard text and preset files, applied to one processor,
// and notice documents as the notifications server or a cache file would give them.
// The first byte chooses the road.
#include "NotificationProtocol.h"
#include "QuorvelProcessor.h"
#include "SafeXmlText.h"

#include <cstdint>

namespace
{
struct Fixture
{
    Fixture()
    {
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("quorvel-fuzz-home");
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv ("no_proxy", "*", 1); // the processor's notices request stays on the loopback address
        setenv ("NO_PROXY", "*", 1);
        processor = std::make_unique<QuorvelProcessor>();
        processor->setSampleLocateUi (std::make_unique<SilentLocateUi>());
        presetFile = home.getChildFile ("fuzz.bvp");

        orvane::PluginNotifications::Options options;
        options.baseAddress = {}; // never asks anyone
        options.documentsFolder = home.getChildFile ("notices");
        notices = std::make_unique<orvane::PluginNotifications> (orvane::notices::productIdentifier, options);
        noticeCache = SettingsStore (*options.documentsFolder).getNotificationsFile();
    }

    struct SilentLocateUi final : SampleLocateUi
    {
        bool canShowDialogs() const override { return true; }
        void showSampleNotFound (const juce::String&, const juce::String&, std::function<void (bool)>) override {}
        void chooseFile (const juce::String&, const juce::File&, const juce::String&,
                         std::function<void (const juce::File&)>) override
        {
        }
    };

    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<QuorvelProcessor> processor;
    juce::File presetFile;
    std::unique_ptr<orvane::PluginNotifications> notices;
    juce::File noticeCache;
};

/** The shown version: printable ASCII without blanks at its ends, at most 16 characters and a
    "..." where it was cut. */
bool isSafeShownVersion (const juce::String& version)
{
    const auto body = version.endsWith ("...") ? version.dropLastCharacters (3) : version;

    if (body.isEmpty() || body.length() > 16 || body != body.trim())
        return false;

    for (const auto c : version)
        if (c < 0x20 || c > 0x7e)
            return false;

    return true;
}

/** At most one notice, built only from a safely shown version and the product's own link. */
void checkNotices (const orvane::PluginNotifications& notices)
{
    const auto records = notices.getNotifications();
    const juce::String prefix (orvane::notices::updateTitlePrefix);

    if (records.size() > 1)
        __builtin_trap();

    for (const auto& record : records)
    {
        const auto version = record.title.fromFirstOccurrenceOf (prefix, false, false);

        if (! record.title.startsWith (prefix) || ! isSafeShownVersion (version)
            || record.link != orvane::notices::accountPageAddress)
            __builtin_trap();
    }
}

/** The bytes as the server's reply, then as a cache file left on disk. */
void readNoticeDocument (Fixture& fixture, const std::uint8_t* bytes, int size)
{
    fixture.notices->acceptReply (200, juce::MemoryBlock (bytes, (size_t) size));
    checkNotices (*fixture.notices);

    fixture.noticeCache.replaceWithData (bytes, (size_t) size);
    fixture.notices->parseNotifications();
    checkNotices (*fixture.notices);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Fixture fixture;

    if (size == 0)
        return 0;

    const auto* rest = data + 1;
    const auto restSize = (int) std::min<std::size_t> (size - 1, 1 << 20);
    auto& processor = *fixture.processor;

    switch (data[0] % 4)
    {
        case 0: processor.setStateInformation (rest, restSize); break;
        case 1:
            // Clipboard text arrives as a JUCE string, which only valid UTF-8 can make safely.
            if (orvane::isStrictUtf8 (reinterpret_cast<const char*> (rest), (size_t) restSize))
                processor.applyClipboardText (juce::String::fromUTF8 (reinterpret_cast<const char*> (rest), restSize));
            break;
        case 2:
            fixture.presetFile.replaceWithData (rest, (size_t) restSize);
            processor.loadPreset (fixture.presetFile.getFullPathName());
            break;
        default: readNoticeDocument (fixture, rest, restSize); break;
    }

    // Every value stays finite; float parameters stay within 0..1 (the on/off one keeps what it is given).
    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        const auto isFloat = dynamic_cast<orvane::OrvaneParameterFloat*> (parameter) != nullptr;

        if (! std::isfinite (value) || (isFloat && (value < 0.0f || value > 1.0f)))
            __builtin_trap();
    }

    return 0;
}
