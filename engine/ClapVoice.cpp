/*
 * Renders one sample per voice: each frame steps the envelope, reads the sample at a fractional
 * position, filters the result and adds it to the output. startNote fixes gain, pitch and read
 * step for the whole note, and renderNextBlock then waits out the start delay and hands the rest
 * of the block to renderFrames. A note ends at the end of its sample, after a short fade on a hard
 * stop, or, once a tail-off is requested, when the envelope has fallen silent. Ending a note
 * releases the sound, so its sample pointers must not be used afterwards.
 */
#include "ClapVoice.h"

#include <cmath>

namespace orvane
{
namespace
{
constexpr double defaultSampleRate = 44100.0;
constexpr float silenceLevel = 1.0e-6f;
constexpr float envelopeTargetRatio = 0.0001f;
// Multiplied by the sample rate, this gives an attack of 4.41 samples at 44100 Hz, the same as the
// initial attackRate.
constexpr float attackSecondsPerSample = 0.0001f;
constexpr float hardStopFadeSeconds = 0.00035f;
constexpr float toneRampSeconds = 0.01f;
constexpr double baseGain = 0.7;
constexpr double randomGainRange = 0.42;
constexpr double builtInDetuneSemitones = 0.02;
constexpr double randomPitchSemitones = 2.5;
} // namespace

ClapVoice::ClapVoice() : fadeStep (1.0f / (hardStopFadeSeconds * (float) defaultSampleRate))
{
    // The requested rates start with no pending flag, so their initial values have to be pushed
    // into the envelope here.
    envelope.setTargetRatioA (envelopeTargetRatio);
    envelope.setTargetRatioDR (envelopeTargetRatio);
    envelope.setAttackRate (attackRate.value.load (std::memory_order_relaxed));
    envelope.setDecayRate (decayRate.value.load (std::memory_order_relaxed));
    // With a sustain of 0 the decay runs down to silence and stays there, which restsAtSilence
    // relies on.
    envelope.setSustainLevel (0.0f);
    envelope.setReleaseRate (releaseRate.value.load (std::memory_order_relaxed));

    toneFilter.setParameters (ToneFilter::Type::peak, 1300.0 / defaultSampleRate, 0.707, 1.0);
}

ClapVoice::~ClapVoice() = default;

bool ClapVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<ClapSound*> (sound) != nullptr;
}

// Belongs to the rendering thread, as it rewrites envelope and filter state. Pending flags are
// this voice's own and are cleared, whereas the shared change counts stay, so each voice compares
// them with the count it saw last.
void ClapVoice::applyRequestedSettings()
{
    attackRate.applyIfPending ([this] (float samples) { envelope.setAttackRate (samples); });
    decayRate.applyIfPending ([this] (float samples) { envelope.setDecayRate (samples); });
    releaseRate.applyIfPending ([this] (float samples) { envelope.setReleaseRate (samples); });
    shared->toneGain.applyIfChanged (seenToneGain, [this] (float decibels) { toneFilter.setGain (decibels); });
    shared->toneFrequency.applyIfChanged (seenToneFrequency, [this] (float hz) { toneFilter.setFrequency (hz); });
}

void ClapVoice::startNote (int midiNoteNumber, float newVelocity, juce::SynthesiserSound* sound, int)
{
    applyRequestedSettings();

    delayCounter = 0;

    if (auto* clap = dynamic_cast<ClapSound*> (sound))
    {
        rootNote = clap->getRootNote();
        sourceSampleRate = clap->getSourceSampleRate();
    }

    // Untuned voices play every key as note 60, so the key has no effect on pitch.
    note = tuned.load (std::memory_order_relaxed) ? midiNoteNumber : 60;
    velocity = newVelocity;

    const auto amount = (double) shared->randomness.load (std::memory_order_relaxed);
    auto newGain = baseGain;

    if (velocityEnabled.load (std::memory_order_relaxed))
    {
        auto v = velocity;

        // Curve 1 turns a velocity of 0.5 into 0.125, curve 2 turns 0.25 into 0.5, and other
        // values leave it linear.
        switch (velocityCurve.load (std::memory_order_relaxed))
        {
            case 1: v = std::pow (velocity, 3.0f); break;
            case 2: v = std::sqrt (velocity); break;
            default: break;
        }

        newGain = (double) v * baseGain;
    }

    // The random part only adds: without velocity and with an amount of 1, the gain lies between
    // 0.7 and 1.12. A number is drawn even at amount 0; a seeded render repeats only while the
    // order and count of draws stay the same.
    newGain = (double) (float) newGain + (double) random.nextFloat() * amount * randomGainRange;
    gain = (float) newGain;

    envelope.startAttack();
    readPosition = 0.0;

    auto basePitch = (double) note;

    // A custom sample skips the tone offset and the detune, and with it one random draw.
    if (! customSample.load (std::memory_order_relaxed))
        basePitch += (double) shared->toneOffset.load (std::memory_order_relaxed)
                     + (2.0 * (double) random.nextFloat() - 1.0) * builtInDetuneSemitones;

    auto newPitch = basePitch + (2.0 * (double) random.nextFloat() - 1.0) * randomPitchSemitones * amount;

    if (newPitch <= 0.0)
        newPitch = 1.0;
    else if (newPitch >= 127.0)
        newPitch = 127.0;

    pitch = (float) newPitch;
    // Twelve semitones above the root doubles the step; a 48000 Hz sample at its root on a 44100
    // Hz output advances by about 1.088 per frame.
    pitchIncrement = std::pow (2.0, ((double) pitch - rootNote) / 12.0) * sourceSampleRate / voiceSampleRate;

    stopping = false;
    fadeGain = 1.0;
}

// Release counts as silent whatever the output. stopNote enters release before asking, so a hard
// stop frees a voice that is not one-shot at once and leaves the fade to one-shot voices.
bool ClapVoice::isSilentNow() const
{
    const auto state = envelope.getState();

    return delayCounter < startDelay.load (std::memory_order_relaxed) || state == ClapEnvelope::State::idle
           || state == ClapEnvelope::State::release || envelope.getOutput() <= silenceLevel;
}

void ClapVoice::stopNote (float, bool allowTailOff)
{
    if (! oneShot.load (std::memory_order_relaxed) && envelope.getState() != ClapEnvelope::State::idle)
        envelope.startRelease();

    stopping = true;
    tailOffRequested = allowTailOff;
    fadeGain = 1.0;

    // A hard stop of a voice that makes no sound has nothing to fade: free it at once.
    if (! allowTailOff && isSilentNow())
        clearCurrentNote();
}

// Unlike stopNote, this also releases one-shot voices. Settings are applied first so that the
// release runs at the latest rate.
void ClapVoice::choke()
{
    applyRequestedSettings();

    if (envelope.getState() != ClapEnvelope::State::idle)
        envelope.startRelease();
}

void ClapVoice::stopImmediately()
{
    if (isVoiceActive())
        endNote();
}

void ClapVoice::endNote()
{
    stopNote (0.0f, false);
    clearCurrentNote();
}

// The state matters as well as the level: an attack also starts from 0, and a release must still
// be processed to become idle.
bool ClapVoice::restsAtSilence() const
{
    const auto state = envelope.getState();
    return (state == ClapEnvelope::State::idle || state == ClapEnvelope::State::sustain)
           && envelope.getOutput() <= silenceLevel;
}

void ClapVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    // The synthesiser only starts a voice with a sound it can play, which is a ClapSound.
    const auto* sound = static_cast<const ClapSound*> (getCurrentlyPlayingSound().get());

    if (sound != nullptr && restsAtSilence())
    {
        // A choked or faded voice makes no sound until its next note, which takes over the
        // settings given meanwhile; only its start delay counts on, as rendering would.
        const auto waiting = juce::jlimit (0, numSamples, startDelay.load (std::memory_order_relaxed) - delayCounter);
        // With a delay of 6500 and 6400 counted, a block of 512 waits 100 samples. A delay lowered
        // below the count gives 0.
        delayCounter += waiting;

        if (waiting < numSamples)
            lastEnvelopeValue = envelope.getOutput();
    }
    else
    {
        applyRequestedSettings();

        if (sound != nullptr)
            renderSound (*sound, outputBuffer, startSample, numSamples);
    }

    // A tail-off is completed here, after the block; endNote clears the request, so a note that
    // ended inside the block does not reach this branch.
    if (tailOffRequested && lastEnvelopeValue < silenceLevel)
    {
        clearCurrentNote();
        tailOffRequested = false;
    }
}

void ClapVoice::renderSound (const ClapSound& sound, juce::AudioBuffer<float>& outputBuffer, int startSample,
                             int numSamples)
{
    const auto& data = sound.getAudioData();
    const float* left = data.getNumChannels() > 0 ? data.getReadPointer (0) : nullptr;
    const float* right = data.getNumChannels() > 1 ? data.getReadPointer (1) : nullptr;
    float* outLeft = outputBuffer.getWritePointer (0);
    float* outRight = outputBuffer.getNumChannels() > 1 ? outputBuffer.getWritePointer (1) : nullptr;

    // The start delay only counts: it is waited out at once.
    const auto waiting = juce::jlimit (0, numSamples, startDelay.load (std::memory_order_relaxed) - delayCounter);
    delayCounter += waiting;

    const auto begin = startSample + waiting, end = startSample + numSamples;

    // The whole block fell within the delay, so neither the envelope nor the read position moves.
    if (begin >= end)
        return;

    if (left == nullptr)
    {
        // Nothing to read: the note ends at its first audible sample.
        renderFrames<false> (left, left, outLeft, outRight, sound.getLength(), begin, end);
        return;
    }

    if (right != nullptr)
        renderFrames<true> (left, right, outLeft, outRight, sound.getLength(), begin, end);
    else
        renderFrames<false> (left, left, outLeft, outRight, sound.getLength(), begin, end);
}

template <bool stereo>
void ClapVoice::renderFrames (const float* left, const float* right, float* outLeft, float* outRight, int length,
                              int begin, int end)
{
    // A hard stop fades out; a stop with tail-off or none plays on.
    const bool fadingStop = stopping && ! tailOffRequested;

    for (int n = begin; n < end; ++n)
    {
        // An idle or sustained envelope at silence stays there: nothing more sounds this block.
        if (restsAtSilence())
        {
            lastEnvelopeValue = envelope.getOutput();
            break;
        }

        const auto e = envelope.process();
        lastEnvelopeValue = e;

        // Skipping the frame leaves readPosition alone, so no sample data is used up while the
        // envelope is inaudible.
        if (e <= silenceLevel)
            continue;

        const auto i = (int) readPosition;
        const auto t = readPosition - (double) i;

        // Interpolation reads samples i and i + 1, so the note must end before i + 1 leaves the
        // data. Position 2.25 mixes 0.75 of sample 2 with 0.25 of sample 3.
        if (i + 1 >= length || left == nullptr)
        {
            endNote();
            return;
        }

        const auto a = (double) e * (double) gain;
        const auto interpolate = [i, t, a] (const float* samples)
        {
            return (float) (a * ((double) samples[i] * (1.0 - t) + (double) samples[i + 1] * t));
        };

        auto outL = interpolate (left);
        auto outR = outL;

        if constexpr (stereo)
        {
            outR = interpolate (right);
            toneFilter.processFrame (outL, outR);
        }
        else
        {
            outL = outR = toneFilter.processFirstChannel (outL);
        }

        readPosition += pitchIncrement;
        const bool reachedEnd = readPosition >= (double) length;
        const bool fading = fadingStop && ! reachedEnd;

        // At 44100 Hz fadeStep is about 0.065: the first frame plays at full gain and the voice is
        // freed after 16 frames.
        if (fading && fadeGain > 0.0)
        {
            outL = (float) (outL * fadeGain);
            outR = (float) (outR * fadeGain);
            fadeGain -= fadeStep;
        }

        // Added rather than assigned, because other voices write into the same buffer.
        outLeft[n] += outL;

        if (outRight != nullptr)
            outRight[n] += outR;

        if (reachedEnd)
        {
            endNote();
            return;
        }

        if (fading && fadeGain <= 0.0)
        {
            clearCurrentNote();
            return;
        }
    }
}

void ClapVoice::setCurrentPlaybackSampleRate (double newRate)
{
    const auto rate = newRate > 0.0 ? newRate : defaultSampleRate;
    juce::SynthesiserVoice::setCurrentPlaybackSampleRate (rate);
    // Must come before the new rates are stored: it clears pending flags, so an older attack or
    // release request cannot overwrite them at the next block.
    applyRequestedSettings();

    const auto attack = attackSecondsPerSample * (float) rate;
    attackRate.value.store (attack, std::memory_order_relaxed);
    releaseRate.value.store (0.0f, std::memory_order_relaxed);
    envelope.setAttackRate (attack);
    envelope.setReleaseRate (0.0f);

    toneFilter.prepare (rate, toneRampSeconds);
    toneFilter.setFrequency (shared->toneFrequency.get());

    fadeStep = 1.0f / ((float) rate * hardStopFadeSeconds);
    fadeGain = 1.0;
    // Takes effect on pitch at the next startNote, where pitchIncrement is worked out.
    voiceSampleRate = rate;
}

} // namespace orvane
