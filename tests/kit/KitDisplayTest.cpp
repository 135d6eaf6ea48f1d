// Kit behaviour that needs a real display: menus shown on screen.
#include "GuiTestSupport.h"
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
