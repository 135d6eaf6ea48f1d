/*
 * Builds the sounds, voices and renders that the clap tests share. Audio goes from a buffer
 * through a WAV in memory to a reader, and from there into a ClapSound, so test sounds take the
 * same kind of path as a sample file. Voices are configured before they join a synth, and the rate
 * is set last.
 */
#include "ClapTestSounds.h"

namespace claptest
{
std::unique_ptr<juce::AudioFormatReader> makeReader (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    juce::WavAudioFormat wav;
    juce::MemoryBlock block;

    {
        // The inner scope ends the writer's life before the block is read: destroying it completes
        // the WAV and flushes the stream it owns into the block.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
            new juce::MemoryOutputStream (block, false), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    return std::unique_ptr<juce::AudioFormatReader> (
        wav.createReaderFor (new juce::MemoryInputStream (std::move (block)), true));
}

juce::AudioBuffer<float> constantAudio (int channels, int frames, float value)
{
    juce::AudioBuffer<float> audio (channels, frames);

    for (int channel = 0; channel < channels; ++channel)
        juce::FloatVectorOperations::fill (audio.getWritePointer (channel), value, frames);

    return audio;
}

orvane::ClapSound* makeSound (const juce::String& name, const juce::AudioBuffer<float>& audio, double sampleRate,
                              double maximumSeconds)
{
    juce::BigInteger notes;
    notes.setRange (0, 128, true);
    auto reader = makeReader (audio, sampleRate);
    // The caller takes ownership, either by passing the sound to addSound or by holding it in a
    // reference-counted pointer.
    return new orvane::ClapSound (name, orvane::SampleAudio::read (*reader, maximumSeconds), notes);
}

void makeDeterministic (orvane::ClapVoice& voice)
{
    voice.setRandomness (0.0f);
    // A custom sample is neither detuned at random nor shifted by the tone offset, so its reading
    // speed is exact.
    voice.setCustomSample (true);
    voice.setStartDelay (0);
    // At 0 dB the tone filter leaves the signal as it is, whatever its frequency.
    voice.setToneGain (0.0f);
    voice.setToneFrequency (1000.0f);
}

std::vector<orvane::ClapVoice*> addVoices (juce::Synthesiser& synth, int count,
                                           const std::function<void (orvane::ClapVoice&)>& configure)
{
    std::vector<orvane::ClapVoice*> added;

    for (int i = 0; i < count; ++i)
    {
        // The synth takes ownership in addVoice; the returned pointers are valid for as long as it
        // keeps the voices.
        auto* voice = new orvane::ClapVoice();
        configure (*voice);
        synth.addVoice (voice);
        added.push_back (voice);
    }

    // Passes the rate on to the voices added above, so it has to come after the loop.
    synth.setCurrentPlaybackSampleRate (44100.0);
    return added;
}

juce::AudioBuffer<float> render (juce::Synthesiser& synth, int frames, const juce::MidiBuffer& midi, int channels)
{
    juce::AudioBuffer<float> audio (channels, frames);
    audio.clear();
    synth.renderNextBlock (audio, midi, 0, frames);
    return audio;
}

int countSounding (const juce::AudioBuffer<float>& audio)
{
    int count = 0;

    // Tests for exact zero, so even the faintest remainder of a fade counts as sounding.
    for (int n = 0; n < audio.getNumSamples(); ++n)
        if (audio.getSample (0, n) != 0.0f)
            ++count;

    return count;
}

// Gives an empty string when no voice holds the note, and the names joined by commas when several
// do. A choked voice still holds its note and is included.
juce::String soundPlayingNote (juce::Synthesiser& synth, int note)
{
    juce::StringArray names;

    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        auto* voice = synth.getVoice (i);

        if (voice->getCurrentlyPlayingNote() == note)
            if (auto* sound = dynamic_cast<orvane::ClapSound*> (voice->getCurrentlyPlayingSound().get()))
                names.add (sound->getName());
    }

    return names.joinIntoString (",");
}
} // namespace claptest
