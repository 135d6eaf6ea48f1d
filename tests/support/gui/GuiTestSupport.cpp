/*
 * Drives JUCE components from a test and turns what they draw, offer or broadcast into values that
 * can be compared. Waiting is built on pumpMessages, which delivers queued messages on the message
 * thread; pumpUntil repeats it in short slices. Images are read pixel by pixel through one set of
 * predicates, and menus through one recursive walk whose entries point into the menu itself. The
 * scoped helpers register or install something on construction and take it away on destruction, so
 * they must not outlive what they refer to.
 */
#include "GuiTestSupport.h"

#include "OrvaneLookAndFeel.h"

#include <algorithm>

namespace guitest
{
void pumpMessages (int milliseconds)
{
    // Must run on the message thread, and JUCE offers this call only when modal loops are
    // permitted in the build.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    // The condition is tested before the clock, so one that already holds returns without
    // delivering any message, and one that comes true during the last slice still counts.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        // Short slices keep the reaction quick; the wait can overrun its limit by about one slice.
        pumpMessages (10);
    }

    return true;
}

void DisplayTest::SetUp()
{
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so nothing tries to show a
    // window without a display.
    ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
        << "no X display: this test runs through tests/support/run-with-display.sh";
}

//==============================================================================
juce::Image renderComponent (juce::Component& component)
{
    // Scale 1 keeps one image pixel per component unit. An opaque component's snapshot has no
    // alpha channel, so the conversion gives all results the same format.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f)
        .convertedToFormat (juce::Image::ARGB);
}

juce::Image renderDrawing (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    // The final true clears the image; without it, untouched pixels would hold arbitrary data and
    // isBlank could not be relied on.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

juce::Colour pixelAt (const juce::Image& image, int x, int y)
{
    // A position outside the image reads as transparent instead of failing.
    return image.getPixelAt (x, y);
}

int countPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& condition)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (condition (image.getPixelAt (x, y)))
                ++count;

    return count;
}

juce::Rectangle<int> boundsOf (const juce::Image& image, const std::function<bool (juce::Colour)>& condition)
{
    juce::Rectangle<int> bounds;

    // An empty rectangle means no match so far; after that each match widens the box. Matches at
    // (2, 3) and (5, 4) give x 2, y 3, width 4, height 2.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (condition (image.getPixelAt (x, y)))
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}

int countDifferingPixels (const juce::Image& a, const juce::Image& b, int tolerance)
{
    // Images of different sizes have no pixel-to-pixel match, so the larger area is returned: 10 x
    // 10 against 12 x 8 gives 100.
    if (a.getBounds() != b.getBounds())
        return juce::jmax (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());

    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! coloursMatch (a.getPixelAt (x, y), b.getPixelAt (x, y), tolerance))
                ++count;

    return count;
}

bool isBlank (const juce::Image& image)
{
    // Looks at alpha alone. An image without pixels counts as blank too.
    return countPixels (image, [] (juce::Colour c) { return c.getAlpha() != 0; }) == 0;
}

juce::String hex (juce::Colour colour)
{
    // The 64-bit cast keeps colours with a high alpha positive, and the padding keeps leading
    // zeros: transparent black becomes 0x00000000.
    return "0x" + juce::String::toHexString ((juce::int64) colour.getARGB()).paddedLeft ('0', 8);
}

bool passesClicksThrough (const juce::Component& component)
{
    bool self = true, children = true;
    component.getInterceptsMouseClicks (self, children);
    // Both flags must be off: a component that ignores clicks itself may still let its children
    // take them.
    return ! self && ! children;
}

// Alpha counts like the colour channels, and the limit is inclusive: with tolerance 2, 100 matches
// 102 but not 103.
bool coloursMatch (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const auto near = [tolerance] (int a, int b)
    {
        return std::abs (a - b) <= tolerance;
    };

    return near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
           && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue());
}

//==============================================================================
SyntheticMouse::SyntheticMouse (juce::Component& targetComponent)
    : target (targetComponent),
      time (juce::Time::getCurrentTime()),
      downTime (time)
{
}

juce::Time SyntheticMouse::nextTime()
{
    // Steps its own clock rather than reading the real one, so events sent within the same
    // millisecond still get distinct, ordered times.
    time += juce::RelativeTime::milliseconds (20);
    return time;
}

juce::MouseEvent SyntheticMouse::event (juce::Point<float> position, juce::ModifierKeys modifiers, int numberOfClicks)
{
    // Each call advances the clock, even if the event is never sent. The last argument marks the
    // event as dragged whenever the position differs from the last press, which is the origin
    // before any press.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, nextTime(), downPosition, downTime,
                             numberOfClicks, position != downPosition);
}

void SyntheticMouse::enter (juce::Point<float> position)
{
    target.mouseEnter (event (position));
}

void SyntheticMouse::exit (juce::Point<float> position)
{
    target.mouseExit (event (position));
}

void SyntheticMouse::down (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    downPosition = position;
    // This is the time nextTime() is about to return, so the press event's own time equals its
    // mouse-down time.
    downTime = time + juce::RelativeTime::milliseconds (20);
    target.mouseDown (event (position, modifiers, clicks));
}

void SyntheticMouse::drag (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    target.mouseDrag (event (position, modifiers, clicks));
}

void SyntheticMouse::up (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    target.mouseUp (event (position, modifiers, clicks));
}

void SyntheticMouse::click (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    down (position, modifiers);
    // The modifiers go to the press only; the release uses up()'s default of none.
    up (position);
}

void SyntheticMouse::doubleClick (juce::Point<float> position)
{
    click (position);
    // down() and up() read this count, so the second press and release both report two clicks. It
    // goes back to 1 at the end, or later single clicks would report two as well.
    clicks = 2;
    click (position);
    target.mouseDoubleClick (event (position, {}, clicks));
    clicks = 1;
}

void SyntheticMouse::wheel (juce::Point<float> position, float deltaY)
{
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    target.mouseWheelMove (event (position), details);
}

//==============================================================================
namespace
{
constexpr auto pathSeparator = " > ";

void walk (const juce::PopupMenu& menu, int depth, const juce::String& prefix, std::vector<MenuEntry>& entries)
{
    // The false stops the iterator from entering submenus itself; the recursion below does that,
    // since it has to track depth and path.
    for (juce::PopupMenu::MenuItemIterator iterator (menu, false); iterator.next();)
    {
        const auto& item = iterator.getItem();
        const auto path = prefix.isEmpty() ? item.text : prefix + pathSeparator + item.text;
        // The stored pointer refers to the item inside the menu, so entries are valid only while
        // the menu exists unchanged.
        entries.push_back ({ depth, path, &item });

        if (item.subMenu != nullptr)
            walk (*item.subMenu, depth + 1, path, entries);
    }
}
} // namespace

std::vector<MenuEntry> walkMenu (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    walk (menu, 0, {}, entries);
    return entries;
}

const juce::PopupMenu::Item* findMenuItem (const juce::PopupMenu& menu, const juce::String& pathOrText)
{
    // A separator in the search text selects whole-path matching; without one, an item at any
    // depth can match, and the first in walk order wins.
    const auto byPath = pathOrText.contains (pathSeparator);

    for (const auto& entry : walkMenu (menu))
        if ((byPath ? entry.path : entry.item->text) == pathOrText)
            return entry.item;

    return nullptr;
}

juce::String describeMenu (const juce::PopupMenu& menu)
{
    juce::StringArray lines;

    for (const auto& entry : walkMenu (menu))
    {
        const auto& item = *entry.item;
        auto line = juce::String::repeatedString ("  ", entry.depth);

        if (item.isSeparator)
        {
            line << "---";
        }
        else
        {
            line << item.text;

            // A submenu shows its marker in place of an ID, and an ID of 0 is left out.
            if (item.subMenu != nullptr)
                line << " >";
            else if (item.itemID != 0)
                line << " [" << item.itemID << "]";

            if (item.isTicked)
                line << " *";

            if (! item.isEnabled)
                line << " (disabled)";
        }

        lines.add (line);
    }

    return lines.joinIntoString ("\n");
}

//==============================================================================
ScopedDefaultSansSerifFace::ScopedDefaultSansSerifFace (juce::Typeface::Ptr face)
{
    // Also empties the typeface and glyph caches, which know a height-only font by its height alone.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (face);
}

ScopedDefaultSansSerifFace::~ScopedDefaultSansSerifFace()
{
    // Clears the face instead of restoring an earlier one, so nested instances would not bring
    // back the outer face.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (nullptr);
}

std::vector<juce::Typeface::Ptr> defaultSansSerifFacesToTry()
{
    std::vector<juce::Typeface::Ptr> faces { juce::Font::getDefaultTypefaceForFont (juce::Font (12.0f)),
                                             orvane::OrvaneLookAndFeel::getRegularTypeface() };
    const auto installed = juce::Font::findAllTypefaceNames();

    // Only installed names are requested, because the font system may answer a missing name with a
    // substitute face.
    for (const auto* name : { "DejaVu Sans", "Liberation Sans" })
        if (installed.contains (name))
            faces.push_back (juce::Typeface::createSystemTypefaceFor (juce::Font (name, 12.0f, juce::Font::plain)));

    std::vector<juce::Typeface::Ptr> distinct;

    for (const auto& face : faces)
    {
        // Compares names rather than pointers, since one face can be loaded as two objects. The
        // first of each name stays, which keeps the system's own face in front.
        const auto known = std::any_of (distinct.begin(), distinct.end(),
                                        [&face] (const auto& d) { return d->getName() == face->getName(); });

        if (face != nullptr && ! known)
            distinct.push_back (face);
    }

    return distinct;
}

//==============================================================================
ChangeCounter::ChangeCounter (juce::ChangeBroadcaster& source) : broadcaster (source)
{
    broadcaster.addChangeListener (this);
}

ChangeCounter::~ChangeCounter()
{
    broadcaster.removeChangeListener (this);
}

void ChangeCounter::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Counts deliveries, not sends: JUCE merges change messages sent before the loop runs into one
    // callback.
    ++count;
}

//==============================================================================
FakeRealtimeModifiers::FakeRealtimeModifiers() : source ([this] { return modifiers; }) {}

RecordingOpener::RecordingOpener (bool launchSucceeds)
    : launcher (
        [this, launchSucceeds] (const juce::StringArray& command)
        {
            // Recorded before the result is returned, so a launch set to fail is listed too. The
            // lambda holds this object's address, so the object must stay where it was built.
            commands.push_back (command);
            return launchSucceeds;
        })
{
}

//==============================================================================
TestWindow::TestWindow (int width, int height)
{
    setSize (width, height);
    setWantsKeyboardFocus (true);
    // Creates the native window, which the focus request and the wait below depend on.
    addToDesktop (0);
    setVisible (true);
    toFront (true);

    // Shown menus close at once unless one of the process's windows has the focus. A loaded
    // machine's window manager can take seconds to give it; the wait ends as soon as it does.
    pumpUntil ([this] { return getPeer() != nullptr && getPeer()->isFocused(); }, 10000);
}

TestWindow::~TestWindow()
{
    removeFromDesktop();
}
} // namespace guitest
