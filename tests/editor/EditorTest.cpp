// The editor: its size from the stored scale, the window's transform, the delayed save and the
// grip's reset.
#include "EditorTestSupport.h"

using namespace quorvel::testing;

namespace
{
// Reads the horizontal factor alone. For a uniform scale without rotation or shear, that one entry
// is the whole scale.
float scaleOf (const juce::Component& component)
{
    return component.getTransform().mat00;
}
} // namespace

TEST_F (EditorTest, OpensAtTheStoredScale)
{
    // Set before the editor is made, so the opening has to pick the scale up: 620 * 1.25 = 775
    // wide and 485 * 1.25 = 606.25 high.
    processor->windowSize = 1.25;
    auto& editor = openEditor();

    EXPECT_EQ (editor.getWidth(), 775);
    EXPECT_EQ (editor.getHeight(), 606); // 606.25 truncated
    // The window keeps its unscaled 620 x 485 bounds at every scale; its transform alone makes it
    // fill the editor.
    EXPECT_EQ (window().getBounds(), juce::Rectangle<int> (0, 0, 620, 485));
    EXPECT_TRUE (window().getTransform() == juce::AffineTransform::scale (1.25f));
    EXPECT_EQ (processor->windowSize, 1.25);
    EXPECT_TRUE (editor.isResizable());
    EXPECT_TRUE (editor.isOpaque());
    EXPECT_NE (editor.getResizeGrip(), nullptr);
    // Addresses are compared: the editor must use the processor's own look-and-feel object, not an
    // equal one.
    EXPECT_EQ (&editor.getLookAndFeel(), &processor->getLookAndFeel());

    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The limits are half and twice 620 x 485, rounded down: 485 / 2 = 242.5 gives 242.
    EXPECT_EQ (constrainer->getMinimumWidth(), 310);
    EXPECT_EQ (constrainer->getMinimumHeight(), 242);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1240);
    EXPECT_EQ (constrainer->getMaximumHeight(), 970);
    EXPECT_EQ (constrainer->getFixedAspectRatio(), 620.0 / 485.0);
}

// The height plays no part: 1000 x 300 gives the same 1000 / 620 as 1000 x 782. The scale is held
// between 0.5 and 2, so a width of 200 (about 0.32) counts as 0.5 and 3000 (about 4.84) as 2.
TEST_F (EditorTest, TheHostsWidthAloneGivesTheScale)
{
    auto& editor = openEditor();

    struct Case
    {
        int width, height;
        double scale;
    };

    for (const auto& c : { Case { 1000, 782, 1000.0 / 620.0 }, Case { 310, 242, 0.5 }, Case { 1240, 970, 2.0 },
                           Case { 1000, 300, 1000.0 / 620.0 }, Case { 200, 100, 0.5 }, Case { 3000, 2000, 2.0 } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor.setSize (c.width, c.height);
        EXPECT_EQ (processor->windowSize, c.scale);
        // The processor keeps a double and the transform a float, so the expected scale is
        // narrowed before the exact comparison.
        EXPECT_EQ (scaleOf (window()), (float) c.scale);
        EXPECT_EQ (window().getPosition(), juce::Point<int> (0, 0));
        EXPECT_EQ (window().getWidth(), 620);
    }
}

TEST_F (EditorTest, EveryRequestIsAnsweredWithTheLargestExactSizeInsideIt)
{
    auto& editor = openEditor();
    auto& constrainer = *editor.getConstrainer();

    // For 930 x 388 the height decides: 497 * 485 / 620 = 388.78 rounds down to 388 and fits,
    // while 498 gives 389 and does not, so the answer is 497 x 388.
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };

    // Exact sizes stay; larger, smaller and off-aspect requests get the largest size that fits;
    // below the minimum the minimum, above the maximum the maximum.
    for (const auto& c : { Case { 620, 485, 620, 485 },     Case { 310, 242, 310, 242 },
                           Case { 775, 606, 775, 606 },     Case { 1240, 970, 1240, 970 },
                           Case { 620, 486, 620, 485 },     Case { 310, 243, 310, 242 },
                           Case { 930, 388, 497, 388 },     Case { 1000, 700, 896, 700 },
                           Case { 2000, 100, 310, 242 },    Case { 400, 2000, 400, 312 },
                           Case { 0, 0, 310, 242 },         Case { -5, 300, 310, 242 },
                           Case { 20000, 15645, 1240, 970 }, Case { 100, std::numeric_limits<int>::max(), 310, 242 },
                           Case { std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 1240, 970 } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        juce::Rectangle<int> bounds (10, 20, c.width, c.height);
        // The four flags are top, left, bottom and right: only the bottom and right edges are
        // stretched, as by the corner grip, so the position (10, 20) has to stay. The empty
        // rectangle gives no outer limits.
        constrainer.checkBounds (bounds, editor.getBounds(), {}, false, false, true, true);
        EXPECT_EQ (bounds, juce::Rectangle<int> (10, 20, c.expectedWidth, c.expectedHeight));

        // At the aspect: the height is the width's share of 485 / 620, rounded down.
        EXPECT_EQ (bounds.getHeight(), bounds.getWidth() * 485 / 620);

        // The largest: one pixel wider would no longer fit, unless the request is below the minimum.
        if (c.width >= 310 && c.height >= 242 && bounds.getWidth() < 1240)
            EXPECT_TRUE (bounds.getWidth() == c.width || (bounds.getWidth() + 1) * 485 / 620 > c.height);
    }
}

TEST_F (EditorTest, TheCornerGripTakesOnlyExactSizesAndStopsAtTheLimits)
{
    auto& editor = openEditor();
    auto& grip = *editor.getResizeGrip();

    struct Case
    {
        float dx, dy;
        int expectedWidth, expectedHeight;
    };

    // The offsets are added to 620 x 485. A drag of 400 to the right asks for 1020 x 485; a width
    // of 621 still gives a height of 485 (485.78 rounded down) and 622 would need 486, so the
    // editor becomes 621 x 485.
    for (const auto& c : { Case { -2000.0f, -2000.0f, 310, 242 }, Case { 2000.0f, 2000.0f, 1240, 970 },
                           Case { 155.0f, 121.0f, 775, 606 }, Case { -310.0f, -100.0f, 310, 242 },
                           Case { 400.0f, 0.0f, 621, 485 }, Case { 0.0f, 120.0f, 620, 485 } })
    {
        SCOPED_TRACE (juce::String (c.dx) + ", " + juce::String (c.dy));
        // Each case starts from full size again; otherwise its offsets would add to the size the
        // last case left.
        editor.setSize (620, 485);
        guitest::SyntheticMouse mouse (grip);
        mouse.down ({ 9.0f, 9.0f });
        // The drag goes in two steps, and the expected size matches the whole offset from the
        // press. A grip that added up the steps would overshoot, for example past 775 x 606.
        mouse.drag ({ 9.0f + c.dx / 2, 9.0f + c.dy / 2 });
        mouse.drag ({ 9.0f + c.dx, 9.0f + c.dy });
        mouse.up ({ 9.0f + c.dx, 9.0f + c.dy });

        EXPECT_EQ (editor.getWidth(), c.expectedWidth);
        EXPECT_EQ (editor.getHeight(), c.expectedHeight);
        EXPECT_EQ (processor->windowSize, c.expectedWidth / 620.0);
    }
}

TEST_F (EditorTest, AnUntouchedOpenSavesOnceAfterTheDelay)
{
    // Leaves the settings file empty, so whatever it holds later was written by this editor's
    // save.
    forgetSavedSettings();
    processor->windowSize = 0.75;
    auto& editor = openEditor();

    ASSERT_TRUE (editor.isTimerRunning());
    EXPECT_EQ (editor.getTimerInterval(), 1500);
    // Still inside the 1500 ms delay, so nothing may have been written yet.
    guitest::pumpMessages (1000);
    EXPECT_TRUE (savedSettings().isEmpty());

    ASSERT_TRUE (guitest::pumpUntil ([this] { return savedSettings().isNotEmpty(); }));
    EXPECT_FALSE (editor.isTimerRunning());
    EXPECT_TRUE (savedSettings().contains ("WindowSize=\"0.75\"")) << savedSettings();

    forgetSavedSettings();
    // Longer than a full delay: a timer that kept running would have saved a second time by now.
    guitest::pumpMessages (1700);
    EXPECT_TRUE (savedSettings().isEmpty());
}

TEST_F (EditorTest, ResizingDuringAPendingSaveKeepsItsTime)
{
    forgetSavedSettings();
    auto& editor = openEditor();
    guitest::pumpMessages (200);
    // 930 is 1.5 * 620, and 485 * 1.5 = 727.5 rounds down to 727.
    editor.setSize (930, 727);

    // The running save is not restarted: it still comes 1500 ms after the open.
    EXPECT_EQ (editor.getTimerInterval(), 1500);
    ASSERT_TRUE (guitest::pumpUntil ([this] { return savedSettings().isNotEmpty(); }));
    // The save writes the scale as it is when the timer fires, not as it was when the editor
    // opened.
    EXPECT_TRUE (savedSettings().contains ("WindowSize=\"1.5\"")) << savedSettings();
}

TEST_F (EditorTest, ClosingSoonAfterAResizeSavesNothing)
{
    forgetSavedSettings();
    auto& editor = openEditor();
    editor.setSize (930, 727);
    guitest::pumpMessages (300);
    closeEditor();

    // Together with the 300 ms before closing this goes well past the 1500 ms delay, so a save
    // that survived the editor would show.
    guitest::pumpMessages (1800);
    EXPECT_TRUE (savedSettings().isEmpty());
    EXPECT_EQ (processor->windowSize, 1.5); // the scale stays in the processor
}

TEST_F (EditorTest, ADoubleClickOnTheGripResetsToFullSizeAndSavesOnce)
{
    forgetSavedSettings();
    processor->windowSize = 1.25;
    auto& editor = openEditor();
    auto& grip = *editor.getResizeGrip();
    guitest::SyntheticMouse mouse (grip);

    // The editor hears the grip's presses as its mouse listener.
    editor.mouseDown (mouse.event ({ 2.0f, 2.0f }, juce::ModifierKeys::leftButtonModifier, 1));
    EXPECT_EQ (editor.getTimerInterval(), 1500);
    // A double click that comes from the window instead of the grip must leave the pending save's
    // interval alone.
    editor.mouseDown (guitest::SyntheticMouse (window()).event ({ 100.0f, 100.0f }, {}, 2));
    EXPECT_EQ (editor.getTimerInterval(), 1500);

    editor.mouseDown (mouse.event ({ 2.0f, 2.0f }, juce::ModifierKeys::leftButtonModifier, 2));
    // The double click only shortens the timer; the reset itself is checked after that timer has
    // fired and stopped.
    EXPECT_EQ (editor.getTimerInterval(), 100);

    ASSERT_TRUE (guitest::pumpUntil ([&] { return ! editor.isTimerRunning(); }));
    EXPECT_EQ (editor.getWidth(), 620);
    EXPECT_EQ (editor.getHeight(), 485);
    EXPECT_EQ (processor->windowSize, 1.0);
    EXPECT_EQ (scaleOf (window()), 1.0f);
    EXPECT_TRUE (savedSettings().contains ("WindowSize=\"1.0\"")) << savedSettings();

    forgetSavedSettings();
    guitest::pumpMessages (1700);
    EXPECT_TRUE (savedSettings().isEmpty());
}

TEST_F (EditorTest, PaintsItsBackgroundWhereTheWindowLeavesRoom)
{
    auto& editor = openEditor();
    // The image is 80 pixels wider than the window's 620, so x = 650 lies where only the editor
    // paints.
    juce::Image image (juce::Image::ARGB, 700, 485, true);
    {
        juce::Graphics g (image);
        editor.paint (g);
    }

    EXPECT_EQ (guitest::hex (image.getPixelAt (650, 100)), guitest::hex (juce::Colour (0xff2c2c2d)));
}

TEST_F (EditorTest, TheProcessorMakesTheEditor)
{
    EXPECT_TRUE (processor->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> made (processor->createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<QuorvelEditor*> (made.get()), nullptr);
    EXPECT_EQ (processor->getActiveEditor(), made.get());
    // The processor must drop its pointer before the editor is deleted; the framework's editor
    // destructor asserts that it is no longer the active one.
    processor->editorBeingDeleted (made.get());
    made.reset();
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}
