#pragma once

#include "BuiltInSampleSets.h"
#include "ClapSynth.h"
#include "ClapVoice.h"
#include "KeyboardQueueWatch.h"
#include "LinearSmoother.h"
#include "OrvaneLookAndFeel.h"
#include "OrvaneProcessor.h"
#include "PluginNotifications.h"
#include "QuorvelParameters.h"
#include "Reverb.h"
#include "SampleLocateUi.h"
#include "SharedData.h"
#include "StateRestoreExtensions.h"
#include "ToneFilter.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

/** The product's audio processor: owner of the parameters, the clap engine, the output stage,
    the state and settings, and the offline export thread.

    Threads: the host's audio thread renders under the callback lock; parameter changes arrive
    on any thread and are handed to the rendering thread through atomics that the render applies
    at the start of each block. Operations that replace sounds, apply a state or export take the
    callback lock or suspend processing, and every such message-thread operation first waits for
    a running export to end.
*/
class QuorvelProcessor : public OrvaneProcessor, public orvane::StateRestoreExtensions, private juce::Thread
{
public:
    QuorvelProcessor();
    ~QuorvelProcessor() override;

    static constexpr int numSources = quorvel::parameters::numSources;
    static constexpr int numLayers = quorvel::parameters::maxRepetitions + 1; // the repetitions, then the main clap
    static constexpr int numSampleSlots = 9;
    static constexpr int customSource = quorvel::parameters::sourceCustom;
    static constexpr double maximumUserSampleSeconds = 6.0;

    /** Every sound plays at most this much of its sample. */
    static constexpr double maximumSoundSeconds = 10.0;

    /** A sample is mono or stereo; files with more channels than this are refused unread. */
    static constexpr unsigned int maximumSampleChannels = 8;

    /** The most samples the render buffers are prepared for, whatever the host announces;
        larger blocks are rendered in pieces of this size. */
    static constexpr int maximumPreparedBlockSize = 8192;

    //==============================================================================
    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool restoreStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Routes a parameter change into the engine; any thread. Allocates nothing and touches no text. */
    void parameterChanged (quorvel::parameters::Index index, float normalisedValue);

    /** The same for a display name, ignoring letter case; a name of no parameter does nothing. */
    void parameterChanged (const juce::String& name, float normalisedValue);

    /** Derives the repetition spacing and the main clap's delay from the two repetition parameters. */
    void updateRepetitionDelays();

    //==============================================================================
    // Play settings, copied into every voice or layer.
    void setTuned (bool shouldBeTuned);
    void setVelocityEnabled (bool shouldUseVelocity);
    void setVelocityCurve (int curve);
    void setOneShot (bool shouldBeOneShot);
    void setRoundRobin (bool shouldCycle);

    bool isTuned() const noexcept { return tuned.load (std::memory_order_relaxed); }
    bool isVelocityEnabled() const noexcept { return velocityEnabled.load (std::memory_order_relaxed); }
    int getVelocityCurve() const noexcept { return velocityCurve.load (std::memory_order_relaxed); }
    bool isOneShot() const noexcept { return oneShot.load (std::memory_order_relaxed); }
    bool isRoundRobin() const noexcept { return roundRobin.load (std::memory_order_relaxed); }

    void setLimiter (bool shouldClip) noexcept { limiter.store (shouldClip, std::memory_order_relaxed); }
    bool isLimiterOn() const noexcept { return limiter.load (std::memory_order_relaxed); }

    /** The maker's notices for the notification panel and the count on its button. */
    orvane::PluginNotifications& getNotifications() noexcept { return notifications; }

    int getSourceIndex() const noexcept { return sourceIndex.load (std::memory_order_relaxed); }
    float getOutputPeak() const noexcept { return outputPeak.load (std::memory_order_relaxed); }
    juce::MidiKeyboardState& getKeyboardState() noexcept { return keyboardState; }

    /** The process-wide skin images and their worker, shared with every other instance. */
    SharedData& getSkin() const noexcept { return *sharedData; }

    /** The look-and-feel this instance's editor and its menus draw with. */
    orvane::OrvaneLookAndFeel& getLookAndFeel() const noexcept { return *lookAndFeel; }

    //==============================================================================
    // Settings (the product settings file and the maker-wide one).
    void loadGlobalSettings();
    bool saveGlobalSettings();
    bool isUsingGlobalSettings() const noexcept { return useGlobalSettings; }
    void setUseGlobalSettings (bool shouldUse) noexcept { useGlobalSettings = shouldUse; }

    //==============================================================================
    // State, presets and clipboard.
    std::unique_ptr<juce::XmlElement> createStateXml();
    void applyStateXml (const juce::XmlElement* element, bool isPresetLoad);
    void loadPreset (const juce::String& path);
    juce::String savePreset (const juce::String& path);
    void applyInitPreset();

    /** The state as clipboard text, and clipboard text applied as a state (not as a preset). */
    juce::String getStateAsClipboardText();
    void applyClipboardText (const juce::String& text);
    void copyPresetToClipboard();
    void pastePresetFromClipboard();

    static constexpr const char* presetMarker = "Quorvel_SETTIN";
    static constexpr const char* saveCheckMarker = "ToneFreq";
    static constexpr const char* saveErrorText = "The preset was not saved";

    //==============================================================================
    // Custom sample (source 3).
    bool setCustomSample (const juce::String& path);
    bool reloadCustomSample();
    void clearCustomSample();
    juce::String getCustomSamplePath() const;

    /** Counts the changes of the custom sample's path (a load, an unload, a restored state or
        preset, a located file), so a view knows when to read it again. Any thread. */
    int getCustomSamplePathChanges() const noexcept { return customSamplePathChanges.load(); }

    juce::String getCustomSamplesFolder() const;
    void setCustomSamplesFolder (const juce::String& folder);

    /** The custom samples folder the editor lists and opens: the stored one when it is an
        absolute path that is not a file (it may be missing), else the settings' default folder,
        as when none was set. Message thread. */
    juce::File getCustomSamplesFolderInUse();

    /** A "Sample not found" report that could not be shown for want of a display or a window
        manager, kept for the editor: it calls showPendingSampleNotFound when it opens, which
        shows the box (if windows can be shown now) with the usual answer roads. A later sample
        change drops the report. Message thread. */
    bool hasPendingSampleNotFound() const;
    void showPendingSampleNotFound();

    /** The answers of the "Sample not found" box and of the locate chooser. */
    void onSampleNotFoundAnswer (bool locate, const juce::String& fileName, int requestGeneration);
    void onLocatedSample (const juce::File& chosen, int requestGeneration);

    /** Replaces how the box and the chooser are shown (tests answer them directly). */
    void setSampleLocateUi (std::unique_ptr<SampleLocateUi> ui);

    //==============================================================================
    // Offline export of one clap to a WAV file.

    /** Starts an export to the path; does nothing and returns false while one runs. */
    bool startExport (const juce::String& path);
    bool isExporting() const { return isThreadRunning(); }
    void waitForExport();

    /** Renders one clap and writes it to the file; true when the file was written whole. */
    bool bounceToWavFile (const juce::String& path);
    bool didLastExportSucceed() const noexcept { return lastExportSucceeded.load(); }

    static int getExportLength (double sampleRate, float decay) noexcept;

    //==============================================================================
    // Test access to the engine.
    orvane::ClapSynth* getSynth (int layer, int source) const noexcept
    {
        return synths[(size_t) layer][(size_t) source].get();
    }
    const orvane::SampleAudio* getSampleAudio (int slot, int source) const noexcept
    {
        return sampleAudio[(size_t) source][(size_t) slot].get();
    }

    JUCE_DECLARE_WEAK_REFERENCEABLE (QuorvelProcessor)

private:
    // The output low shelf: a 30 dB cut whose frequency follows Tone Freq from 100 to 250 Hz.
    static constexpr double lowestShelfFrequency = 100.0;
    static constexpr double highestShelfFrequency = 250.0;
    static constexpr double shelfQ = 0.7;
    static constexpr double shelfGainDecibels = -30.0;

    using SoundList = juce::ReferenceCountedArray<juce::SynthesiserSound>;
    using LayerSounds = std::array<SoundList, numLayers>;
    using SourceSamples = std::array<orvane::SampleAudio::Ptr, numSampleSlots>;

    /** Samples and sounds of source 3, made off the callback lock and swapped in under it. */
    struct PreparedCustomSample
    {
        SourceSamples samples;
        LayerSounds sounds;
        bool clearOnly = false;
    };

    void run() override;

    void createParameters();
    void createClapSynths();
    void loadSampleSet (int source);
    void buildClapSounds (int source);
    LayerSounds makeClapSounds (const SourceSamples& samples) const;
    void installClapSounds (int source, LayerSounds& sounds);
    void setCustomSampleFlags (int source, bool isCustom);
    void configureOutputStage();
    void setOutputShelfParameters();
    template <typename Function>
    void forEachVoice (Function&& function);
    template <typename Function>
    void forEachVoiceOfLayer (int layer, Function&& function);

    void prepareScratchBuffers (int numSamples);
    void renderOutput (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    void renderBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numSamples);
    void renderBlockOffline (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numSamples);
    void renderChain (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numSamples,
                      juce::AudioBuffer<float>& wet, bool measurePeak);
    void applyPendingEngineSettings();
    void restartAfterNonFiniteOutput (juce::AudioBuffer<float>& buffer, int numSamples);
    void skipQuietOutputStage (int numSamples);
    void watchTail (int numSamples, float outputPeakOfBlock);

    static bool isUsableSampleFile (const juce::String& path);
    std::unique_ptr<juce::AudioFormatReader> openSampleReader (const juce::File& file);
    PreparedCustomSample prepareCustomSample (const juce::String& path, bool clearOnly);
    void swapCustomSample (PreparedCustomSample& prepared);
    void storeCustomSamplePath (const juce::String& path); // under the callback lock
    juce::String findMovedSample (const juce::String& path) const;
    struct SampleNotFoundReport
    {
        juce::String fileName, message;
        int generation = 0;
    };

    void showSampleNotFound (const juce::String& path);
    static juce::File locateStart (const juce::String& missingPath);
    void presentSampleNotFound (const SampleNotFoundReport& report);
    bool writeWavFile (const juce::File& target, const juce::AudioBuffer<float>& audio);

    //==============================================================================
    orvane::OrvaneParameterFloat* toneFreqParameter = nullptr;
    orvane::OrvaneParameterFloat* toneGainParameter = nullptr;
    orvane::OrvaneParameterFloat* decayParameter = nullptr;
    orvane::OrvaneParameterFloat* repetitionsAmountParameter = nullptr;
    orvane::OrvaneParameterFloat* repetitionsRateParameter = nullptr;
    orvane::OrvaneParameterFloat* randomnessParameter = nullptr;
    orvane::OrvaneParameterFloat* reverbParameter = nullptr;
    orvane::OrvaneParameterFloat* gainParameter = nullptr;
    orvane::OrvaneParameterFloat* sourceParameter = nullptr;
    orvane::OrvaneParameterBool* bypassParameter = nullptr;

    bool useGlobalSettings = false;
    bool notificationsOnAtStart = true; // maker-wide BV-pn1 as the settings load found it
    std::unique_ptr<SampleLocateUi> locateUi;
    std::optional<SampleNotFoundReport> pendingSampleNotFound; // message thread
    bool reportsWaitForEditor = false; // while the constructor applies the Init preset
    juce::AudioBuffer<float> monoScratch;
    juce::MidiBuffer pieceMidi;
    juce::WavAudioFormat wavFormat;

    // What every voice follows alike, set once for all of them; it outlives the voices.
    orvane::ClapVoiceSettings voiceSettings;

    // The engine table: synthesiser layers [layer][source], then each source's samples. The
    // built-in ones come from the process-wide sets; the custom source's nine share one sample.
    std::array<std::array<std::unique_ptr<orvane::ClapSynth>, numSources>, numLayers> synths;
    std::array<SourceSamples, numSources> sampleAudio;
    juce::SharedResourcePointer<BuiltInSampleSets> builtInSamples;
    std::array<std::array<juce::Array<orvane::ClapVoice*>, numSources>, numLayers> voices;

    ToneFilter outputFilter;
    juce::AudioBuffer<float> wetScratch;
    juce::AudioBuffer<float> exportWetScratch;
    orvane::Reverb reverb;
    orvane::LinearSmoother<float> reverbSendSmoother { 0.01f };
    orvane::LinearSmoother<float> gainSmoother { 0.01f };
    std::atomic<float> outputPeak { 0.0f };
    std::atomic<int> sourceIndex { 0 };
    juce::String customSamplePath;
    juce::String customSamplesFolder;
    juce::MidiKeyboardState keyboardState;
    KeyboardQueueWatch keyboardQueue { keyboardState };
    std::atomic<bool> limiter { false };
    std::atomic<bool> tuned { false };
    std::atomic<bool> velocityEnabled { false };
    std::atomic<bool> oneShot { true };
    std::atomic<int> velocityCurve { 0 };
    bool compactView = false;
    std::atomic<bool> roundRobin { true };
    orvane::PluginNotifications notifications;
    std::unique_ptr<orvane::OrvaneLookAndFeel> lookAndFeel;
    const std::shared_ptr<SharedData> sharedData { getSharedData() };
    juce::String exportPath;

    // Settings written by the parameter routing on any thread, applied by the rendering thread.
    std::atomic<float> gainTarget { 0.01f };
    std::atomic<float> reverbSendTarget { 0.01f };
    std::atomic<double> outputShelfFrequency { lowestShelfFrequency };
    std::atomic<std::uint64_t> repetitionTiming { 0 };
    double appliedShelfFrequency = -1.0;
    std::uint64_t appliedRepetitionTiming = ~std::uint64_t {};

    // The output stage sleeps while no voice sounds and all it holds has decayed; it wakes where
    // it left off with the first sound. Rendering thread only.
    bool outputStageAsleep = false;
    int samplesSinceTailCheck = 0;

    std::atomic<bool> lastExportSucceeded { false };
    std::atomic<int> sampleGeneration { 0 };
    std::atomic<int> customSamplePathChanges { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelProcessor)
};

template <typename Function>
void QuorvelProcessor::forEachVoiceOfLayer (int layer, Function&& function)
{
    for (auto& sourceVoices : voices[(size_t) layer])
        for (auto* voice : sourceVoices)
            function (*voice);
}

template <typename Function>
void QuorvelProcessor::forEachVoice (Function&& function)
{
    for (int layer = 0; layer < numLayers; ++layer)
        forEachVoiceOfLayer (layer, function);
}
