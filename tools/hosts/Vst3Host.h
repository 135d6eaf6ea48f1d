#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <vector>

/** Loads built VST3 files through JUCE's own VST3 hosting and renders them offline. */
namespace quorvel::hosting
{
/** A note-on at a sample position of the render; claps need no note-off. */
struct Note
{
    int noteNumber = 60;
    float velocity = 1.0f; // 0 to 1
    int samplePosition = 0;
    int channel = 1;
};

/** A normalised value for the hosted parameter at an index, set before the block that holds its sample position. */
struct ParameterChange
{
    int index = 0;
    float normalisedValue = 0.0f;
    int samplePosition = 0;
};

/** Whether blocks go through the instance's normal or its bypassed process call. */
enum class ProcessRoad
{
    normal,
    bypassed
};

struct RenderResult
{
    juce::AudioBuffer<float> audio; // one channel per output channel of the instance
    juce::MidiBuffer midiOut;       // every event the plug-in gave back, at its position in the render
};

/** Loads the first plug-in of a VST3 bundle (or of the library inside one) and prepares it.
    Returns nullptr and fills error when the file does not load. */
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& file, double sampleRate, int blockSize,
                                                     juce::String& error);
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& file, double sampleRate, int blockSize);

/** The bundle folder that a VST3 path names: the path itself, or the bundle holding the library. */
juce::File findVst3Bundle (const juce::File& file);

/** Puts the main output bus in a layout (no input bus) and prepares the instance again;
    false, with the instance unchanged, when the plug-in refuses the layout. */
bool setMainOutputLayout (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& layout);

/** Renders numSamples samples in blocks of at most blockSize, playing the notes and applying the
    parameter changes, at the instance's current sample rate; prepares the instance first, so a
    released instance renders too. Blocks are processed under the instance's callback lock. */
RenderResult renderNotes (juce::AudioPluginInstance& instance, const std::vector<Note>& notes,
                          const std::vector<ParameterChange>& parameterChanges, int numSamples, int blockSize,
                          ProcessRoad road = ProcessRoad::normal);

/** The state that the plug-in's processor itself gave, taken out of the state of a hosted
    instance (JUCE's VST3 state XML, whose component chunk ends in JUCE's private data).
    Empty optional when the block is not such a state. */
std::optional<juce::MemoryBlock> getProcessorState (const juce::MemoryBlock& hostedState);

/** A hosted state like the given one whose processor part is replaced by the given bytes. */
std::optional<juce::MemoryBlock> withProcessorState (const juce::MemoryBlock& hostedState,
                                                     const juce::MemoryBlock& processorState);

/** Name, vendor, version, kind, MIDI flags and every parameter with its texts, one per line. */
juce::String describePlugin (juce::AudioPluginInstance& instance);

/** Writes a 24-bit stereo WAV file (a mono buffer goes to both channels) through a temporary
    file, so a failed write leaves no partial file. Returns an error text, empty on success. */
juce::String writeWav24 (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate);
} // namespace quorvel::hosting
