/*
 * Renders observations instead of sound: processBlock fills both channels with level, then
 * overwrites single samples with what the play head and the MIDI events delivered. Some MIDI
 * messages also make it call back to the host from within the block. The order in which the
 * constructor adds the parameters is also the order in which the two state methods write and read
 * their values, behind a tag. The editor takes no part in this and only resizes itself once.
 */
#include "ClapTestProcessor.h"

namespace
{
// Once shown, it resizes itself to 500 x 250 from a JUCE timer: a sign that JUCE's message loop runs.
class ClapTestEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit ClapTestEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p)
    {
        setResizable (true, false);
        setResizeLimits (100, 50, 1000, 500);
        // The limits and both sizes the editor takes, 400 x 200 and 500 x 250, are all 2:1, so the
        // fixed ratio does not alter them.
        getConstrainer()->setFixedAspectRatio (2.0);
        setSize (400, 200);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::darkslategrey);
        g.setColour (juce::Colours::white);
        g.drawText ("ClapTestPlugin", getLocalBounds(), juce::Justification::centred);
    }

private:
    // Also called on hiding, hence the isVisible check; the flag keeps a later showing from
    // resizing the editor again.
    void visibilityChanged() override
    {
        if (isVisible() && ! resizedItself)
            startTimer (20);
    }

    void timerCallback() override
    {
        // A JUCE timer repeats until stopped, so this makes it a single shot.
        stopTimer();
        resizedItself = true;
        setSize (500, 250);
    }

    bool resizedItself = false;
};
} // namespace

ClapTestProcessor::ClapTestProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // addParameter hands ownership to the base class; the raw pointers stay valid as long as the
    // processor.
    addParameter (level = new juce::AudioParameterFloat (juce::ParameterID { "level", 1 }, "Level", 0.0f, 1.0f, 0.25f));
    addParameter (amount = new juce::AudioParameterFloat (juce::ParameterID { "amount", 1 }, "Amount",
                                                          juce::NormalisableRange<float> (0.0f, 100.0f), 50.0f,
                                                          juce::AudioParameterFloatAttributes().withLabel ("%")));
    addParameter (bypass = new juce::AudioParameterBool (juce::ParameterID { "bypass", 1 }, "Bypass", false));
    amount->addListener (this);
}

// Only amount has this listener, so the index is not needed. newValue is normalised: 1.0 stands
// for 100 %.
void ClapTestProcessor::parameterValueChanged (int, float newValue)
{
    if (newValue >= 1.0f)
        level->setValueNotifyingHost (0.0f);
}

void ClapTestProcessor::prepareToPlay (double, int)
{
    suspendProcessing (false);
}

bool ClapTestProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // processBlock writes to channels 0 and 1 without checking, so exactly two outputs are
    // accepted.
    return layouts.getMainInputChannels() == 0 && layouts.getMainOutputChannels() == 2;
}

void ClapTestProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    // Later writes win: an event on the last sample replaces the tempo there. Level is read before
    // the events are handled, so a note that changes it shows from the next block on.
    juce::FloatVectorOperations::fill (left, level->get(), numSamples);
    juce::FloatVectorOperations::fill (right, level->get(), numSamples);

    // An empty block has no last sample; numSamples - 1 would be -1.
    if (auto* head = getPlayHead(); head != nullptr && numSamples > 0)
    {
        if (const auto position = head->getPosition(); position.hasValue() && position->getBpm().hasValue())
        {
            left[numSamples - 1] = (float) *position->getBpm();
            right[numSamples - 1] = position->getIsPlaying() ? 1.0f : 0.0f;
        }
    }

    for (const auto metadata : midi)
    {
        const auto* data = metadata.data;
        const auto data1 = metadata.numBytes > 1 ? data[1] : 0;
        const auto data2 = metadata.numBytes > 2 ? data[2] : 0;

        // An event outside the block leaves no mark in the output but is still acted on below.
        if (metadata.samplePosition >= 0 && metadata.samplePosition < numSamples)
        {
            left[metadata.samplePosition] = (float) data[0];
            // A note-on of key 60 with velocity 100 gives 60100; data bytes stay below 128, so the
            // two can be told apart again.
            right[metadata.samplePosition] = (float) (data1 * 1000 + data2);
        }

        const auto message = metadata.getMessage();

        // isNoteOn is false for velocity 0, so such a message leaves Level alone.
        if (message.isNoteOn() && message.getNoteNumber() == 0)
        {
            level->beginChangeGesture();
            level->setValueNotifyingHost (message.getFloatVelocity());
            level->endChangeGesture();
        }
        else if (message.isController() && message.getControllerNumber() == 20 && message.getControllerValue() >= 64)
        {
            suspendProcessing (true);
        }
        else if (message.isController() && message.getControllerNumber() == 21)
        {
            updateHostDisplay (ChangeDetails().withParameterInfoChanged (true));
        }
        else if (message.isController() && message.getControllerNumber() == 22)
        {
            updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
        }
    }
}

juce::AudioProcessorEditor* ClapTestProcessor::createEditor()
{
    return new ClapTestEditor (*this);
}

void ClapTestProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::MemoryOutputStream stream (destData, false);
    stream.writeInt ((int) stateTag);

    for (auto* parameter : getParameters())
        stream.writeFloat (parameter->getValue());
}

void ClapTestProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto& parameters = getParameters();

    // With three parameters only 4 + 3 * 4 = 16 bytes are accepted. Both this and the tag are
    // checked before any parameter is set, so a refused state changes nothing.
    if (sizeInBytes != (int) sizeof (juce::uint32) + parameters.size() * (int) sizeof (float))
        return;

    juce::MemoryInputStream stream (data, (size_t) sizeInBytes, false);

    if ((juce::uint32) stream.readInt() != stateTag)
        return;

    for (auto* parameter : parameters)
        parameter->setValueNotifyingHost (stream.readFloat());
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ClapTestProcessor();
}
