#include "QuorvelProcessor.h"

#include "NotificationProtocol.h"
#include "PeakMagnitude.h"
#include "QuorvelEditor.h"
#include "SoftClip.h"

namespace
{
// Room for the notes of one piece of a block larger than the prepared size.
constexpr size_t pieceMidiBytes = 32768;
constexpr auto exportThreadSuffix = " Exporter"; // 9 characters

// The output stage sleeps once its output is below audibility and everything it holds is below
// a tenth of that, which keeps what it would still give out below audibility too.
constexpr float inaudibleLevel = 1.0e-7f;
constexpr float decayedLevel = 1.0e-8f;
constexpr double tailCheckSeconds = 0.01;
} // namespace

QuorvelProcessor::QuorvelProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      juce::Thread (juce::String (JucePlugin_Name) + exportThreadSuffix),
      notifications (orvane::notices::productIdentifier)
{
    locateUi = SampleLocateUi::createDefault (
        [this]
        {
            if (auto* editor = getActiveEditor())
                editor->repaint();
        });

    setCurrentPresetPath (noPresetWord);
    setBypass (false);
    setLimiter (false);
    setTuned (false);
    setVelocityEnabled (false);
    setVelocityCurve (0);
    setOneShot (true);
    setRoundRobin (true);
    compactView = false;

    loadGlobalSettings();
    sourceIndex = 0;
    lookAndFeel = orvane::OrvaneLookAndFeel::create();

    createClapSynths();
    loadSampleSet (quorvel::parameters::source808);
    loadSampleSet (quorvel::parameters::source909);
    loadSampleSet (quorvel::parameters::sourceQV2);

    configureOutputStage();
    createParameters();
    applyInitPreset();
    notifications.checkAndStart (notificationsOnAtStart);
}

QuorvelProcessor::~QuorvelProcessor()
{
    waitForExport();
}

void QuorvelProcessor::createParameters()
{
    using namespace quorvel::parameters;

    auto add = [this] (Index index)
    {
        // Routed by the parameter's index: no name is read or compared on the setting thread.
        auto parameter =
            create (index, [this, index] (const juce::String&, float value) { parameterChanged (index, value); });
        auto* raw = parameter.get();
        addParameter (parameter.release());
        return raw;
    };

    toneFreqParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (toneFreq));
    toneGainParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (toneGain));
    decayParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (decay));
    repetitionsAmountParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (repetitionsAmount));
    repetitionsRateParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (repetitionsRate));
    randomnessParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (randomness));
    reverbParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (quorvel::parameters::reverb));
    gainParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (gain));
    sourceParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (source));
    bypassParameter = dynamic_cast<orvane::OrvaneParameterBool*> (add (bypass));
}

void QuorvelProcessor::configureOutputStage()
{
    setOutputShelfParameters();
    reverb.configureForProcessor (sampleRate);
}

void QuorvelProcessor::setOutputShelfParameters()
{
    outputFilter.setParameters (ToneFilter::Type::lowShelf, lowestShelfFrequency / sampleRate, shelfQ,
                                shelfGainDecibels);
}

juce::int32 QuorvelProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet&,
                                                              const juce::AudioChannelSet& mainOutputLayout,
                                                              bool idForAudioSuite) const
{
    const juce::int32 base = idForAudioSuite ? 0x6A796161 /* 'jyaa' */ : 0x6A636161 /* 'jcaa' */;
    return base + (mainOutputLayout == juce::AudioChannelSet::mono() ? 1 : 0);
}

//==============================================================================
void QuorvelProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    waitForExport();

    sampleRate = newSampleRate > 0.0 ? newSampleRate : defaultSampleRate;
    blockSize = maximumBlockSize >= 1 ? std::min (maximumBlockSize, maximumPreparedBlockSize) : defaultBlockSize;

    prepareScratchBuffers (blockSize);
    pieceMidi.ensureSize (pieceMidiBytes);

    // Re-deriving every parameter makes lengths in samples follow the new rate.
    for (auto* parameter : getParameters())
        parameter->setValue (parameter->getValue());

    updateRepetitionDelays();

    // Audio is stopped here, so the handed-over settings are applied at once: the shelf is
    // prepared at its present frequency and the smoothers start at their targets.
    appliedShelfFrequency = outputShelfFrequency.load (std::memory_order_relaxed);
    outputFilter.setFrequency (appliedShelfFrequency);
    outputFilter.prepare (sampleRate, 0.01f);
    setOutputShelfParameters();

    for (auto& layer : synths)
        for (auto& synth : layer)
            if (synth != nullptr)
                synth->setCurrentPlaybackSampleRate (sampleRate);

    reverb.prepare (sampleRate);

    applyPendingEngineSettings();
    gainSmoother.reset (sampleRate);
    reverbSendSmoother.reset (sampleRate);
    outputStageAsleep = false;
    samplesSinceTailCheck = 0;

    keyboardState.reset();
    suspendProcessing (false);
}

void QuorvelProcessor::releaseResources()
{
    waitForExport();

    outputFilter.reset();
    keyboardState.reset();
    reverb.reset();
}

void QuorvelProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();

    buffer.clear();

    // The keyboard state's lock is taken only for MIDI to track or notes played on it.
    if (keyboardQueue.takeQueued() || ! midi.isEmpty())
        keyboardState.processNextMidiBuffer (midi, 0, numSamples, true);

    if (! isBypassed() && ! isSuspended())
    {
        if (numSamples <= blockSize)
        {
            renderOutput (buffer, midi);
        }
        else
        {
            // Some hosts hand over more than the block size they prepared for: the block is
            // rendered in pieces of that size, so no buffer grows on the audio thread.
            for (int start = 0; start < numSamples; start += blockSize)
            {
                const auto length = std::min (blockSize, numSamples - start);
                juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                                length);
                pieceMidi.clear();
                pieceMidi.addEvents (midi, start, length, -start);
                renderOutput (piece, pieceMidi);
            }
        }
    }

    midi.clear();
}

void QuorvelProcessor::renderOutput (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();
    const auto numOutputs = getTotalNumOutputChannels();

    prepareScratchBuffers (numSamples);

    if (numOutputs == 2 && buffer.getNumChannels() >= 2)
    {
        renderBlock (buffer, midi, numSamples);
    }
    else if (numOutputs == 1 && buffer.getNumChannels() >= 1)
    {
        monoScratch.clear();
        renderBlock (monoScratch, midi, numSamples);
        buffer.copyFrom (0, 0, monoScratch, 0, 0, numSamples);
    }
}

void QuorvelProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();
    midi.clear();
}

bool QuorvelProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto outputs = layouts.getMainOutputChannels();
    return layouts.getMainInputChannels() == 0 && (outputs == 1 || outputs == 2);
}

juce::AudioProcessorEditor* QuorvelProcessor::createEditor()
{
    return new QuorvelEditor (*this);
}

bool QuorvelProcessor::hasEditor() const
{
    return true;
}

//==============================================================================
void QuorvelProcessor::prepareScratchBuffers (int numSamples)
{
    monoScratch.setSize (2, numSamples, false, false, true);
    wetScratch.setSize (2, numSamples, false, false, true);
    wetScratch.clear();
}

void QuorvelProcessor::renderBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numSamples)
{
    renderChain (buffer, midi, numSamples, wetScratch, true);
}

void QuorvelProcessor::renderBlockOffline (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numSamples)
{
    exportWetScratch.setSize (2, numSamples, false, false, true);
    renderChain (buffer, midi, numSamples, exportWetScratch, false);
}

void QuorvelProcessor::renderChain (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numSamples,
                                    juce::AudioBuffer<float>& wet, bool measurePeak)
{
    const juce::ScopedNoDenormals noDenormals;
    applyPendingEngineSettings();

    const auto source = (size_t) sourceIndex.load (std::memory_order_relaxed);
    const auto repetitions =
        repetitionsAmountParameter != nullptr
            ? (size_t) quorvel::parameters::repetitionCount (repetitionsAmountParameter->getValue())
            : 0;

    // A layer with no note playing and no MIDI in the block has nothing to do.
    const auto render = [&] (orvane::ClapSynth* synth)
    {
        if (synth != nullptr && (! midi.isEmpty() || synth->isPlaying()))
            synth->renderNextBlock (buffer, midi, 0, numSamples);
    };

    for (size_t layer = 0; layer < repetitions; ++layer)
        render (synths[layer][source].get());

    render (synths[numLayers - 1][source].get());

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    // Silent voices add exact zeros, so a block with no sound in it is all zeros.
    const auto noVoiceSounds = orvane::isSilent (left, numSamples) && orvane::isSilent (right, numSamples);

    if (noVoiceSounds && outputStageAsleep)
    {
        skipQuietOutputStage (numSamples);

        if (measurePeak)
            outputPeak.store (0.0f, std::memory_order_relaxed);

        return;
    }

    if (outputStageAsleep)
    {
        // The skipped frames moved the shelf's glide on without its coefficients.
        outputFilter.computeCoefficients();
        outputStageAsleep = false;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto gain = gainSmoother.getNextValue();
        auto l = left[i] * gain;
        auto r = right[i] * gain;
        outputFilter.processFrame (l, r);
        left[i] = l;
        right[i] = r;
    }

    auto* wetLeft = wet.getWritePointer (0);
    auto* wetRight = wet.getWritePointer (1);
    reverb.process (left, right, wetLeft, wetRight, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto send = reverbSendSmoother.getNextValue();
        left[i] += wetLeft[i] * send;
        right[i] += wetRight[i] * send;
    }

    if (isLimiterOn())
    {
        for (auto* channel : { left, right })
            for (int i = 0; i < numSamples; ++i)
                channel[i] = orvane::softClip (channel[i]);
    }

    // No value that is not finite leaves the render: the block's peak shows one at no extra
    // cost, and the stages that would carry it into later blocks start again from silence.
    const auto leftPeak = orvane::peakMagnitude (left, numSamples);
    const auto rightPeak = orvane::peakMagnitude (right, numSamples);
    const auto finite = std::isfinite (leftPeak) && std::isfinite (rightPeak);

    if (! finite)
        restartAfterNonFiniteOutput (buffer, numSamples);
    else if (noVoiceSounds)
        watchTail (numSamples, std::max (leftPeak, rightPeak));
    else
        samplesSinceTailCheck = 0;

    if (measurePeak)
        outputPeak.store (finite ? std::max (leftPeak, rightPeak) : 0.0f, std::memory_order_relaxed);
}

void QuorvelProcessor::restartAfterNonFiniteOutput (juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int channel = 0; channel < 2; ++channel)
        buffer.clear (channel, 0, numSamples);

    forEachVoice ([] (orvane::ClapVoice& voice) { voice.stopImmediately(); });
    outputFilter.reset();
    reverb.reset();
}

void QuorvelProcessor::watchTail (int numSamples, float outputPeakOfBlock)
{
    // The output has faded below audibility; now and then, every 10 ms, the reverb's lines and
    // the shelf's state are read through to see whether all they hold has decayed too.
    samplesSinceTailCheck += numSamples;

    if (outputPeakOfBlock < inaudibleLevel && samplesSinceTailCheck >= (int) (sampleRate * tailCheckSeconds))
    {
        samplesSinceTailCheck = 0;
        outputStageAsleep = reverb.hasDecayedBelow (decayedLevel) && outputFilter.hasDecayedBelow (decayedLevel);
    }
}

void QuorvelProcessor::skipQuietOutputStage (int numSamples)
{
    // The buffer stays silent; only the ramps move on, so the stage wakes with the gain, send,
    // shelf and reverb settings it would have had. The decayed audio they hold waits unchanged.
    gainSmoother.skip (numSamples);
    reverbSendSmoother.skip (numSamples);
    outputFilter.skipFrames (numSamples);
    reverb.skip (numSamples);
}

void QuorvelProcessor::applyPendingEngineSettings()
{
    gainSmoother.setTargetValue (gainTarget.load (std::memory_order_relaxed));
    reverbSendSmoother.setTargetValue (reverbSendTarget.load (std::memory_order_relaxed));

    if (const auto frequency = outputShelfFrequency.load (std::memory_order_relaxed);
        frequency != appliedShelfFrequency)
    {
        appliedShelfFrequency = frequency;
        outputFilter.setFrequency (frequency);
    }

    if (const auto timing = repetitionTiming.load (std::memory_order_relaxed); timing != appliedRepetitionTiming)
    {
        appliedRepetitionTiming = timing;
        const auto spacing = (int) (timing >> 32);
        const auto mainDelayCount = (int) (timing & 0xffffffffu);

        for (int layer = 0; layer < numLayers - 1; ++layer)
            forEachVoiceOfLayer (layer,
                                 [&] (orvane::ClapVoice& voice)
                                 {
                                     voice.setStartDelay (layer * spacing);
                                     voice.setDecayRate ((float) (4 * spacing));
                                 });

        forEachVoiceOfLayer (numLayers - 1,
                             [&] (orvane::ClapVoice& voice) { voice.setStartDelay (mainDelayCount * spacing); });
    }
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuorvelProcessor();
}
