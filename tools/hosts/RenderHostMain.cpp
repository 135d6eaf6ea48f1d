// Loads a built VST3 file, plays notes into it offline and writes what it renders as a WAV file.
#include "RenderScript.h"

#include <iostream>

namespace
{
// Exit codes keep two kinds of failure apart: 2 means the arguments were unusable and comes with
// the help text, 1 means a step failed after that. The steps run in a fixed order: load, layout,
// state, info, render, save.
int run (const juce::StringArray& arguments)
{
    using namespace quorvel::hosting;

    RenderRequest request;

    if (auto error = applyCommandLine (request, arguments); error.isNotEmpty())
    {
        std::cerr << error << "\n" << commandLineHelp;
        return 2;
    }

    // A default-constructed File counts as not given. A run needs a plug-in and at least one job:
    // audio, a saved state or the info text.
    if (request.plugin == juce::File()
        || (request.output == juce::File() && request.stateOutput == juce::File() && ! request.printInfo))
    {
        std::cerr << commandLineHelp;
        return 2;
    }

    juce::String error;
    auto instance = loadVst3 (request.plugin, request.sampleRate, request.blockSize, error);

    if (instance == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }

    if (request.monoOutput && ! setMainOutputLayout (*instance, juce::AudioChannelSet::mono()))
    {
        std::cerr << "The plug-in refuses a mono output\n";
        return 1;
    }

    if (request.stateInput != juce::File())
    {
        juce::MemoryBlock processorState, hostedState;

        if (! request.stateInput.loadFileAsData (processorState))
        {
            std::cerr << "Cannot read the state " << request.stateInput.getFullPathName() << "\n";
            return 1;
        }

        // The state file holds only the processor's own bytes, so the instance's current state is
        // fetched first to serve as the container around them.
        instance->getStateInformation (hostedState);
        const auto restored = withProcessorState (hostedState, processorState);

        if (! restored.has_value())
        {
            std::cerr << "The plug-in's state cannot hold another\n";
            return 1;
        }

        instance->setStateInformation (restored->getData(), (int) restored->getSize());
    }

    // renderNotes skips an unknown index silently, so indices are checked here to turn a mistake
    // into an error. With 5 parameters, index 4 passes and 5 is refused.
    for (const auto& change : request.parameterChanges)
    {
        if (! juce::isPositiveAndBelow (change.index, instance->getParameters().size()))
        {
            std::cerr << "The plug-in has no parameter " << change.index << "\n";
            return 1;
        }
    }

    // Printed after the state is restored but before any parameter change is applied, so the
    // values shown are those of the restored state.
    if (request.printInfo)
        std::cout << describePlugin (*instance);

    if (request.output != juce::File())
    {
        const auto result =
            renderNotes (*instance, request.notes, request.parameterChanges, request.numSamples, request.blockSize);
        instance->releaseResources();

        if (auto writeError = writeWav24 (request.output, result.audio, request.sampleRate); writeError.isNotEmpty())
        {
            std::cerr << writeError << "\n";
            return 1;
        }

        std::cout << "Wrote " << result.audio.getNumSamples() << " samples to " << request.output.getFullPathName()
                  << "; MIDI events out: " << result.midiOut.getNumEvents() << "\n";
    }

    // Saving comes after rendering, so the file includes the parameter changes made on the way.
    // Without an output file renderNotes does not run, and the changes are not in the saved state.
    if (request.stateOutput != juce::File())
    {
        juce::MemoryBlock hostedState;
        instance->getStateInformation (hostedState);
        const auto processorState = getProcessorState (hostedState);

        if (! processorState.has_value() || ! request.stateOutput.replaceWithData (processorState->getData(),
                                                                                    processorState->getSize()))
        {
            std::cerr << "Cannot write the state to " << request.stateOutput.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // JUCE must be initialised before a plug-in is created and shut down after it is gone; the
    // instance is local to run, so it is destroyed first.
    const juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    return run (arguments);
}
