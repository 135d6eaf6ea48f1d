#pragma once

#include "Vst3Host.h"

/** What the render host is asked to do, read from its command line and from render scripts.

    A script holds one instruction a line; "#" starts a comment:
        plugin PATH                     the VST3 bundle (or the library inside it)
        out PATH                        the 24-bit stereo WAV file to write
        rate HZ / block SAMPLES / samples COUNT
        layout mono|stereo              the main output layout
        param INDEX VALUE [POSITION]    a normalised parameter value, set before its block
        note NOTE VELOCITY POSITION [CHANNEL]
        info                            print the plug-in's name, vendor, version and parameters
        state PATH                      restore the processor state held in the file first
        save-state PATH                 write the processor state to the file at the end
*/
namespace quorvel::hosting
{
struct RenderRequest
{
    juce::File plugin;
    juce::File output;
    juce::File stateInput, stateOutput;
    double sampleRate = 44100.0;
    int blockSize = 256;
    int numSamples = 44100;
    bool monoOutput = false;
    bool printInfo = false;
    std::vector<Note> notes;
    std::vector<ParameterChange> parameterChanges;
};

/** Each returns an error text naming the bad instruction, or an empty text on success. */
juce::String applyInstruction (RenderRequest& request, const juce::String& line);
juce::String applyScript (RenderRequest& request, const juce::String& script);

/** Arguments after the program name: the plug-in path, then options that mirror the script
    instructions: --out PATH, --rate HZ, --block N, --samples N, --layout mono|stereo,
    --param INDEX=VALUE[@POSITION], --note NOTE:VELOCITY:POSITION[:CHANNEL], --state PATH,
    --save-state PATH, --script FILE, --info. */
juce::String applyCommandLine (RenderRequest& request, const juce::StringArray& arguments);

extern const char* const commandLineHelp;
} // namespace quorvel::hosting
