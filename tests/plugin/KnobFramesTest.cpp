// The kit's knob with the product's parameters: the Source switch and the Repetitions Amount
// knob show what plays, and the value editor reads the product's texts.
#include "GuiTestSupport.h"
#include "OrvaneKnobBubbles.h"
#include "QuorvelKnobFrames.h"
#include "QuorvelParameters.h"
#include "TestProcessor.h"

namespace parameters = quorvel::parameters;

namespace
{
// Ties a knob to a real parameter of the product. knobFor has to run before frameFor, since it
// sets the parameter and the frame rule that frameFor works with.
class KnobFramesTest : public guitest::GuiTest
{
protected:
    orvane::OrvaneKnob& knobFor (parameters::Index index, int frames, double maximum, double interval)
    {
        parameter = host.adopt (parameters::create (index, {}));
        // The strip holds its 20 by 20 frames one below the other, so 4 frames need an image 80
        // high.
        knob.setup (parameter, juce::Image (juce::Image::ARGB, 20, 20 * frames, true), frames, 0, 0);
        knob.setKnobRange (0.0, maximum, interval);
        knob.frameRule = quorvel::knobFrameRule (index);
        return knob;
    }

    int frameFor (float value)
    {
        parameter->setValueNotifyingHost (value);
        // The knob takes up a parameter change at its sync; without this call getFrameIndex could
        // still give the frame of the previous value.
        knob.syncFromParameter();
        return knob.getFrameIndex();
    }

    guitest::TestProcessor host;
    juce::RangedAudioParameter* parameter = nullptr;
    // Declared last, so it is destroyed before the host and the parameter the host adopted.
    orvane::OrvaneKnob knob;
};
} // namespace

TEST_F (KnobFramesTest, TheSourceSwitchShowsTheSourceThatPlays)
{
    knobFor (parameters::source, 4, 1.0, 0.25);
    const char* framesSources[] = { "Custom", "QV2", "909", "808" };

    // The values lie on the slider's steps and just above them, where the snapped position and the
    // source that plays can differ.
    for (const auto value : { 0.0f, 0.25f, 0.26f, 0.3f, 0.5f, 0.51f, 0.75f, 0.76f, 1.0f })
    {
        const auto frame = frameFor (value);
        // Stops the test before a bad frame is used as an index into the array.
        ASSERT_TRUE (frame >= 0 && frame < 4) << value;
        EXPECT_EQ (juce::String (framesSources[frame]), parameter->getText (value, 4)) << value;
    }

    EXPECT_EQ (frameFor (0.3f), 1) << "QV2 plays at 0.3, though the slider holds 0.25";
    EXPECT_EQ (knob.getValue(), 0.25);
}

TEST_F (KnobFramesTest, TheRepetitionsKnobShowsTheRepetitionsThatPlay)
{
    knobFor (parameters::repetitionsAmount, 7, 0.6, 0.1);

    for (int k = 0; k <= 6; ++k)
        EXPECT_EQ (frameFor ((float) (0.1 * k)), k) << k;

    // 0.36 snaps to 0.4 on the slider but holds only three whole steps of 0.1, so the frame has to
    // follow the parameter's value and not the slider's.
    EXPECT_EQ (frameFor (0.36f), 3) << "three repetitions play, though the slider holds 0.4";
    EXPECT_EQ (knob.getValue(), 0.4);
    EXPECT_EQ (parameter->getText (0.36f, 4), "4") << "three repetitions and the main clap";

    // The user's own steps agree with what their listener makes play.
    knob.setValue (0.1 * 5, juce::dontSendNotification);
    EXPECT_EQ (knob.getFrameIndex(), 5);
}

TEST_F (KnobFramesTest, OtherKnobsKeepTheEvenSplit)
{
    // A null rule leaves the choice of frame to the knob itself.
    for (const auto index : { parameters::toneFreq, parameters::decay, parameters::gain, parameters::reverb })
        EXPECT_EQ (quorvel::knobFrameRule (index), nullptr) << parameters::names[index];
}

TEST_F (KnobFramesTest, ReturnInTheValueEditorSetsDecayFromItsText)
{
    parameter = host.adopt (parameters::create (parameters::decay, {}));
    knob.setup (parameter, {}, 129, 0, 0);
    guitest::GestureRecorder gestures (*parameter);
    knob.openEditBubble();
    auto& editor = knob.getEditBubble()->editor;
    EXPECT_EQ (editor.getText(), parameter->getText (parameter->getValue(), 12));

    editor.setText ("1.5sec", false);
    editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The new value need not be there when keyPressed returns, so messages are pumped for up to
    // two seconds.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return parameter->getValue() == 0.75f; }, 2000));

    EXPECT_EQ (gestures.events, juce::StringArray ("value 0.75")) << "set for the host without a gesture";
    EXPECT_EQ (editor.getText(), "1.50sec");
    // All seven characters of the rewritten text are selected, so typing replaces them.
    EXPECT_EQ (editor.getHighlightedRegion(), juce::Range<int> (0, 7));
    EXPECT_TRUE (knob.getEditBubble()->isVisible());

    knob.syncFromParameter();
    EXPECT_NEAR (knob.getValue(), 0.75, 1e-6) << "the knob follows at its next sync";
}
