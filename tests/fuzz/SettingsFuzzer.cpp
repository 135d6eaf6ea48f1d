// libFuzzer target: the two settings files as a broken installation may hold them, read by the
// settings store as a processor's start reads them, saved and read again. The first byte
// chooses the file; the other one is absent.
#include "SettingsStore.h"

#include <cmath>
#include <cstdint>

namespace
{
/** Whatever a file held, the settings come out finite and within their limits. */
void checkLimits (const SettingsStore::ProductSettings& settings)
{
    const auto within = [] (double value, double low, double high)
    {
        return std::isfinite (value) && value >= low && value <= high;
    };

    if (! within (settings.windowSize, SettingsStore::minWindowSize, SettingsStore::maxWindowSize)
        || ! within (settings.brightness, -SettingsStore::maxSkinAdjustment, SettingsStore::maxSkinAdjustment)
        || ! within (settings.contrast, -SettingsStore::maxSkinAdjustment, SettingsStore::maxSkinAdjustment)
        || settings.dynamic < 0 || settings.dynamic > SettingsStore::maxDynamic)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto documents = []
    {
        const auto folder =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("quorvel-fuzz-settings");
        folder.createDirectory();
        return folder;
    }();

    if (size == 0)
        return 0;

    SettingsStore store (documents);
    const auto productFile = data[0] % 2 == 0;
    const auto file = productFile ? store.getProductSettingsFile() : store.getGlobalSettingsFile();
    (productFile ? store.getGlobalSettingsFile() : store.getProductSettingsFile()).deleteFile();
    file.replaceWithData (data + 1, size - 1);

    store.loadMakerSettings();
    const auto product = store.loadProductSettings();
    checkLimits (product);

    store.saveProductSettings (product);
    checkLimits (SettingsStore (documents).loadProductSettings());
    return 0;
}
