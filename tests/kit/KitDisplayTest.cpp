// Kit behaviour that needs a real display: menus shown on screen.
#include "ComboboxSubmenu.h"
#include "GuiTestSupport.h"
#include "OrvaneBubble.h"
#include "OrvaneLookAndFeel.h"

namespace
{
class KitDisplayTest : public guitest::DisplayTest
{
protected:
    // Runs while the look-and-feel member still exists, so a menu left open by a failed assertion
    // is closed before the object it draws with is destroyed.
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        guitest::pumpMessages (50);
    }

    orvane::OrvaneLookAndFeel lookAndFeel;
};
} // namespace

TEST_F (KitDisplayTest, MenusOpenInsideTheTargetsParentAndReportTheirResult)
{
    guitest::TestWindow window (400, 300);
    juce::Component target;
    target.setBounds (20, 20, 100, 24);
    window.addAndMakeVisible (target);

    juce::PopupMenu menu;
    menu.addItem (1, "One");
    menu.addItem (2, "Two");
    menu.setLookAndFeel (&lookAndFeel);

    // Empty means that no answer has come yet. A plain int could not tell that from 0, the result
    // of a dismissed menu.
    std::optional<int> result;
    // Children are indexed from 0, so the count before opening is also the index at which the menu
    // window appears.
    const auto childrenBefore = window.getNumChildComponents();
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target), [&result] (int id) { result = id; });

    ASSERT_TRUE (guitest::pumpUntil ([&] { return window.getNumChildComponents() > childrenBefore; }))
        << "the menu window is a child of the target's parent";
    EXPECT_TRUE (window.getChildComponent (childrenBefore)->isShowing());

    juce::PopupMenu::dismissAllActiveMenus();
    // Dismissing only starts the answer on its way; the callback writes to the local result, so
    // the test waits for it here.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return result.has_value(); }));
    EXPECT_EQ (*result, 0);
}

//==============================================================================
namespace
{
class PresetSelectorDisplayTest : public KitDisplayTest
{
protected:
    PresetSelectorDisplayTest()
    {
        // The folder is emptied first, because a preset left by an earlier test would shift the
        // menu rows that the key presses count on. The selector is a member and already exists at
        // this point, so the two files appear only after it was built.
        presets.deleteRecursively();
        presets.createDirectory();

        for (const auto& name : { "a.bvp", "b.bvp" })
            presets.getChildFile (name).replaceWithText ("<Quorvel_SETTINGS/>");

        window.addAndMakeVisible (*selector);
        selector->setBounds (20, 20, 160, 24);
        window.setLookAndFeel (&lookAndFeel);
    }

    // The look-and-feel lives in the base class and outlives the window, which lets go of it here
    // while both exist.
    ~PresetSelectorDisplayTest() override { window.setLookAndFeel (nullptr); }

    // The menu opens inside the selector's parent (the look-and-feel's choice), as the window's newest child.
    juce::Component* openMenu()
    {
        // Sends only the mouse press, then waits up to three seconds for the window to gain a
        // child. A null result means no menu came up, so callers assert on it before going on.
        const auto before = window.getNumChildComponents();
        guitest::SyntheticMouse (*selector).down ({ 10.0f, 10.0f });

        if (! guitest::pumpUntil ([&] { return window.getNumChildComponents() > before; }, 3000))
            return nullptr;

        return window.getChildComponent (window.getNumChildComponents() - 1);
    }

    const juce::File presets { SettingsStore().getPresetsFolder() };
    guitest::RecordingOpener opener;
    guitest::TestWindow window { 400, 300 };
    // Declared last and so destroyed first, while the window that holds it is still there. It is a
    // pointer so that a test can delete it early.
    std::unique_ptr<orvane::ComboboxSubmenu> selector = std::make_unique<orvane::ComboboxSubmenu>();
};
} // namespace

TEST_F (PresetSelectorDisplayTest, FirstClickOnAFreshSelectorShowsTheWholeMenuAndAChoiceSelects)
{
    guitest::ChangeCounter changes (*selector);
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr) << "no menu window: the menu was empty";
    EXPECT_TRUE (menu->isShowing());

    // Nothing is highlighted at first: the first press lands on a, the second on b, and return
    // chooses it.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    ASSERT_TRUE (guitest::pumpUntil ([&] { return changes.count > 0; }));
    EXPECT_TRUE (opener.commands.empty());
    EXPECT_EQ (selector->getShownText(), "b");
    EXPECT_EQ (selector->getCurrentPresetPath(), presets.getChildFile ("b.bvp").getFullPathName());
}

TEST_F (PresetSelectorDisplayTest, DismissingTheMenuChangesNothing)
{
    selector->setShownPreset (presets.getChildFile ("a.bvp").getFullPathName(), false, false);
    guitest::ChangeCounter changes (*selector);
    ASSERT_NE (openMenu(), nullptr);

    juce::PopupMenu::dismissAllActiveMenus();
    // The dismissed menu's answer may arrive through the message loop, so it gets 100 ms before
    // the count is read.
    guitest::pumpMessages (100);

    EXPECT_EQ (changes.count, 0);
    EXPECT_EQ (selector->getShownText(), "a");
}

TEST_F (PresetSelectorDisplayTest, SelectorDeletedWhileItsMenuIsOpen)
{
    ASSERT_NE (openMenu(), nullptr);
    // The menu window is a child of the window and not of the selector, so it is not destroyed
    // along with it. A late answer must then cope with the missing selector; a crash while pumping
    // would be the failure.
    selector.reset();

    juce::PopupMenu::dismissAllActiveMenus();
    guitest::pumpMessages (100);
    SUCCEED() << "the menu's answer reached no deleted selector";
}

//==============================================================================
TEST_F (KitDisplayTest, ShownBubbleFadesOutThroughAProxyWhenClicked)
{
    guitest::TestWindow window (400, 300);
    window.setLookAndFeel (&lookAndFeel);
    orvane::OrvaneBubble bubble;
    bubble.setBounds (20, 20, 200, 40);
    // Added without being made visible, so that showBubble does the showing.
    window.addChildComponent (bubble);
    guitest::ChangeCounter changes (bubble);

    bubble.showBubble();
    ASSERT_TRUE (guitest::pumpUntil ([&] { return bubble.getAlpha() == 1.0f; }, 1000));
    ASSERT_TRUE (bubble.isShowing());
    const auto children = window.getNumChildComponents();
    changes.count = 0;

    guitest::SyntheticMouse (bubble).click ({ 10.0f, 10.0f });
    EXPECT_FALSE (bubble.isVisible()) << "hidden at once";
    EXPECT_EQ (window.getNumChildComponents(), children + 1) << "a proxy image fades in its place";

    ASSERT_TRUE (guitest::pumpUntil ([&] { return window.getNumChildComponents() == children; }, 2000));
    EXPECT_EQ (changes.count, 1);
    window.setLookAndFeel (nullptr);
}
