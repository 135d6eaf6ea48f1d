#pragma once

#include "ClapEnvelope.h"
#include "ClapSound.h"
#include "ClapVoiceSettings.h"
#include "ToneFilter.h"

#include <atomic>

namespace orvane
{
/** Plays one ClapSound once from its start, after a start delay, at a randomly varied gain
    and pitch, through an exponential envelope and a peaking tone filter, adding into the
    output buffer.

    Threads: the setters may run on any thread while the audio thread renders. They only
    store single values into atomics, relaxed where no other value depends on the order.
    Settings that feed composite state (the envelope's
    coefficients, the tone filter's glide) are marked pending and applied by the rendering
    thread at the start of each block, at note start and at a choke, so the audio thread
    never sees a torn setting and never waits. setCurrentPlaybackSampleRate runs while audio
    is stopped and applies everything directly. */
class ClapVoice : public juce::SynthesiserVoice
{
public:
    ClapVoice();
    ~ClapVoice() override;

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*,
                    int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;
    void setCurrentPlaybackSampleRate (double newRate) override;

    /** Silences the voice at its next sample through the instant release; it stays allocated. */
    void choke();

    /** Ends the note at once and lets go of its sound; used while sounds are replaced, with
        the audio thread held off by the callback lock. */
    void stopImmediately();

    /** Makes the voice follow settings shared with other voices (they outlive it) in place of its
        own; the setters of tone and randomness then set them for all those voices. */
    void shareSettings (ClapVoiceSettings& settings) noexcept { shared = &settings; }

    // Setters for any thread; each stores one value (inline, as the routing calls them for
    // every voice of every layer).
    void setToneGain (float decibels) noexcept { shared->toneGain.set (decibels); }
    void setToneFrequency (float hz) noexcept { shared->toneFrequency.set (hz); }
    void setToneOffset (float semitones) noexcept { shared->toneOffset.store (semitones, std::memory_order_relaxed); }
    void setDecayRate (float samples) noexcept { decayRate.set (samples); }
    void setAttackRate (float samples) noexcept { attackRate.set (samples); }
    void setReleaseTime (float value) noexcept { releaseRate.set (value * 5.0f * 44100.0f); }
    void setRandomness (float amount) noexcept { shared->randomness.store (amount, std::memory_order_relaxed); }
    void setStartDelay (int samples) noexcept { startDelay.store (samples, std::memory_order_relaxed); }
    void setCustomSample (bool isCustom) noexcept { customSample.store (isCustom, std::memory_order_relaxed); }
    void setTuned (bool shouldBeTuned) noexcept { tuned.store (shouldBeTuned, std::memory_order_relaxed); }
    void setVelocityEnabled (bool enabled) noexcept { velocityEnabled.store (enabled, std::memory_order_relaxed); }
    void setVelocityCurve (int curve) noexcept { velocityCurve.store (curve, std::memory_order_relaxed); }
    void setOneShot (bool shouldPlayOut) noexcept { oneShot.store (shouldPlayOut, std::memory_order_relaxed); }

    /** Restarts the voice's random sequence from a seed, for repeatable renders. */
    void setRandomSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    /** The settings as last set (the decay rate reaches the envelope at the next block). */
    int getStartDelay() const noexcept { return startDelay.load (std::memory_order_relaxed); }
    float getDecayRate() const noexcept { return decayRate.value.load (std::memory_order_relaxed); }

private:
    /** A value set on any thread and taken over by the rendering thread. */
    template <typename Type>
    struct Requested
    {
        explicit Requested (Type initial) : value (initial) {}

        void set (Type newValue)
        {
            value.store (newValue, std::memory_order_relaxed);
            pending.store (true, std::memory_order_release);
        }

        /** A plain load first: the read-modify-write runs only when something is pending. */
        template <typename Apply>
        void applyIfPending (Apply&& apply)
        {
            if (pending.load (std::memory_order_relaxed) && pending.exchange (false, std::memory_order_acquire))
                apply (value.load (std::memory_order_relaxed));
        }

        std::atomic<Type> value;
        std::atomic<bool> pending { false };
    };

    void applyRequestedSettings();
    bool isSilentNow() const;
    bool restsAtSilence() const;
    void renderSound (const ClapSound& sound, juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples);
    void endNote();
    template <bool stereo>
    void renderFrames (const float* left, const float* right, float* outLeft, float* outRight, int length, int begin,
                       int end);

    juce::Random random;
    ClapEnvelope envelope;
    ToneFilter toneFilter;
    double voiceSampleRate = 44100.0;
    std::atomic<int> startDelay { 6500 };
    int delayCounter = 0;
    std::atomic<bool> customSample { false };
    int note = 60;
    float pitch = 60.0f;
    float velocity = 0.0f;
    float gain = 0.0f;
    std::atomic<bool> velocityEnabled { false };
    std::atomic<bool> tuned { false };
    std::atomic<int> velocityCurve { 0 };
    std::atomic<bool> oneShot { true };
    bool tailOffRequested = false;
    float lastEnvelopeValue = 1.0f;
    ClapVoiceSettings ownSettings;
    ClapVoiceSettings* shared = &ownSettings;
    std::uint32_t seenToneFrequency = 0, seenToneGain = 0;
    Requested<float> decayRate { 1000.0f };
    Requested<float> attackRate { 4.41f };
    Requested<float> releaseRate { 0.0f };
    bool stopping = false;
    double fadeStep;
    double fadeGain = 1.0;
    double pitchIncrement = 0.0;
    double readPosition = 0.0;
    int rootNote = 60;
    double sourceSampleRate = 44100.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapVoice)
};
} // namespace orvane
