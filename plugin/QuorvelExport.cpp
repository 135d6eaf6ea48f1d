// Offline export of one clap into a 24-bit stereo WAV file, on the processor's own thread.
#include "QuorvelProcessor.h"

int QuorvelProcessor::getExportLength (double rate, float decay) noexcept
{
    return (int) (rate * (double) decay + rate);
}

bool QuorvelProcessor::startExport (const juce::String& path)
{
    if (isThreadRunning())
        return false;

    {
        const juce::ScopedLock sl (getCallbackLock());
        exportPath = path;
    }

    return startThread();
}

void QuorvelProcessor::waitForExport()
{
    // Never called with the callback lock held: the export takes that lock too.
    if (juce::Thread::getCurrentThreadId() != getThreadId())
        waitForThreadToExit (-1);
}

void QuorvelProcessor::run()
{
    juce::String path;

    {
        const juce::ScopedLock sl (getCallbackLock());
        path = exportPath;
    }

    lastExportSucceeded = bounceToWavFile (path);
}

bool QuorvelProcessor::bounceToWavFile (const juce::String& path)
{
    suspendProcessing (true);

    const auto numSamples = getExportLength (sampleRate, decayParameter != nullptr ? decayParameter->getValue() : 0.0f);
    juce::AudioBuffer<float> audio (2, numSamples);
    audio.clear();

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0);

    reverb.reset();
    renderBlockOffline (audio, midi, numSamples);

    suspendProcessing (false);

    if (! juce::File::isAbsolutePath (path))
        return false;

    return writeWavFile (juce::File (path), audio);
}

bool QuorvelProcessor::writeWavFile (const juce::File& target, const juce::AudioBuffer<float>& audio)
{
    // Written whole into a temporary file beside the target, which then replaces it: an
    // existing file is never appended to, and a failed write leaves it untouched.
    if (target.isDirectory())
        return false;

    juce::TemporaryFile temporary (target);

    {
        auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile(), 16384);

        if (! stream->openedOk())
            return false;

        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (stream.get(), sampleRate, 2, 24, {}, 0));

        if (writer == nullptr)
            return false;

        auto* rawStream = stream.release(); // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return false;

        if (! writer->flush() || rawStream->getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}
