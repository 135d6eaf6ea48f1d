#include "ProcessorTestSupport.h"

namespace quorvel::testing
{
std::unique_ptr<QuorvelProcessor> makePreparedProcessor (double sampleRate, int blockSize)
{
    auto processor = std::make_unique<QuorvelProcessor>();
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
        block.setSize (numChannels, length, false, false, true);
        midi.clear();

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

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample)
{
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (
        new juce::FileOutputStream (file), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));
    jassert (writer != nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::File writeImpulseSample (const juce::File& folder, const juce::String& name, double sampleRate, int numFrames)
{
    juce::AudioBuffer<float> audio (1, numFrames);
    audio.clear();
    audio.setSample (0, 0, 0.99f);
    auto file = folder.getChildFile (name);
    writeWav (file, audio, sampleRate);
    return file;
}

std::vector<int> findOnsets (const juce::AudioBuffer<float>& audio, int channel, float jump)
{
    std::vector<int> onsets;
    const auto* data = audio.getReadPointer (channel);
    auto previous = 0.0f;

    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        const auto magnitude = std::abs (data[i]);

        if (magnitude - previous > jump)
            onsets.push_back (i);

        previous = magnitude;
    }

    return onsets;
}

juce::File freshFolder (const juce::String& name)
{
    auto folder =
        juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("scratch").getChildFile (name);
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
