/*
 * Hosts a VST3 plug-in through JUCE for offline work: finding and loading it, changing its main
 * output, rendering notes block by block, moving the processor's own state in and out of the
 * hosted state, describing it and writing audio to disk. loadVst3 returns an instance that is
 * already prepared, and the later steps read their sample rate and block size back from it. The
 * two state functions depend on one byte layout, so a change to either must suit both. Failures
 * come back as an empty result, false or an error text.
 */
#include "Vst3Host.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cstring>

namespace quorvel::hosting
{
namespace
{
// JUCE's VST3 wrapper ends its component state with
// [processor state][int64 0][private data][int64 private data size]["JUCEPrivateData"].
constexpr const char* privateDataMarker = "JUCEPrivateData";

// Builds on the instance's present layout: input buses are disabled and the first output is
// replaced, while further output buses keep what they had.
juce::AudioProcessor::BusesLayout withMainOutput (const juce::AudioPluginInstance& instance,
                                                  const juce::AudioChannelSet& layout)
{
    auto buses = instance.getBusesLayout();

    for (auto& input : buses.inputBuses)
        input = juce::AudioChannelSet::disabled();

    if (buses.outputBuses.isEmpty())
        buses.outputBuses.add (layout);
    else
        buses.outputBuses.getReference (0) = layout;

    return buses;
}

juce::String yesNo (bool flag)
{
    return flag ? "yes" : "no";
}

/** What JUCE's VST3 hosting is given to open a bundle. */
juce::File findVst3FileToOpen (const juce::File& bundle)
{
#if JUCE_WINDOWS
    // JUCE's Windows hosting opens the library itself; a bundle folder does not load.
    const auto library =
        bundle.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (bundle.getFileName());

    if (bundle.isDirectory() && library.existsAsFile())
        return library;
#endif

    return bundle;
}
} // namespace

// Climbs from the given path to the first ".vst3" that is not a plain file. From
// "X.vst3/Contents/x86_64-win/X.vst3" the library is passed over as a file, the two folders lack
// the extension, and the outer "X.vst3" is returned. The loop ends at the root, which is its own
// parent. A missing "X.vst3" is returned too, so the caller must check that it exists; a
// single-file plug-in falls through to the last line.
juce::File findVst3Bundle (const juce::File& file)
{
    // On Windows the library inside the bundle is named like the bundle: "X.vst3/Contents/x86_64-win/X.vst3".
    for (auto candidate = file; candidate != candidate.getParentDirectory(); candidate = candidate.getParentDirectory())
        if (candidate.hasFileExtension (".vst3") && ! candidate.existsAsFile())
            return candidate;

    return file;
}

// Returns a prepared instance, or null with the reason in the error text.
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& file, double sampleRate, int blockSize,
                                                     juce::String& error)
{
    const auto bundle = findVst3Bundle (file);

    if (! bundle.exists())
    {
        error = "No such file: " + file.getFullPathName();
        return {};
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, findVst3FileToOpen (bundle).getFullPathName());

    if (types.isEmpty())
    {
        error = "No VST3 plug-in found in " + bundle.getFullPathName();
        return {};
    }

    // A bundle can hold several plug-ins; the first one found is used.
    auto instance = format.createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, error);

    if (instance == nullptr)
    {
        // Callers print this text as the only explanation, so it must not stay empty when creation
        // fails.
        if (error.isEmpty())
            error = "The plug-in in " + bundle.getFullPathName() + " could not be created";

        return {};
    }

    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& file, double sampleRate, int blockSize)
{
    juce::String ignored;
    return loadVst3 (file, sampleRate, blockSize, ignored);
}

// The rate and block size are read before the release so the same values can be used to prepare
// again. The layout is changed while the instance is released, and it is prepared again even when
// the layout is refused, so it stays usable with its old one.
bool setMainOutputLayout (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& layout)
{
    const auto sampleRate = instance.getSampleRate();
    const auto blockSize = instance.getBlockSize();

    instance.releaseResources();
    const auto applied = instance.setBusesLayout (withMainOutput (instance, layout));
    instance.prepareToPlay (sampleRate, blockSize);

    return applied;
}

// Renders exactly the requested number of samples, or none for a negative count. Notes keep their
// exact sample position, whereas parameter changes take effect at the start of the block that
// contains them. With a block size of 0 or less the instance's own is used.
RenderResult renderNotes (juce::AudioPluginInstance& instance, const std::vector<Note>& notes,
                          const std::vector<ParameterChange>& parameterChanges, int numSamples, int blockSize,
                          ProcessRoad road)
{
    blockSize = blockSize > 0 ? blockSize : juce::jmax (1, instance.getBlockSize());
    numSamples = juce::jmax (0, numSamples);

    // A prepared instance with the same settings ignores this; a released one becomes ready again.
    const auto sampleRate = instance.getSampleRate() > 0.0 ? instance.getSampleRate() : 44100.0;
    // The larger of the two sizes is passed, so rendering in small blocks does not lower the
    // maximum the instance was prepared for.
    instance.prepareToPlay (sampleRate, juce::jmax (blockSize, instance.getBlockSize()));

    const auto numOutputs = instance.getTotalNumOutputChannels();
    // Processing happens in place: one buffer carries the inputs in and the outputs back, so it
    // needs the larger of the two channel counts.
    const auto numChannels = juce::jmax (instance.getTotalNumInputChannels(), numOutputs);

    RenderResult result;
    result.audio.setSize (numOutputs, numSamples);
    result.audio.clear();

    auto changes = parameterChanges;
    // A stable sort keeps changes at the same position in the order given, so the last one for a
    // parameter wins. Sorting lets a single iterator walk through them once over the whole render.
    std::stable_sort (changes.begin(), changes.end(),
                      [] (const auto& a, const auto& b) { return a.samplePosition < b.samplePosition; });
    auto nextChange = changes.begin();

    const auto& parameters = instance.getParameters();
    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;

    // The last block may be shorter: 1000 samples in blocks of 256 start at 0, 256, 512 and 768,
    // the last with 232 samples.
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = juce::jmin (blockSize, numSamples - start);

        // A change at 300 with blocks of 256 is set before the block starting at 256. Changes at
        // or past the end of the render are not applied, and unknown indices are skipped.
        for (; nextChange != changes.end() && nextChange->samplePosition < start + length; ++nextChange)
            if (juce::isPositiveAndBelow (nextChange->index, parameters.size()))
                parameters[nextChange->index]->setValueNotifyingHost (nextChange->normalisedValue);

        midi.clear();

        // Notes need no sorting, as the whole list is scanned for each block. Positions become
        // relative to the block: a note at 300 lands at 44 in the block starting at 256. Only
        // note-ons are made; a velocity of 0 is MIDI's other way of writing a note-off.
        for (const auto& note : notes)
            if (note.samplePosition >= start && note.samplePosition < start + length)
                midi.addEvent (juce::MidiMessage::noteOn (note.channel, note.noteNumber, note.velocity),
                               note.samplePosition - start);

        // The last argument keeps the memory already allocated when the final block is shorter.
        // The contents are then undefined, so the clear below is needed to give the plug-in silent
        // inputs.
        block.setSize (numChannels, length, false, false, true);
        block.clear();

        {
            // JUCE changes the suspended flag under this same lock, so holding it keeps the flag
            // from changing between the test and the processing.
            const juce::ScopedLock lock (instance.getCallbackLock());

            if (instance.isSuspended())
                midi.clear();
            else if (road == ProcessRoad::bypassed)
                instance.processBlockBypassed (block, midi);
            else
                instance.processBlock (block, midi);
        }

        for (int channel = 0; channel < numOutputs; ++channel)
            result.audio.copyFrom (channel, start, block, channel, 0, length);

        // After processing the buffer holds what the plug-in sent out. Adding the block's start
        // moves the events back onto the timeline of the whole render.
        result.midiOut.addEvents (midi, 0, length, start);
    }

    return result;
}

// The hosted state is XML whose IComponent element holds a base64 chunk. The chunk is read from
// its end, because only the trailing marker and size field tell where the processor's bytes stop.
// Anything that does not fit the layout gives an empty result.
std::optional<juce::MemoryBlock> getProcessorState (const juce::MemoryBlock& hostedState)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostedState.getData(), (int) hostedState.getSize());

    if (xml == nullptr || ! xml->hasTagName ("VST3PluginState"))
        return {};

    const auto* component = xml->getChildByName ("IComponent");
    juce::MemoryBlock chunk;

    if (component == nullptr || ! chunk.fromBase64Encoding (component->getAllSubText()))
        return {};

    const auto markerSize = std::strlen (privateDataMarker);
    const auto* bytes = static_cast<const char*> (chunk.getData());
    const auto size = chunk.getSize();
    constexpr auto sizeField = sizeof (juce::int64);

    // The marker takes 15 bytes and the two integers 16, so anything under 31 bytes is refused.
    // This test must come first, or the pointers below could start before the chunk.
    if (size < markerSize + 2 * sizeField
        || juce::String (juce::CharPointer_UTF8 (bytes + size - markerSize), juce::CharPointer_UTF8 (bytes + size))
               != privateDataMarker)
        return {};

    // As an unsigned number a negative size becomes huge, so the next check refuses it along with
    // sizes that are merely too large.
    const auto privateSize = (juce::uint64) juce::ByteOrder::littleEndianInt64 (bytes + size - markerSize - sizeField);

    if (privateSize > size - markerSize - 2 * sizeField)
        return {};

    // A chunk of 151 bytes with 20 private bytes leaves 151 - 15 - 16 - 20 = 100 for the
    // processor. Its zero integer then starts at byte 100, which the next test confirms.
    const auto processorSize = size - markerSize - 2 * sizeField - (size_t) privateSize;

    if (juce::ByteOrder::littleEndianInt64 (bytes + processorSize) != 0)
        return {};

    return juce::MemoryBlock (bytes, processorSize);
}

// Puts other processor bytes into an existing hosted state and leaves the rest of the XML as it
// was. The new bytes may differ in length from the old ones and are not checked here.
std::optional<juce::MemoryBlock> withProcessorState (const juce::MemoryBlock& hostedState,
                                                     const juce::MemoryBlock& processorState)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostedState.getData(), (int) hostedState.getSize());
    const auto oldProcessorState = getProcessorState (hostedState);

    if (xml == nullptr || ! oldProcessorState.has_value())
        return {};

    // No null or decoding checks are needed: getProcessorState succeeded on the same data, which
    // proves that the element exists and its text decodes.
    auto* component = xml->getChildByName ("IComponent");
    juce::MemoryBlock chunk;
    chunk.fromBase64Encoding (component->getAllSubText());

    // Keep everything after the processor's own bytes (the format layer's private data).
    juce::MemoryBlock rebuilt (processorState);
    // The size field counts only the private data, so the tail stays valid behind a processor
    // state of another length. Replacing 100 bytes by 60 in a chunk of 151 gives 60 + 51 = 111.
    rebuilt.append (static_cast<const char*> (chunk.getData()) + oldProcessorState->getSize(),
                    chunk.getSize() - oldProcessorState->getSize());

    // The old text has to go first, since adding a text element appends to what is there.
    component->deleteAllTextElements();
    component->addTextElement (rebuilt.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

juce::String describePlugin (juce::AudioPluginInstance& instance)
{
    const auto description = instance.getPluginDescription();
    juce::String text;

    text << "Name: " << instance.getName() << juce::newLine << "Vendor: " << description.manufacturerName
         << juce::newLine << "Version: " << description.version << juce::newLine << "Category: " << description.category
         << juce::newLine << "Instrument: " << yesNo (description.isInstrument) << juce::newLine
         << "MIDI in: " << yesNo (instance.acceptsMidi()) << juce::newLine
         << "MIDI out: " << yesNo (instance.producesMidi()) << juce::newLine
         << "Outputs: " << instance.getTotalNumOutputChannels() << juce::newLine;

    // JUCE's VST3 wrapper adds a hidden, non-automatable parameter for every MIDI controller
    // of every channel; those are counted, not listed.
    const auto& parameters = instance.getParameters();
    // The bypass parameter counts even when it cannot be automated. The loop below skips by the
    // same condition, and the two must stay in step or the printed count will not match the list.
    const auto listed =
        std::count_if (parameters.begin(), parameters.end(),
                       [&instance] (auto* parameter)
                       { return parameter->isAutomatable() || parameter == instance.getBypassParameter(); });

    text << "Parameters: " << (int) listed << " (and " << parameters.size() - (int) listed
         << " that cannot be automated, not listed)" << juce::newLine;

    for (auto* parameter : parameters)
    {
        if (! parameter->isAutomatable() && parameter != instance.getBypassParameter())
            continue;

        // Parameters that are not of this type have no ID to show, so the cast may give null and
        // the ID is printed empty.
        const auto* withId = dynamic_cast<const juce::HostedAudioProcessorParameter*> (parameter);
        const auto defaultValue = parameter->getDefaultValue();
        const auto value = parameter->getValue();

        // The index is the one in the full parameter list, so it can be used directly in a "param"
        // instruction; skipped parameters leave gaps in the numbering.
        text << parameter->getParameterIndex() << " \"" << parameter->getName (1024) << "\""
             << " id " << (withId != nullptr ? withId->getParameterID() : juce::String()) << " default " << defaultValue
             << " \"" << parameter->getText (defaultValue, 1024) << "\""
             << " value " << value << " \"" << parameter->getText (value, 1024) << "\""
             << (parameter == instance.getBypassParameter() ? " (bypass)" : "") << juce::newLine;
    }

    return text;
}

// Always writes two channels at 24 bits, and returns an empty text on success.
juce::String writeWav24 (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    if (audio.getNumChannels() < 1)
        return "There is no audio to write";

    if (sampleRate <= 0.0)
        return "The sample rate must be above 0";

    // The audio goes to a temporary file first, so a failed write leaves an existing target
    // untouched. The temporary is removed when this object is destroyed.
    juce::TemporaryFile temporary (file);

    {
        // The stream and writer live in their own scope: the file has to be finished and closed
        // before it can replace the target.
        auto stream = temporary.getFile().createOutputStream();

        if (stream == nullptr || stream->failedToOpen())
            return "Cannot write " + file.getFullPathName();

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, 2, 24, {}, 0));

        if (writer == nullptr)
            return "Cannot make a WAV writer for " + file.getFullPathName();

        // The writer takes over the stream only when it was created. Releasing before the null
        // test would leak the stream on failure; not releasing at all would delete it twice.
        stream.release(); // now owned by the writer

        // With one channel the second index is jmin (1, 0) = 0, so mono audio is written to both
        // sides. Channels beyond the second are left out.
        const float* channels[] = { audio.getReadPointer (0),
                                    audio.getReadPointer (juce::jmin (1, audio.getNumChannels() - 1)) };

        if (! writer->writeFromFloatArrays (channels, 2, audio.getNumSamples()) || ! writer->flush())
            return "Cannot write " + file.getFullPathName();
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return "Cannot replace " + file.getFullPathName();

    return {};
}
} // namespace quorvel::hosting
