// libFuzzer target: a WAV file as a user's broken or hostile file may be, taken as the custom
// sample the way a restored state takes it (no length limit), then played.
#include "QuorvelParameterIndex.h"
#include "QuorvelProcessor.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
struct Fixture
{
    Fixture()
    {
        const auto home =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("quorvel-fuzz-samples");
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv ("no_proxy", "*", 1); // the processor's notices request stays on the loopback address
        setenv ("NO_PROXY", "*", 1);
        sampleFile = home.getChildFile ("sample.wav");

        processor = std::make_unique<QuorvelProcessor>();
        processor->setRateAndBufferSizeDetails (48000.0, blockSize);
        processor->prepareToPlay (48000.0, blockSize);
    }

    static constexpr int blockSize = 512;

    juce::ScopedJuceInitialiser_GUI juce;
    juce::File sampleFile;
    std::unique_ptr<QuorvelProcessor> processor;
    juce::AudioBuffer<float> block { 2, blockSize };
    juce::MidiBuffer midi;
};

bool isFiniteAndWithin (const juce::AudioBuffer<float>& audio, float limit)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (const auto x = audio.getSample (channel, i); ! std::isfinite (x) || std::abs (x) > limit)
                return false;

    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Fixture fixture;
    auto& processor = *fixture.processor;

    fixture.sampleFile.replaceWithData (data, size);
    processor.setCustomSample (fixture.sampleFile.getFullPathName()); // may refuse a long file;
    processor.reloadCustomSample();                                   // the restore road does not
    processor.getParameters()[quorvel::parameters::source]->setValue (0.0f);

    // Every value finite and bounded, and memory no more than the file's bytes can hold.
    if (const auto* sample = processor.getSampleAudio (0, QuorvelProcessor::customSource))
        if (! isFiniteAndWithin (sample->getAudioData(), orvane::SampleAudio::maximumMagnitude)
            || sample->getAudioData().getNumSamples() > (int) size + orvane::SampleAudio::spareFrames)
            __builtin_trap();

    fixture.block.clear();
    fixture.midi.clear();
    fixture.midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0);

    {
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.processBlock (fixture.block, fixture.midi);
    }

    if (! isFiniteAndWithin (fixture.block, std::numeric_limits<float>::max()))
        __builtin_trap();

    return 0;
}
