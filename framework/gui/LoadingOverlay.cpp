/*
 * Paints a translucent veil with one word and a run of dots; the timer callback changes the dots
 * and asks for a repaint, and paint reads them back.
 */
#include "LoadingOverlay.h"

#include "DashedFrame.h"

#include <array>

namespace orvane
{
namespace
{
// The word is kept scrambled (each character XOR 0x2a), so it does not show among the binary's strings.
constexpr char wordKey = 0x2a;
constexpr std::array<char, 7> scrambledWord { 'f', 'E', 'K', 'N', 'C', 'D', 'M' };

const juce::Colour veilColour { 0x8cc9c9c9 };
const juce::Colour inkColour = juce::Colour (0xff202020).brighter (0.15f);
} // namespace

LoadingOverlay::LoadingOverlay()
{
    setAlwaysOnTop (true);
}

juce::String LoadingOverlay::getWord()
{
    juce::String word;

    for (auto c : scrambledWord)
        word += (char) (c ^ wordKey);

    return word;
}

void LoadingOverlay::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.fillAll (veilColour);

    g.setFont (50.0f);
    g.setColour (inkColour);
    // The two text boxes meet at x = w / 2 + 50, so the right-aligned word stays still while the
    // left-aligned dots grow; with w = 400 they meet at 250.
    g.drawText (getWord(), 0, h / 2 - 25, w / 2 + 50, 50, juce::Justification::right, true);
    g.drawText (dots, w / 2 + 50, h / 2 - 25, w / 2, 50, juce::Justification::left, true);

    drawDashedFrame (g, w, h);
}

void LoadingOverlay::timerCallback()
{
    dots += ".";

    // The fourth tick makes four dots and empties the string, so the cycle is one, two, three,
    // none.
    if (dots.length() > 3)
        dots.clear();

    repaint();
}
} // namespace orvane
