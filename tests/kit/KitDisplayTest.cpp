// Kit behaviour that needs a real display: menus shown on screen.
#include "GuiTestSupport.h"
#include "OrvaneBubble.h"
#include "OrvaneLookAndFeel.h"

namespace
{
class KitDisplayTest : public guitest::DisplayTest
{
protected:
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

    std::optional<int> result;
    const auto childrenBefore = window.getNumChildComponents();
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target), [&result] (int id) { result = id; });

    ASSERT_TRUE (guitest::pumpUntil ([&] { return window.getNumChildComponents() > childrenBefore; }))
        << "the menu window is a child of the target's parent";
    EXPECT_TRUE (window.getChildComponent (childrenBefore)->isShowing());

    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (guitest::pumpUntil ([&] { return result.has_value(); }));
    EXPECT_EQ (*result, 0);
}

//==============================================================================
TEST_F (KitDisplayTest, ShownBubbleFadesOutThroughAProxyWhenClicked)
{
    guitest::TestWindow window (400, 300);
    window.setLookAndFeel (&lookAndFeel);
    orvane::OrvaneBubble bubble;
    bubble.setBounds (20, 20, 200, 40);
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
