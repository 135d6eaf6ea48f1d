#pragma once

// Helpers for GUI tests: a fixture with JUCE's GUI initialised, message-loop pumping, drawing
// into images, synthetic mouse events, popup-menu walking and the kit's replaceable seams.
//
// Headless tests (no DISPLAY) cover drawing, geometry, mouse handlers called directly, menus
// built and walked, timers and fades. Showing a PopupMenu headless crashes in JUCE 7.0.5: tests
// that show menus, message boxes, windows or use the clipboard are added with
// quorvel_add_gui_test (... DISPLAY) and derive from DisplayTest.

#include "ExternalOpener.h"
#include "RealtimeModifiers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace guitest
{
//==============================================================================
/** Runs the message loop (timers, async updates, animations) for this long. */
void pumpMessages (int milliseconds);

/** Runs the message loop until the condition holds or the time is up; true when it held. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);

/** A test with JUCE's GUI initialised on the test's thread, the message thread. */
class GuiTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juceGui;
};

/** A GUI test that needs an X display (run through tests/support/run-with-display.sh). */
class DisplayTest : public GuiTest
{
protected:
    void SetUp() override;
};

//==============================================================================
/** The component drawn into an image of its size, as it paints itself and its children. */
juce::Image renderComponent (juce::Component& component);

/** A transparent ARGB image of this size with the drawing done into it. */
juce::Image renderDrawing (int width, int height, const std::function<void (juce::Graphics&)>& draw);

/** The pixel's colour, not premultiplied. */
juce::Colour pixelAt (const juce::Image& image, int x, int y);

/** How many pixels satisfy the condition. */
int countPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& condition);

/** The bounding box of the pixels that satisfy the condition; empty when there are none. */
juce::Rectangle<int> boundsOf (const juce::Image& image, const std::function<bool (juce::Colour)>& condition);

/** How many pixels of two images differ by more than the tolerance in a channel; every pixel
    when the sizes differ. */
int countDifferingPixels (const juce::Image& a, const juce::Image& b, int tolerance = 0);

/** True when every pixel is fully transparent. */
bool isBlank (const juce::Image& image);

/** The colour as 0xAARRGGBB, for readable failure messages. */
juce::String hex (juce::Colour colour);

/** True when neither the component nor its children take mouse clicks: they reach what lies beneath. */
bool passesClicksThrough (const juce::Component& component);

/** True when each of the four channels differs by at most the tolerance. */
bool coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance = 2);

//==============================================================================
/** While it lives, fonts without a typeface of their own (made from a height alone) get this face
    from the framework's default look-and-feel, as on a system whose default sans-serif face it is. */
class ScopedDefaultSansSerifFace
{
public:
    explicit ScopedDefaultSansSerifFace (juce::Typeface::Ptr face);
    ~ScopedDefaultSansSerifFace();

    JUCE_DECLARE_NON_COPYABLE (ScopedDefaultSansSerifFace)
};

/** Faces that systems give as their default sans-serif face, each once: this system's own, the
    plug-in's embedded Open Sans, and whichever of DejaVu Sans and Liberation Sans are installed. */
std::vector<juce::Typeface::Ptr> defaultSansSerifFacesToTry();

//==============================================================================
/** Builds mouse events for one component, with time stamps that always move on (JUCE ignores
    repeated ones), and sends them straight to its handlers. */
class SyntheticMouse
{
public:
    explicit SyntheticMouse (juce::Component& target);

    juce::MouseEvent event (juce::Point<float> position, juce::ModifierKeys modifiers = {}, int numberOfClicks = 1);

    void enter (juce::Point<float> position);
    void exit (juce::Point<float> position);
    void down (juce::Point<float> position, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);
    void drag (juce::Point<float> position, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);
    void up (juce::Point<float> position, juce::ModifierKeys modifiers = {});

    /** down then up. */
    void click (juce::Point<float> position, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);

    /** Two clicks as JUCE delivers them: down, up, down (2 clicks), up, mouseDoubleClick. */
    void doubleClick (juce::Point<float> position);

    void wheel (juce::Point<float> position, float deltaY);

private:
    juce::Time nextTime();

    juce::Component& target;
    juce::Time time;
    juce::Point<float> downPosition;
    juce::Time downTime;
    int clicks = 1;
};

//==============================================================================
/** One item of a menu, as a walk through the menu and its submenus finds it. */
struct MenuEntry
{
    int depth = 0;     // 0 for the top level
    juce::String path; // submenu names and the item's text joined with " > "
    const juce::PopupMenu::Item* item = nullptr;
};

/** Every item of the menu, depth first, each submenu's items right after the submenu's own entry. */
std::vector<MenuEntry> walkMenu (const juce::PopupMenu& menu);

/** The first item whose path (or, with no " > " in it, text) matches; null when there is none. */
const juce::PopupMenu::Item* findMenuItem (const juce::PopupMenu& menu, const juce::String& pathOrText);

/** The menu as text, one line per item, indented two spaces per level:
    "text [id]", "*" after a ticked item, "(disabled)", "---" for separators, ">" after a submenu. */
juce::String describeMenu (const juce::PopupMenu& menu);

//==============================================================================
/** Counts the change messages a broadcaster sends while it exists (pump to deliver them). */
class ChangeCounter : public juce::ChangeListener
{
public:
    explicit ChangeCounter (juce::ChangeBroadcaster& broadcaster);
    ~ChangeCounter() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    int count = 0;

private:
    juce::ChangeBroadcaster& broadcaster;
};

//==============================================================================
/** Real-time modifiers answered from a value the test sets. */
class FakeRealtimeModifiers
{
public:
    FakeRealtimeModifiers();

    juce::ModifierKeys modifiers;

private:
    orvane::RealtimeModifiers::ScopedSource source;
};

/** Records what the kit would open instead of starting a program. */
class RecordingOpener
{
public:
    explicit RecordingOpener (bool launchSucceeds = true);

    std::vector<juce::StringArray> commands;

private:
    orvane::ExternalOpener::ScopedLauncher launcher;
};

//==============================================================================
/** A component on the desktop (a real window, given the focus) for display tests; children go into it. */
class TestWindow : public juce::Component
{
public:
    TestWindow (int width, int height);
    ~TestWindow() override;
};
} // namespace guitest
