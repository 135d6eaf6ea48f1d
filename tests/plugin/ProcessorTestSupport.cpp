/*
 * Drives a processor the way a host does, so that tests can turn notes and parameter values into a
 * buffer of audio. A processor is prepared first, then its parameters are set, and render feeds it
 * block by block and joins the output. The processor keeps its state from one render to the next,
 * so successive calls continue the same sound, while note positions start again at 0.
 */
#include "ProcessorTestSupport.h"

namespace quorvel::testing
{
std::unique_ptr<QuorvelProcessor> makePreparedProcessor (double sampleRate, int blockSize)
{
    auto processor = std::make_unique<QuorvelProcessor>();
    // prepareToPlay does not store the rate and block size in the base class; a host sets them
    // beforehand, so getSampleRate() and getBlockSize() agree with what is prepared.
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

void setParameter (QuorvelProcessor& processor, int index, float normalised)
{
    processor.getParameters()[index]->setValueNotifyingHost (normalised);
}

juce::AudioBuffer<float> render (QuorvelProcessor& processor, int numSamples, const std::vector<Note>& notes,
                                 int blockSize, int numChannels)
{
    juce::AudioBuffer<float> result (numChannels, numSamples);
    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = std::min (blockSize, numSamples - start);
        // The last block is cut to what remains: 1000 samples in blocks of 512 end with one of
        // 488.
        block.setSize (numChannels, length, false, false, true);
        midi.clear();

        // Note positions count from the start of this call, MIDI positions from the start of the
        // block: with blocks of 512, a note at 700 goes into the second block at 188.
        for (const auto& note : notes)
            if (note.samplePosition >= start && note.samplePosition < start + length)
                midi.addEvent (juce::MidiMessage::noteOn (1, note.noteNumber, note.velocity),
                               note.samplePosition - start);

        {
            const juce::ScopedLock sl (processor.getCallbackLock());

            if (processor.isSuspended())
                block.clear();
            else
                processor.processBlock (block, midi);
        }

        for (int channel = 0; channel < numChannels; ++channel)
            result.copyFrom (channel, start, block, channel, 0, length);
    }

    return result;
}

juce::File freshFolder (const juce::String& name)
{
    auto folder =
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("scratch").getChildFile (name);
    // A second call with the same name deletes the files of the first, so files needed together
    // must share one call.
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

void makeDeterministic (QuorvelProcessor& processor)
{
    setParameter (processor, randomness, 0.0f);
    setParameter (processor, reverb, 0.0f);
    render (processor, 4096); // let the send and gain ramps settle
}
} // namespace quorvel::testing
