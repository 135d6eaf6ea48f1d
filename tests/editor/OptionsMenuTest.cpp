// The Options menu: its rows and submenus, what each item does and which settings file it writes,
// the export and folder choosers.
#include "EditorTestSupport.h"
#include "ProductLinks.h"

using namespace quorvel::testing;

namespace
{
// Opens an editor without a pending save, and rebuilds the menu for each look at it, since rows,
// ticks and actions are fixed when the menu is built.
class OptionsMenuTest : public EditorTest
{
protected:
    void SetUp() override
    {
        openEditor();
        currentEditor->stopTimer(); // no settings save of its own while a test runs
    }

    /** The menu as built now, one line per item; items carry no result ids. */
    juce::String describeOptions()
    {
        // Built anew, because a menu from an earlier call would still show the state of that time.
        window().buildOptionsMenu();
        return guitest::describeMenu (window().optionsMenu).replace (" [-1]", "");
    }

    // Finds an item by its path, with " > " between the levels. The reference points into the
    // window's menu and holds only until the next build, which any further call of item(),
    // choose(), isTicked() or describeOptions() brings about.
    const juce::PopupMenu::Item& item (const juce::String& path)
    {
        window().buildOptionsMenu();
        const auto* found = guitest::findMenuItem (window().optionsMenu, path);

        if (found == nullptr)
        {
            ADD_FAILURE() << "no item " << path;
            // An empty item that outlives the call, so the reference stays valid after a failure.
            // It has no action, so choose() stops at its own assertion.
            static const juce::PopupMenu::Item none;
            return none;
        }

        return *found;
    }

    /** Builds the menu afresh and runs the item's action as the menu does once it has closed. */
    void choose (const juce::String& path)
    {
        // The action is copied, since running it may rebuild the menu that holds the original.
        const auto action = item (path).action;
        ASSERT_TRUE (action != nullptr) << path;
        action();
    }

    // Each call builds the menu again, so the tick is always that of the present state.
    bool isTicked (const juce::String& path) { return item (path).isTicked; }

    // Two files are told apart: this one holds the maker-wide flags, such as notifications, mouse
    // buttons and accelerated drawing; the product's file holds the play settings, window size and
    // appearance.
    juce::File makerFile() const { return processor->settings.getGlobalSettingsFile(); }
    juce::File productFile() const { return processor->settings.getProductSettingsFile(); }

    // Records the commands that would open a folder or web page, each as a list of its arguments.
    guitest::RecordingOpener opener;
};

// The texts of the menu's own rows, with "---" for a separator.
juce::StringArray topLevelTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    // The walk also goes down into submenus; depth 0 keeps only the rows of the menu itself.
    for (const auto& entry : guitest::walkMenu (menu))
        if (entry.depth == 0)
            texts.add (entry.item->isSeparator ? "---" : entry.item->text);

    return texts;
}
} // namespace

//==============================================================================
TEST_F (OptionsMenuTest, RowsAndSubmenusAsBuiltFromTheDefaults)
{
    // Writes the 13 rows from -30% to +30% that Brightness and Contrast have in common, with " *"
    // after the ticked one.
    const auto steps = [] (const juce::String& indent, const juce::String& ticked)
    {
        juce::StringArray lines;

        for (const auto* step :
             { "-30%", "-25%", "-20%", "-15%", "-10%", "-5%", "0%", "+5%", "+10%", "+15%", "+20%", "+25%", "+30%" })
            lines.add (indent + step + (ticked == step ? " *" : ""));

        return lines.joinIntoString ("\n");
    };

    // In this form " >" marks a submenu, " *" a tick, and each level is indented by two spaces.
    // The first Velocity row names the present state: it reads "Disabled" here and "Enabled" once
    // velocity is on, so its path changes with the setting.
    EXPECT_EQ (describeOptions(), "Settings >\n"
                                  "  Use as Global Settings\n"
                                  "  ---\n"
                                  "  Velocity >\n"
                                  "    Disabled\n"
                                  "    ---\n"
                                  "    Soft (disabled)\n"
                                  "    Linear * (disabled)\n"
                                  "    Hard (disabled)\n"
                                  "  Tuned\n"
                                  "  One Shot *\n"
                                  "  Soft Clip\n"
                                  "  Round Robin *\n"
                                  "---\n"
                                  "Custom Samples >\n"
                                  "  Unload Custom Sample\n"
                                  "  ---\n"
                                  "  Open Custom Sample Folder\n"
                                  "  Set Custom Sample Folder\n"
                                  "---\n"
                                  "Expor WAV File\n"
                                  "---\n"
                                  "Clipboard Actions >\n"
                                  "  Copy to Clipboard\n"
                                  "  Paste from Clipboard\n"
                                  "---\n"
                                  "Notifications *\n"
                                  "Swap Mouse Buttons\n"
                                  "---\n"
                                  "OpenGL Rendering\n"
                                  "Skin & Appearance >\n"
                                  "  Brightness >\n"
                                      + steps ("    ", "0%")
                                      + "\n"
                                        "  Contrast >\n"
                                      + steps ("    ", "0%")
                                      + "\n"
                                        "  ---\n"
                                        "  Reset\n"
                                        "Window Size >\n"
                                        "  Small\n"
                                        "  Standard *\n"
                                        "  Big\n"
                                        "---\n"
                                        "Visit Website\n"
                                        "About");

    // Eleven items and six separators; the rows inside submenus are not counted.
    EXPECT_EQ (topLevelTexts (window().optionsMenu).size(), 17);
}

TEST_F (OptionsMenuTest, TextsOfTheirOwnHaveTheirLengths)
{
    // Lengths count every character, spaces included: "Paste from Clipboard" is 5 + 1 + 4 + 1 + 9
    // = 20.
    const std::pair<const char*, int> texts[] = {
        { "Clipboard Actions", 17 },
        { "Clipboard Actions > Copy to Clipboard", 17 },
        { "Clipboard Actions > Paste from Clipboard", 20 },
        { "Notifications", 13 },
        { "Swap Mouse Buttons", 18 },
        { "OpenGL Rendering", 16 },
        { "Skin & Appearance", 17 },
        { "Skin & Appearance > Brightness", 10 },
        { "Skin & Appearance > Contrast", 8 },
        { "Window Size", 11 },
        { "Window Size > Small", 5 },
        { "Window Size > Standard", 8 },
        { "Window Size > Big", 3 },
        { "Visit Website", 13 },
        { "About", 5 },
    };

    for (const auto& [path, length] : texts)
        EXPECT_EQ (item (path).text.length(), length) << path;
}

TEST_F (OptionsMenuTest, SettingsIconIsTheGearsInTheLabelColour)
{
    // The reference can be kept through this test because nothing below builds the menu again.
    const auto& settings = item ("Settings");
    ASSERT_NE (settings.image, nullptr);

    const auto image = guitest::renderDrawing (40, 32,
                                               [&] (juce::Graphics& g) {
                                                   settings.image->drawWithin (g, { 0, 0, 40, 32 }, {}, 1.0f);
                                               });
    // Only fully opaque pixels in the label colour count, so the softened edges of the drawing are
    // left out. More than 150 of the 40 * 32 = 1280 pixels must remain.
    const auto ink =
        guitest::countPixels (image, [] (juce::Colour c)
                              { return c.getAlpha() == 255 && guitest::coloursMatch (c, juce::Colour (0xff202020)); });
    EXPECT_GT (ink, 150);
}

TEST_F (OptionsMenuTest, TicksFollowTheStateAtEachOpening)
{
    // Every setting here is the opposite of its default, and the curve is neither the default nor
    // the first row, so a tick left from the defaults would show.
    processor->setVelocityEnabled (true);
    // The curve numbers do not follow the row order: 0 is Linear, 1 is Hard and 2 is Soft.
    processor->setVelocityCurve (1);
    processor->setTuned (true);
    processor->setOneShot (false);
    processor->setLimiter (true);
    processor->setRoundRobin (false);
    processor->setUseGlobalSettings (true);

    EXPECT_TRUE (isTicked ("Settings > Use as Global Settings"));
    EXPECT_TRUE (isTicked ("Settings > Velocity > Enabled"));
    EXPECT_TRUE (item ("Settings > Velocity > Soft").isEnabled);
    EXPECT_FALSE (isTicked ("Settings > Velocity > Soft"));
    EXPECT_FALSE (isTicked ("Settings > Velocity > Linear"));
    EXPECT_TRUE (isTicked ("Settings > Velocity > Hard"));
    EXPECT_TRUE (isTicked ("Settings > Tuned"));
    EXPECT_FALSE (isTicked ("Settings > One Shot"));
    EXPECT_TRUE (isTicked ("Settings > Soft Clip"));
    EXPECT_FALSE (isTicked ("Settings > Round Robin"));

    // Velocity off: the curves are greyed out and the curve stays ticked.
    processor->setVelocityEnabled (false);
    // The row is found under its other name now, and it carries no tick while velocity is off.
    EXPECT_FALSE (isTicked ("Settings > Velocity > Disabled"));

    for (const auto* curve : { "Soft", "Linear", "Hard" })
        EXPECT_FALSE (item (juce::String ("Settings > Velocity > ") + curve).isEnabled) << curve;

    EXPECT_TRUE (isTicked ("Settings > Velocity > Hard"));
}

TEST_F (OptionsMenuTest, AppearanceTicksOnlyAnExactStep)
{
    // Both values are set on the processor directly; the ticks follow those values, whether or not
    // the skin has been rendered with them.
    processor->brightness = 0.15f;
    processor->contrast = -0.3f;
    EXPECT_TRUE (isTicked ("Skin & Appearance > Brightness > +15%"));
    EXPECT_TRUE (isTicked ("Skin & Appearance > Contrast > -30%"));
    EXPECT_FALSE (isTicked ("Skin & Appearance > Brightness > 0%"));

    // 12% lies between the 10% and 15% steps. It is not rounded to the nearer one, so no row may
    // be ticked.
    processor->brightness = 0.12f;
    window().buildOptionsMenu();

    for (const auto& entry : guitest::walkMenu (window().optionsMenu))
    {
        if (entry.path.startsWith ("Skin & Appearance > Brightness > "))
        {
            EXPECT_FALSE (entry.item->isTicked) << entry.path;
        }
    }
}

TEST_F (OptionsMenuTest, WindowSizeTicksByRange)
{
    // From 0.5 to just below 0.99 is Small, 0.99 to 1.01 inclusive is Standard, and above 1.01 up
    // to 2.0 is Big. Scales outside 0.5 to 2.0 tick nothing.
    struct Case
    {
        double scale;
        const char* ticked; // nullptr: none
    };

    const Case cases[] = {
        { 0.5, "Small" },     { 0.75, "Small" }, { 0.989, "Small" }, { 0.99, "Standard" }, { 1.0, "Standard" },
        { 1.01, "Standard" }, { 1.011, "Big" },  { 2.0, "Big" },     { 0.49, nullptr },    { 2.01, nullptr },
    };

    for (const auto& c : cases)
    {
        // Only the stored scale changes and the editor keeps its size, so the tick has to come
        // from the stored value.
        processor->windowSize = c.scale;

        for (const auto* size : { "Small", "Standard", "Big" })
            EXPECT_EQ (isTicked (juce::String ("Window Size > ") + size),
                       c.ticked != nullptr && juce::String (c.ticked) == size)
                << c.scale << " " << size;
    }
}

TEST_F (OptionsMenuTest, SizeItemsResizeTheEditor)
{
    // Heights are rounded down: 485 * 0.75 = 363.75 gives 363 and 485 * 1.25 = 606.25 gives 606.
    // Standard comes last, because the editor opens at that size and the item would otherwise have
    // nothing to change.
    const std::tuple<const char*, int, int, double, const char*> sizes[] = {
        { "Small", 465, 363, 0.75, "0.75" },
        { "Big", 775, 606, 1.25, "1.25" },
        { "Standard", 620, 485, 1.0, "1.0" },
    };

    for (const auto& [size, width, height, scale, stored] : sizes)
    {
        // Emptied before each choice, so a size found in the file was written by this choice and
        // not by the one before.
        forgetSavedSettings();
        choose (juce::String ("Window Size > ") + size);

        EXPECT_EQ (currentEditor->getWidth(), width) << size;
        EXPECT_EQ (currentEditor->getHeight(), height) << size;
        EXPECT_DOUBLE_EQ (processor->windowSize, scale) << size;
        // No messages are pumped in between: the item saves at once and does not wait for the
        // editor's delayed save.
        EXPECT_TRUE (savedSettings().contains ("WindowSize=\"" + juce::String (stored) + "\"")) << savedSettings();
    }
}

//==============================================================================
TEST_F (OptionsMenuTest, EachActionWritesOnlyItsOwnFile)
{
    // Reports a context as available, so that both choices of the drawing item get as far as
    // saving, even without a display.
    window().isOpenGLAvailable = []
    {
        return true;
    };

    enum Writes
    {
        none,
        product,
        maker
    };

    // The order matters. "Velocity > Disabled" turns velocity on, which enables the curves and
    // renames the row to "Enabled", the path used after them. The switches listed twice go on and
    // then off again, and the clipboard is filled by the copy before the paste reads it.
    const std::pair<const char*, Writes> items[] = {
        { "Settings > Use as Global Settings", product },
        { "Settings > Velocity > Disabled", product },
        { "Settings > Velocity > Hard", product },
        { "Settings > Velocity > Soft", product },
        { "Settings > Velocity > Linear", product },
        { "Settings > Velocity > Enabled", product },
        { "Settings > Tuned", product },
        { "Settings > One Shot", product },
        { "Settings > Soft Clip", product },
        { "Settings > Round Robin", product },
        { "Settings > Use as Global Settings", product },
        { "Custom Samples > Unload Custom Sample", none },
        { "Custom Samples > Open Custom Sample Folder", none },
        { "Custom Samples > Set Custom Sample Folder", none },
        { "Expor WAV File", none },
        { "Clipboard Actions > Copy to Clipboard", none },
        { "Clipboard Actions > Paste from Clipboard", none },
        { "Notifications", maker },
        { "Swap Mouse Buttons", maker },
        { "OpenGL Rendering", maker },
        { "OpenGL Rendering", maker },
        { "Window Size > Big", product },
        { "Window Size > Standard", product },
        { "Visit Website", none },
        { "About", none },
    };

    for (const auto& [path, writes] : items)
    {
        SCOPED_TRACE (path);

        // The menu is built first: building reads the maker-wide file and writes nothing.
        window().buildOptionsMenu();
        // Both files are emptied just before the choice, so any bytes found afterwards come from
        // this one item. choose() builds the menu once more, which is harmless because building
        // writes nothing.
        productFile().replaceWithText ({});
        makerFile().replaceWithText ({});

        choose (path);

        // Checked in both directions: the item has to write its own file and must leave the other
        // one empty. Items that only open a chooser write nothing, since no answer is given.
        EXPECT_EQ (productFile().getSize() > 0, writes == product);
        EXPECT_EQ (makerFile().getSize() > 0, writes == maker);
    }

    // Checks by itself what the loop relies on: with both files emptied, a build leaves them
    // empty.
    productFile().replaceWithText ({});
    makerFile().replaceWithText ({});
    window().buildOptionsMenu();
    EXPECT_EQ (productFile().getSize() + makerFile().getSize(), 0) << "building writes nothing";
}

TEST_F (OptionsMenuTest, PlaySettingItemsFlipTheirSetting)
{
    // The defaults are tuned off, one shot on, round robin on and soft clip off, so each choice
    // below has to give the opposite.
    choose ("Settings > Tuned");
    EXPECT_TRUE (processor->isTuned());
    EXPECT_TRUE (savedSettings().contains ("Tuned=\"1\""));

    choose ("Settings > One Shot");
    EXPECT_FALSE (processor->isOneShot());

    choose ("Settings > Round Robin");
    EXPECT_FALSE (processor->isRoundRobin());

    choose ("Settings > Soft Clip");
    EXPECT_TRUE (processor->isLimiterOn());
    // The file was just written by the earlier choices, so the missing entry is not due to an
    // empty file.
    EXPECT_FALSE (savedSettings().contains ("Limiter")) << "soft clip lives only in the state";

    // The row's text is the present state, so choosing "Disabled" turns velocity on.
    choose ("Settings > Velocity > Disabled");
    EXPECT_TRUE (processor->isVelocityEnabled());

    // Starts with Soft and ends with Linear, the default, so every choice changes the curve and
    // none passes by already being set.
    for (const auto& [curve, value] : { std::pair ("Soft", 2), std::pair ("Hard", 1), std::pair ("Linear", 0) })
    {
        choose (juce::String ("Settings > Velocity > ") + curve);
        EXPECT_EQ (processor->getVelocityCurve(), value) << curve;
        EXPECT_TRUE (savedSettings().contains ("Dynamic=\"" + juce::String (value) + "\"")) << curve;
    }
}

TEST_F (OptionsMenuTest, UseAsGlobalSettingsStoresTheCurrentPlaySettings)
{
    // Both values differ from their defaults, so the stored settings can be told from the ones a
    // new processor starts with.
    processor->setTuned (true);
    processor->setOneShot (false);

    choose ("Settings > Use as Global Settings");
    EXPECT_TRUE (processor->isUsingGlobalSettings());
    // Switching to the global settings stores the current values; it must not load older stored
    // ones over them.
    EXPECT_TRUE (processor->isTuned());
    EXPECT_FALSE (processor->isOneShot());

    for (const auto* stored : { "UseGlobalSettings=\"1\"", "Tuned=\"1\"", "OneShot=\"0\"" })
        EXPECT_TRUE (savedSettings().contains (stored)) << stored;

    // Another instance that uses them starts with them.
    auto other = makePreparedProcessor();
    EXPECT_TRUE (other->isTuned());
    EXPECT_FALSE (other->isOneShot());

    choose ("Settings > Use as Global Settings");
    EXPECT_FALSE (processor->isUsingGlobalSettings());
    EXPECT_TRUE (savedSettings().contains ("UseGlobalSettings=\"0\""));
}

//==============================================================================
TEST_F (OptionsMenuTest, NotificationsWriteTheOppositeOfTheTickShown)
{
    ASSERT_TRUE (isTicked ("Notifications"));
    // Copied from the menu that isTicked() has just built. Calling item() here would be pointless
    // after the flag changes, as it would build the menu from the new value.
    const auto shownOn = guitest::findMenuItem (window().optionsMenu, "Notifications")->action;

    // Another instance switches them off after the menu was built: the item still writes off.
    SettingsStore().setMakerFlag (SettingsKeys::notifications, false);
    shownOn();
    EXPECT_FALSE (SettingsStore().loadMakerSettings().notifications);

    EXPECT_FALSE (isTicked ("Notifications"));
    const auto shownOff = guitest::findMenuItem (window().optionsMenu, "Notifications")->action;
    // The flag is already on when this action runs. An item that flipped the stored value would
    // turn it off; this one writes "on", the opposite of the missing tick the user saw.
    SettingsStore().setMakerFlag (SettingsKeys::notifications, true);
    shownOff();
    EXPECT_TRUE (SettingsStore().loadMakerSettings().notifications);
}

TEST_F (OptionsMenuTest, AcceleratedDrawingFollowsTheFileOnlyWhenChosen)
{
    window().isOpenGLAvailable = []
    {
        return true;
    };
    auto& context = window().openGLContext;
    auto* topLevel = window().getTopLevelComponent();
    // Nothing is attached at the start, so any later target comes from a choice made in this test.
    ASSERT_EQ (context.getTargetComponent(), nullptr);

    // Another instance switches it on: the next opening ticks it, the context stays as it is.
    SettingsStore().setMakerFlag (SettingsKeys::accelerateGui, true);
    EXPECT_TRUE (isTicked ("OpenGL Rendering"));
    // Building the menu also brings the processor's copy up to date with the file, while the
    // drawing context is left alone.
    EXPECT_TRUE (processor->accelerateGui);
    EXPECT_EQ (context.getTargetComponent(), nullptr);

    // The item shows a tick, so the first choice switches drawing off although nothing was ever
    // attached.
    choose ("OpenGL Rendering");
    EXPECT_FALSE (processor->accelerateGui);
    EXPECT_FALSE (SettingsStore().loadMakerSettings().accelerateGui);
    EXPECT_EQ (context.getTargetComponent(), nullptr);

    choose ("OpenGL Rendering");
    EXPECT_TRUE (processor->accelerateGui);
    EXPECT_TRUE (SettingsStore().loadMakerSettings().accelerateGui);
    EXPECT_EQ (context.getTargetComponent(), topLevel) << "attached to the window's top-level component";
    // The top-level component is the editor here, because the test gives it no parent.
    EXPECT_EQ (topLevel, currentEditor.get());

    choose ("OpenGL Rendering");
    EXPECT_EQ (context.getTargetComponent(), nullptr);
}

TEST_F (OptionsMenuTest, AcceleratedDrawingStaysOffWhereNoContextCanBeHad)
{
    window().isOpenGLAvailable = []
    {
        return false;
    };

    // The order is attach first, save after: without a context the choice leaves the flag, the
    // file and the tick as they were.
    choose ("OpenGL Rendering");
    EXPECT_EQ (window().openGLContext.getTargetComponent(), nullptr);
    EXPECT_FALSE (processor->accelerateGui);
    EXPECT_FALSE (SettingsStore().loadMakerSettings().accelerateGui) << "saved only once attached";
    EXPECT_FALSE (isTicked ("OpenGL Rendering"));

    // Switched on elsewhere: it can still be switched off here.
    SettingsStore().setMakerFlag (SettingsKeys::accelerateGui, true);
    EXPECT_TRUE (isTicked ("OpenGL Rendering"));
    // Switching off needs no context, so it works even where switching on cannot.
    choose ("OpenGL Rendering");
    EXPECT_FALSE (SettingsStore().loadMakerSettings().accelerateGui);
    EXPECT_EQ (window().openGLContext.getTargetComponent(), nullptr);
}

TEST_F (OptionsMenuTest, AWindowOpenedWhereNoContextCanBeHadKeepsTheSetting)
{
    closeEditor();
    // Set while no editor is open, so that the opening below is what reads it.
    SettingsStore().setMakerFlag (SettingsKeys::accelerateGui, true);

    openEditor(); // headless: no display, so no context
    EXPECT_EQ (window().openGLContext.getTargetComponent(), nullptr);
    // Failing to attach must not turn the setting off, since the maker-wide file is shared with
    // instances that may have a display.
    EXPECT_TRUE (SettingsStore().loadMakerSettings().accelerateGui);
    EXPECT_TRUE (isTicked ("OpenGL Rendering"));
}

TEST_F (OptionsMenuTest, LeftHandedMouseIsMakerWide)
{
    choose ("Swap Mouse Buttons");
    // The choice has to reach both the processor, which the open window uses, and the maker-wide
    // file that other instances read.
    EXPECT_TRUE (processor->leftHandedMouse);
    EXPECT_TRUE (SettingsStore().loadMakerSettings().leftHandedMouse);
    EXPECT_TRUE (isTicked ("Swap Mouse Buttons"));

    choose ("Swap Mouse Buttons");
    EXPECT_FALSE (processor->leftHandedMouse);
    EXPECT_FALSE (SettingsStore().loadMakerSettings().leftHandedMouse);
}

//==============================================================================
TEST_F (OptionsMenuTest, ABrightnessStepShowsTheLoadingOverlayAndRebuilds)
{
    // A background pixel from before any adjustment, used below to see the skin get brighter and
    // then return.
    const auto before = window().background.getImage().getPixelAt (300, 200);

    choose ("Skin & Appearance > Brightness > +30%");
    EXPECT_FLOAT_EQ (processor->brightness, 0.3f);
    // The closing quote is left out, because the float 0.3 may be written with further digits.
    EXPECT_TRUE (savedSettings().contains ("Brightness=\"0.3")) << savedSettings();
    // The overlay is already up when the choice returns; the new images arrive later through the
    // message loop, which has not run yet.
    EXPECT_TRUE (window().loadingOverlay.isVisible());

    // The overlay goes away once the rebuilt images are in place, so the pixel may be compared
    // only after this. Ten seconds is the upper limit, not the expected time.
    ASSERT_TRUE (guitest::pumpUntil ([this] { return ! window().loadingOverlay.isVisible(); }, 10000));
    EXPECT_GT (window().background.getImage().getPixelAt (300, 200).getBrightness(), before.getBrightness());

    // Contrast is changed while brightness is still at +30%, so the reset below has two values to
    // clear.
    choose ("Skin & Appearance > Contrast > -10%");
    EXPECT_FLOAT_EQ (processor->contrast, -0.1f);
    ASSERT_TRUE (guitest::pumpUntil ([this] { return ! window().loadingOverlay.isVisible(); }, 10000));

    choose ("Skin & Appearance > Reset");
    EXPECT_EQ (processor->brightness, 0.0f);
    EXPECT_EQ (processor->contrast, 0.0f);
    EXPECT_TRUE (window().loadingOverlay.isVisible());
    ASSERT_TRUE (guitest::pumpUntil ([this] { return ! window().loadingOverlay.isVisible(); }, 10000));
    // Compared with the colour taken at the start: the reset has to undo both steps and not only
    // store two zeros.
    EXPECT_TRUE (guitest::coloursMatch (window().background.getImage().getPixelAt (300, 200), before));
}

//==============================================================================
TEST_F (OptionsMenuTest, ExportSuggestsABounceFileBesideTheCustomSample)
{
    const auto folder = freshFolder ("export-samples");
    const auto sample = writeImpulseSample (folder, "Clap.wav", 48000.0, 4800);
    // With a sample loaded, its own folder is where the export is suggested, whatever the custom
    // samples folder is.
    ASSERT_TRUE (processor->setCustomSample (sample.getFullPathName()));

    choose ("Expor WAV File");
    ASSERT_EQ (dialogs->fileRequests.size(), 1u);
    const auto& request = dialogs->fileRequests.back();
    EXPECT_EQ (request.title, "Export WAV File");
    EXPECT_EQ (request.patterns, "*.wav");
    EXPECT_EQ (request.flags, 134);
    EXPECT_EQ (request.initialLocation, folder.getChildFile ("Quorvel-Bounce.wav"));

    // Taken already: a numbered name that is still a WAV file.
    folder.getChildFile ("Quorvel-Bounce.wav").replaceWithText ("taken");
    choose ("Expor WAV File");
    // The list is read again, because the second request may have moved its elements and left the
    // earlier reference invalid. The number goes before the extension: "Quorvel-Bounce(2).wav".
    EXPECT_EQ (dialogs->fileRequests.back().initialLocation, folder.getChildFile ("Quorvel-Bounce(2).wav"));
}

TEST_F (OptionsMenuTest, WithoutACustomSampleTheExportSuggestionIsInTheCustomSamplesFolder)
{
    // Without a loaded sample there is no folder to be beside, so the suggestion has to fall back
    // to the stored one.
    processor->clearCustomSample();
    const auto samplesFolder = freshFolder ("my-samples");
    processor->setCustomSamplesFolder (samplesFolder.getFullPathName());

    choose ("Expor WAV File");
    EXPECT_EQ (dialogs->fileRequests.back().initialLocation, samplesFolder.getChildFile ("Quorvel-Bounce.wav"));
}

TEST_F (OptionsMenuTest, TheExportStartsOnlyWhenAFileIsChosen)
{
    choose ("Expor WAV File");
    // An empty file is how a cancelled chooser answers.
    dialogs->answerFile ({});
    EXPECT_FALSE (processor->isExporting());

    const auto target = freshFolder ("export-target").getChildFile ("Clap.wav");
    choose ("Expor WAV File");
    dialogs->answerFile (target);
    // The export may still be running when the answer returns; its result and file are looked at
    // only after this wait.
    processor->waitForExport();

    EXPECT_TRUE (processor->didLastExportSucceed());
    // A plain WAV header alone takes 44 bytes, so a larger file holds more than that.
    EXPECT_GT (target.getSize(), 44);
}

TEST_F (OptionsMenuTest, CustomSampleFolderIsChosenStoredAndScanned)
{
    const auto previous = processor->getCustomSamplesFolder();

    choose ("Custom Samples > Set Custom Sample Folder");
    ASSERT_EQ (dialogs->fileRequests.size(), 1u);
    const auto& request = dialogs->fileRequests.back();
    EXPECT_EQ (request.title, "Set Custom Sample Folder");
    EXPECT_EQ (request.flags, 9);
    EXPECT_EQ (request.patterns, "");
    EXPECT_EQ (request.initialLocation.getFullPathName(), previous);

    // Emptied after the chooser was requested, so the check for an empty file covers the cancelled
    // answer alone.
    forgetSavedSettings();
    dialogs->answerFile ({});
    EXPECT_EQ (processor->getCustomSamplesFolder(), previous);
    EXPECT_EQ (savedSettings(), "") << "a cancelled choice writes nothing";

    const auto chosen = freshFolder ("chosen-samples");
    // The two names check the scan: "b2" has to come before "b10", so numbers are ordered by value
    // and not by character, and the upper-case extension has to be found as well.
    writeImpulseSample (chosen, "b10.wav", 48000.0, 4800);
    writeImpulseSample (chosen, "b2.WAV", 48000.0, 4800);

    choose ("Custom Samples > Set Custom Sample Folder");
    dialogs->answerFile (chosen);

    EXPECT_EQ (processor->getCustomSamplesFolder(), chosen.getFullPathName());
    EXPECT_TRUE (savedSettings().contains (chosen.getFullPathName())) << savedSettings();
    // The answer itself triggers the scan; the list is complete without another call.
    EXPECT_EQ (window().customSampleFiles, juce::StringArray (chosen.getChildFile ("b2.WAV").getFullPathName(),
                                                              chosen.getChildFile ("b10.wav").getFullPathName()));
}

TEST_F (OptionsMenuTest, UnloadClearsTheCustomSample)
{
    const auto sample = writeImpulseSample (freshFolder ("unload"), "Clap.wav", 48000.0, 4800);
    // Loading has to succeed first; otherwise the path would be empty before the item is chosen.
    ASSERT_TRUE (processor->setCustomSample (sample.getFullPathName()));

    choose ("Custom Samples > Unload Custom Sample");
    EXPECT_EQ (processor->getCustomSamplePath(), "");
}

//==============================================================================
TEST_F (OptionsMenuTest, TheFolderAndTheWebPageOpenAsOneArgumentEach)
{
    // The name has a space and shell syntax in it. It must arrive whole, as a single argument; a
    // shell would split the name or run the part in brackets.
    const auto folder = freshFolder ("open-samples $(touch pwned)");
    processor->setCustomSamplesFolder (folder.getFullPathName());

    choose ("Custom Samples > Open Custom Sample Folder");
    choose ("Visit Website");

    ASSERT_EQ (opener.commands.size(), 2u);
    EXPECT_EQ (opener.commands[0], juce::StringArray ("xdg-open", folder.getFullPathName()));
    // The page address comes from the same constant the product uses, so the test follows a change
    // of it.
    EXPECT_EQ (opener.commands[1], juce::StringArray ("xdg-open", quorvel::links::productPage));

    // A folder that is gone opens its nearest existing parent.
    folder.getChildFile ("gone").createDirectory();
    // "deeper" is never created, and "gone" is deleted only after the setting is stored. The
    // opener then has to climb two levels to reach a folder that exists.
    processor->setCustomSamplesFolder (folder.getChildFile ("gone/deeper").getFullPathName());
    folder.getChildFile ("gone").deleteRecursively();
    choose ("Custom Samples > Open Custom Sample Folder");
    ASSERT_EQ (opener.commands.size(), 3u);
    EXPECT_EQ (opener.commands[2], juce::StringArray ("xdg-open", folder.getFullPathName()));
}

TEST_F (OptionsMenuTest, AStoredSampleFolderThatIsRelativeOrAFileCountsAsUnset)
{
    const auto defaultFolder = processor->settings.getCustomSamplesFolder();
    // One sample in the default folder lets the scan show which folder it used: this file for the
    // default, an empty list for the missing folder.
    const auto defaultSample = writeImpulseSample (defaultFolder, "Default.wav", 48000.0, 480);
    const auto aFile = writeImpulseSample (freshFolder ("sample-file"), "Clap.wav", 48000.0, 480);
    const auto missing = freshFolder ("missing-samples").getChildFile ("not yet");

    struct Case
    {
        juce::String stored;
        // The folder in use and the one opened differ only for the missing folder: it stays the
        // folder in use, while its existing parent is what gets opened.
        juce::File used, opened;
    };

    const Case cases[] = {
        { "", defaultFolder, defaultFolder },
        { "relative/samples", defaultFolder, defaultFolder },
        { aFile.getFullPathName(), defaultFolder, defaultFolder },
        { missing.getFullPathName(), missing, missing.getParentDirectory() }, // may come back, as a mounted drive
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        processor->setCustomSamplesFolder (c.stored);
        EXPECT_EQ (processor->getCustomSamplesFolderInUse(), c.used);

        window().scanCustomSampleFolder();
        EXPECT_EQ (window().customSampleFiles,
                   c.used == defaultFolder ? juce::StringArray (defaultSample.getFullPathName()) : juce::StringArray());

        // Cleared for each case, so the comparison below also proves that exactly one command was
        // given.
        opener.commands.clear();
        choose ("Custom Samples > Open Custom Sample Folder");
        EXPECT_EQ (opener.commands,
                   std::vector<juce::StringArray> { juce::StringArray ("xdg-open", c.opened.getFullPathName()) });

        choose ("Custom Samples > Set Custom Sample Folder");
        // The chooser starts in the same existing folder that the open item shows.
        EXPECT_EQ (dialogs->fileRequests.back().initialLocation, c.opened);
        // Falling back is decided each time the folder is used and never written back, so the
        // stored text survives unchanged.
        EXPECT_EQ (processor->getCustomSamplesFolder(), c.stored) << "the setting itself is left as it is";
    }
}

TEST_F (OptionsMenuTest, AboutShowsTheAboutBox)
{
    ASSERT_FALSE (window().aboutWindow.isVisible());
    choose ("About");
    EXPECT_TRUE (window().aboutWindow.isVisible());
    // The box covers the whole window, which is how it can catch clicks meant for the controls
    // beneath.
    EXPECT_EQ (window().aboutWindow.getBounds(), window().getLocalBounds());
}

TEST_F (OptionsMenuTest, AnItemChosenAfterTheWindowIsGoneDoesNothing)
{
    window().buildOptionsMenu();
    // Copied out before closing, because the menu that holds the action is destroyed with the
    // window.
    const auto action = guitest::findMenuItem (window().optionsMenu, "Settings > Tuned")->action;
    closeEditor();

    // The action must notice that its window is gone. The processor is still alive, so a changed
    // setting would show there.
    action();
    EXPECT_FALSE (processor->isTuned());
}

//==============================================================================
TEST_F (OptionsMenuTest, OpeningTheWindowReadsAcceleratedDrawingFromTheMakersFile)
{
    closeEditor();
    SettingsStore().setMakerFlag (SettingsKeys::accelerateGui, true);
    // Cleared after the file was written, so a value of true after opening can only have been read
    // from the file.
    processor->accelerateGui = false;

    openEditor();
    EXPECT_TRUE (processor->accelerateGui);
}

TEST_F (OptionsMenuTest, EveryTopBarBuildFillsTheLinksMenu)
{
    const auto texts = [this]
    {
        // Collected anew on each call, so the same function can be used before and after the
        // rebuild.
        juce::StringArray lines;

        for (const auto& entry : guitest::walkMenu (window().linksMenu))
            lines.add (entry.item->isSeparator ? "---" : entry.item->text);

        return lines;
    };

    const juce::StringArray expected { "www.brevantic.com",       "---",
                                       "Join our Discord server", "Follow us on Instagram",
                                       "Follow us on Bluesky",    "Follow us on Facebook",
                                       "Watch us on Youtube" };
    EXPECT_EQ (texts(), expected);

    // The bar was already built when the window opened. A second build has to replace the rows;
    // one that only added would list every link twice.
    window().buildTopBar();
    EXPECT_EQ (texts(), expected);
}

TEST_F (OptionsMenuTest, LeftHandedMouseSwapsTheKnobsAndBypassAtOnceAndThePadAtTheNextBuild)
{
    choose ("Swap Mouse Buttons");

    // The choice reaches the knobs and the bypass button at once, without a rebuild of the window.
    for (auto* knob : window().knobs)
        EXPECT_TRUE (knob->leftHanded) << knob->getName();

    EXPECT_TRUE (window().bypassButton.leftHanded);
    // The sample pad takes its value only when the controls are built, so it still has the old one
    // here.
    EXPECT_FALSE (window().customSampleButton.leftHanded);

    window().buildTopBar();
    window().buildControls();
    EXPECT_TRUE (window().customSampleButton.leftHanded);

    // The way back is checked too, so the direct update cannot be one that only ever switches on.
    choose ("Swap Mouse Buttons");
    EXPECT_FALSE (window().bypassButton.leftHanded);
    EXPECT_FALSE (window().knobs[0]->leftHanded);
}

TEST_F (OptionsMenuTest, WithoutADisplayTheButtonsShowNoMenu)
{
    // The buttons may ask for the live mouse state, which a synthetic click does not change, so a
    // held left button is faked for them.
    guitest::FakeRealtimeModifiers buttons;
    buttons.modifiers = juce::ModifierKeys::leftButtonModifier;
    // Changed after the window opened, so a menu built earlier would not have this tick.
    processor->setTuned (true);

    guitest::SyntheticMouse (window().optionsButton).click ({ 5.0f, 5.0f });
    guitest::SyntheticMouse (window().linksButton).click ({ 50.0f, 20.0f });
    guitest::pumpMessages (50);

    // Looked up directly and not through item(), which would build the menu itself and hide a
    // click that did not.
    const auto* tuned = guitest::findMenuItem (window().optionsMenu, "Settings > Tuned");
    ASSERT_NE (tuned, nullptr);
    EXPECT_TRUE (tuned->isTicked) << "the click rebuilt the menu, and showing it was left out";
}
