// What the processor tells the format layers: AAX plug-in ids and the bus layouts it takes; what it
// shares with its editor.
#include "QuorvelProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// Packs four characters into an integer, the first in the highest byte: j, c, a, a are 6A, 63, 61,
// 61 and give 0x6A636161. The array size of 5 includes the closing null, so a literal of another
// length does not compile. The unsigned casts keep a character above 127 from spreading its sign
// into the higher bytes and keep the shift by 24 out of signed overflow.
constexpr juce::int32 fourCharacters (const char (&code)[5])
{
    return (juce::int32) (((juce::uint32) (unsigned char) code[0] << 24)
                          | ((juce::uint32) (unsigned char) code[1] << 16)
                          | ((juce::uint32) (unsigned char) code[2] << 8) | (juce::uint32) (unsigned char) code[3]);
}
} // namespace

TEST (ProcessorFormat, AaxPluginIdsFollowTheOutputLayout)
{
    // In the expected ids, AudioSuite turns the second letter from c to y, and mono output turns
    // the last from a to b.
    struct Case
    {
        Set input;
        Set output;
        bool audioSuite;
        juce::int32 id;
    };

    const Case cases[] = {
        { Set::disabled(), Set::stereo(), false, fourCharacters ("jcaa") },
        { Set::disabled(), Set::mono(), false, fourCharacters ("jcab") },
        { Set::disabled(), Set::stereo(), true, fourCharacters ("jyaa") },
        { Set::disabled(), Set::mono(), true, fourCharacters ("jyab") },
        // The input layout is not looked at.
        { Set::stereo(), Set::stereo(), false, fourCharacters ("jcaa") },
        { Set::mono(), Set::mono(), true, fourCharacters ("jyab") },
        // Anything but mono counts as the stereo id.
        { Set::disabled(), Set::create5point1(), false, fourCharacters ("jcaa") },
    };

    const auto owner = std::make_unique<QuorvelProcessor>(); // its reverb is too large for the stack
    const auto& processor = *owner;

    for (const auto& c : cases)
        EXPECT_EQ (processor.getAAXPluginIDForMainBusConfig (c.input, c.output, c.audioSuite), c.id)
            << c.input.getDescription() << " -> " << c.output.getDescription() << (c.audioSuite ? ", AudioSuite" : "");

    // The table is built with the helper, so the helper itself is held against written-out
    // numbers.
    EXPECT_EQ (fourCharacters ("jcaa"), 0x6A636161);
    EXPECT_EQ (fourCharacters ("jyaa"), 0x6A796161);
}

TEST (ProcessorFormat, TakesOneOrTwoOutputChannelsAndNoInput)
{
    // A layout passes when its output is mono or stereo and its input is disabled. An enabled
    // input rules it out even with a stereo output.
    struct Case
    {
        Set input;
        Set output;
        bool supported;
    };

    const Case cases[] = {
        { Set::disabled(), Set::stereo(), true },
        { Set::disabled(), Set::mono(), true },
        { Set::disabled(), Set::disabled(), false },
        { Set::disabled(), Set::createLCR(), false },
        { Set::disabled(), Set::quadraphonic(), false },
        { Set::stereo(), Set::stereo(), false },
        { Set::mono(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
    };

    const auto owner = std::make_unique<QuorvelProcessor>(); // its reverb is too large for the stack
    const auto& processor = *owner;

    for (const auto& c : cases)
    {
        // The layout is a description that the processor is asked about and that is not applied,
        // so one processor can serve for all rows.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }

    // No input bus at all, as the processor is built.
    juce::AudioProcessor::BusesLayout withoutInput;
    withoutInput.outputBuses.add (Set::mono());
    EXPECT_TRUE (processor.isBusesLayoutSupported (withoutInput));
    EXPECT_EQ (processor.getBusCount (true), 0);
    // Asking about mono did not change the processor's own layout, which still has two output
    // channels.
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
}

TEST (ProcessorFormat, EachInstanceOwnsItsLookAndFeel)
{
    const auto first = std::make_unique<QuorvelProcessor>();
    const auto second = std::make_unique<QuorvelProcessor>();

    EXPECT_NE (&first->getLookAndFeel(), &second->getLookAndFeel());
    EXPECT_NE (&first->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel()) << "never the default";
    // The links menu test expects its icons in this same colour.
    EXPECT_EQ (first->getLookAndFeel().findColour (juce::PopupMenu::textColourId), juce::Colour (0xff202020));
}
