// The clap engine of the processor: synthesiser layers, sounds, sample sets, play settings,
// repetition timing and the routing of parameter changes.
#include "QuorvelProcessor.h"

namespace
{
// Size of each synth in layer 0; the synths of the other layers get voicesPerLayer.
constexpr int voicesInFirstLayer = 12;
constexpr int voicesPerLayer = 6;

juce::BigInteger allNotes()
{
    juce::BigInteger notes;
    // The second argument is a count, not an end: bits 0 to 127 are set, the whole MIDI note
    // range.
    notes.setRange (0, 128, true);
    return notes;
}
} // namespace

// Builds one synth for each pair of layer and source, replacing what was there. The new synths
// have voices but no sounds, so buildClapSounds has to run for a source before it can be heard.
void QuorvelProcessor::createClapSynths()
{
    for (int source = 0; source < numSources; ++source)
    {
        for (int layer = 0; layer < numLayers; ++layer)
        {
            auto& synth = synths[(size_t) layer][(size_t) source];
            auto& layerVoices = voices[(size_t) layer][(size_t) source];
            synth = std::make_unique<orvane::ClapSynth>();
            layerVoices.clear();

            const auto count = layer == 0 ? voicesInFirstLayer : voicesPerLayer;

            for (int i = 0; i < count; ++i)
            {
                auto* voice = new orvane::ClapVoice();
                // A new voice starts from the stored settings, because the setters further down
                // reach just the voices that exist when they are called.
                voice->shareSettings (voiceSettings);
                voice->setTuned (isTuned());
                voice->setVelocityEnabled (isVelocityEnabled());
                voice->setVelocityCurve (getVelocityCurve());
                voice->setOneShot (isOneShot());
                synth->addVoice (voice);
                layerVoices.add (voice);
            }

            synth->setRoundRobin (isRoundRobin());
            synth->setCurrentPlaybackSampleRate (sampleRate);
        }
    }
}

// Puts the built-in samples into a source's slots. The export is waited for first, since it ends
// by resuming processing and would lift this suspension while slots are being replaced. Processing
// is resumed by buildClapSounds, as its last step.
void QuorvelProcessor::loadSampleSet (int source)
{
    waitForExport();
    suspendProcessing (true);

    for (int slot = 0; slot < numSampleSlots; ++slot)
        sampleAudio[(size_t) source][(size_t) slot] = builtInSamples->get (source, slot);

    setCustomSampleFlags (source, false);
    buildClapSounds (source);
}

void QuorvelProcessor::setCustomSampleFlags (int source, bool isCustom)
{
    for (auto& layer : voices)
        for (auto* voice : layer[(size_t) source])
            voice->setCustomSample (isCustom);
}

// Prepares new sounds without touching a synth, so the allocation can happen before the callback
// lock is taken. If a sample is null the lists come back empty, and installing them leaves the
// source silent.
QuorvelProcessor::LayerSounds QuorvelProcessor::makeClapSounds (const SourceSamples& samples) const
{
    LayerSounds sounds;

    // The nine samples of a source are set and replaced together.
    if (std::any_of (samples.begin(), samples.end(), [] (const auto& sample) { return sample == nullptr; }))
        return sounds;

    const auto notes = allNotes();

    auto makeSound = [&] (int slot)
    {
        return new orvane::ClapSound ("clap" + juce::String (slot + 1), samples[(size_t) slot], notes);
    };

    // Each layer before the last gets one sound, from the slot with its own number: layer 0 holds
    // "clap1", layer 1 "clap2".
    for (int layer = 0; layer < numLayers - 1; ++layer)
        sounds[(size_t) layer].add (makeSound (layer));

    for (int slot = 0; slot < numSampleSlots; ++slot)
        sounds[numLayers - 1].add (makeSound (slot));

    return sounds;
}

// The list works both ways: new sounds go in, and the replaced ones come back in their place. A
// layer whose synth has not been created is skipped and gets no sounds later unless they are built
// again.
void QuorvelProcessor::installClapSounds (int source, LayerSounds& sounds)
{
    // Called under the callback lock. The old sounds move into `sounds`, so that their last
    // references go when the caller lets go of it, never on the audio thread: voices still
    // holding one are stopped here.
    for (int layer = 0; layer < numLayers; ++layer)
    {
        auto& synth = synths[(size_t) layer][(size_t) source];

        if (synth == nullptr)
            continue;

        for (auto* voice : voices[(size_t) layer][(size_t) source])
            voice->stopImmediately();

        // A reference to each old sound is taken before clearSounds, which could otherwise delete
        // it while the lock is held.
        SoundList previous;
        for (int i = 0; i < synth->getNumSounds(); ++i)
            previous.add (synth->getSound (i));

        synth->clearSounds();

        for (auto* sound : sounds[(size_t) layer])
            synth->addSound (sound);

        sounds[(size_t) layer] = std::move (previous);
    }
}

// Builds outside the lock and swaps inside it, to keep the locked part short. The list is declared
// before the locked block, so the old sounds are released after the lock. Callers must not hold
// the callback lock, because of the wait for the export.
void QuorvelProcessor::buildClapSounds (int source)
{
    waitForExport();
    suspendProcessing (true);

    auto sounds = makeClapSounds (sampleAudio[(size_t) source]);

    {
        const juce::ScopedLock sl (getCallbackLock());
        installClapSounds (source, sounds);
    }

    suspendProcessing (false);
}

//==============================================================================
void QuorvelProcessor::setTuned (bool shouldBeTuned)
{
    // Stored as well as sent to the voices: createClapSynths reads the stored value for voices
    // made later. The next three setters work the same way.
    tuned.store (shouldBeTuned, std::memory_order_relaxed);
    forEachVoice ([=] (orvane::ClapVoice& voice) { voice.setTuned (shouldBeTuned); });
}

void QuorvelProcessor::setVelocityEnabled (bool shouldUseVelocity)
{
    velocityEnabled.store (shouldUseVelocity, std::memory_order_relaxed);
    forEachVoice ([=] (orvane::ClapVoice& voice) { voice.setVelocityEnabled (shouldUseVelocity); });
}

void QuorvelProcessor::setVelocityCurve (int curve)
{
    velocityCurve.store (curve, std::memory_order_relaxed);
    forEachVoice ([=] (orvane::ClapVoice& voice) { voice.setVelocityCurve (curve); });
}

void QuorvelProcessor::setOneShot (bool shouldBeOneShot)
{
    oneShot.store (shouldBeOneShot, std::memory_order_relaxed);
    forEachVoice ([=] (orvane::ClapVoice& voice) { voice.setOneShot (shouldBeOneShot); });
}

// Cycling belongs to the synth, not to its voices. Synths not yet created are skipped and take the
// stored flag when they are built.
void QuorvelProcessor::setRoundRobin (bool shouldCycle)
{
    roundRobin.store (shouldCycle, std::memory_order_relaxed);

    for (auto& layer : synths)
        for (auto& synth : layer)
            if (synth != nullptr)
                synth->setRoundRobin (shouldCycle);
}

//==============================================================================
void QuorvelProcessor::updateRepetitionDelays()
{
    if (repetitionsAmountParameter == nullptr || repetitionsRateParameter == nullptr)
        return;

    // Spacing in samples, up to 30 ms. At 44100 Hz a rate value of 0.3319 gives 439.1, cut to 439.
    // The result depends on the sample rate, so it has to be worked out again when that changes.
    const auto spacing = (std::uint32_t) (int) ((double) repetitionsRateParameter->getValue() * 0.03 * sampleRate);
    // An amount of 0.5 reaches five thresholds, so the low word becomes 5.
    const auto mainDelayCount =
        (std::uint32_t) quorvel::parameters::repetitionCount (repetitionsAmountParameter->getValue());

    // Spacing and count travel as one word, so the renderer never applies half a timing.
    repetitionTiming.store (((std::uint64_t) spacing << 32) | mainDelayCount, std::memory_order_relaxed);
}

// An unknown name becomes parameters::count, which the switch below ignores.
void QuorvelProcessor::parameterChanged (const juce::String& name, float x)
{
    parameterChanged (quorvel::parameters::indexOfName (name), x);
}

void QuorvelProcessor::parameterChanged (quorvel::parameters::Index index, float x)
{
    namespace parameters = quorvel::parameters;

    switch (index)
    {
        case parameters::decay:
        {
            // Decay length in samples: 0.5 at 48000 Hz gives 60000, or 1.25 seconds. It goes to
            // the last layer alone.
            const auto length = (float) ((double) x * 2.5 * sampleRate);
            forEachVoiceOfLayer (numLayers - 1, [=] (orvane::ClapVoice& voice) { voice.setDecayRate (length); });
            break;
        }

        case parameters::toneFreq:
        {
            // Logarithms of the ranges' ends, taken once.
            static const auto logLowestTone = std::log (parameters::minToneFrequency);
            static const auto logHighestTone = std::log (parameters::maxToneFrequency);
            static const auto logLowestShelf = std::log (lowestShelfFrequency);
            static const auto logHighestShelf = std::log (highestShelfFrequency);

            // Interpolating between logarithms makes equal steps of x equal frequency ratios: 0.5
            // gives about 2449 Hz, the geometric mean of 500 and 12000.
            const auto frequency = std::exp (logLowestTone + (logHighestTone - logLowestTone) * x);

            voiceSettings.toneFrequency.set (frequency);
            voiceSettings.toneOffset.store (x, std::memory_order_relaxed);

            // The shelf rests at its lowest frequency up to 0.25. Above that it follows the
            // logarithmic curve from a quarter of the way up, so it steps at the boundary. A NaN
            // fails the comparison and takes the lowest frequency.
            const auto shelf = x > 0.25f ? std::exp (logLowestShelf + (logHighestShelf - logLowestShelf) * (double) x)
                                         : lowestShelfFrequency;
            outputShelfFrequency.store (shelf, std::memory_order_relaxed);
            break;
        }

        case parameters::toneGain:
        {
            // Spans 3 to 12 dB; 0.5 gives 7.5.
            const auto gainDb = 9.0f * x + 3.0f;
            voiceSettings.toneGain.set (gainDb);
            break;
        }

        // The update reads both parameters and not x, so they must already hold their new values
        // here.
        case parameters::repetitionsRate:
        case parameters::repetitionsAmount: updateRepetitionDelays(); break;

        case parameters::source: sourceIndex.store (parameters::sourceFor (x), std::memory_order_relaxed); break;

        // Squaring gives finer control near zero: 0.5 sends 0.25.
        case parameters::reverb: reverbSendTarget.store (x * x, std::memory_order_relaxed); break;

        case parameters::gain: gainTarget.store ((float) parameters::gainFactor (x), std::memory_order_relaxed); break;

        case parameters::randomness: voiceSettings.randomness.store (x, std::memory_order_relaxed); break;

        case parameters::bypass:
            // A NaN leaves the bypass state as it was.
            if (! std::isnan (x))
                setBypass (orvane::OrvaneParameterBool::isOnValue (x));
            break;

        case parameters::count: break;
    }
}
