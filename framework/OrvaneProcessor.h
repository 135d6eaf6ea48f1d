#pragma once

#include "SettingsStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The maker's framework processor base.

    Holds what every product processor shares with its editor: the bypass flag, the host's
    rate and block size, the current preset path, the window and skin settings, the mouse and
    drawing flags and the locked-parameter list. juce::AudioProcessor is a virtual base, so
    the product's processor constructs it with its own bus layout.

    The strings below are read and written by the editor, the state code and the host's state
    calls on different threads; every access copies them in or out under the callback lock.
*/
class OrvaneProcessor : public virtual juce::AudioProcessor
{
public:
    OrvaneProcessor();
    ~OrvaneProcessor() override;

    const juce::String getName() const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Stores the state of the product's Bypass parameter; any thread. */
    virtual void setBypass (bool shouldBeBypassed);
    bool isBypassed() const noexcept { return bypassed.load (std::memory_order_relaxed); }

    juce::String getCurrentPresetPath() const;
    void setCurrentPresetPath (const juce::String& path);

    juce::StringArray getLockedParameters() const;
    void setLockedParameters (const juce::StringArray& names);

    juce::String getParameterLockText() const;
    void setParameterLockText (const juce::String& text);

    juce::String getRandomLockText() const;

    double getCurrentSampleRate() const noexcept { return sampleRate; }
    int getCurrentBlockSize() const noexcept { return blockSize; }

    /** The word the current preset path holds before any preset is known. */
    static constexpr const char* noPresetWord = "Init";

    static constexpr double defaultSampleRate = 44100.0;
    static constexpr int defaultBlockSize = 256;

    // Message-thread state shared with the editor.
    double windowSize = 1.0;
    float brightness = 0.0f;
    float contrast = 0.0f;
    int uiRefreshInterval = 55;
    bool leftHandedMouse = false;
    bool darkTheme = false;
    bool accelerateGui = false;

    /** This instance's settings store (product and maker-wide settings files). */
    SettingsStore settings;

protected:
    std::atomic<bool> bypassed { false };
    juce::String currentPresetPath { noPresetWord };
    juce::StringArray lockedParameters;
    juce::String randomLockText;
    juce::String parameterLockText;
    double sampleRate = defaultSampleRate;
    int blockSize = defaultBlockSize;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneProcessor)
};
