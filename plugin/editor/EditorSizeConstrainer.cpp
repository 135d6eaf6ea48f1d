/*
 * Maps a requested size to one of the editor's permitted sizes, treating width as the master value
 * and deriving height from it. The drag handler uses the same calculation as direct callers, then
 * positions the result so the edge opposite the dragged one stays put.
 */
#include "EditorSizeConstrainer.h"

#include "QuorvelEditor.h"

namespace
{
// 64-bit, so the products below cannot overflow even for an unbounded side.
constexpr juce::int64 widthUnit = QuorvelEditor::logicalWidth;
constexpr juce::int64 heightUnit = QuorvelEditor::logicalHeight;
constexpr int unbounded = std::numeric_limits<int>::max();
} // namespace

EditorSizeConstrainer::EditorSizeConstrainer()
{
    setSizeLimits (QuorvelEditor::minimumWidth, QuorvelEditor::minimumHeight, QuorvelEditor::maximumWidth,
                   QuorvelEditor::maximumHeight);
    setFixedAspectRatio ((double) widthUnit / (double) heightUnit);
}

int EditorSizeConstrainer::heightForWidth (int width) noexcept
{
    const auto limited = juce::jlimit (QuorvelEditor::minimumWidth, QuorvelEditor::maximumWidth, width);
    return (int) (limited * heightUnit / widthUnit);
}

juce::Rectangle<int> EditorSizeConstrainer::sizeWithin (int width, int height) noexcept
{
    // The widest width whose rounded-down height is at most the given height.
    const auto widestForHeight = (((juce::int64) height + 1) * widthUnit - 1) / heightUnit;
    // For 1000 x 500, the height allows (501 * 620 - 1) / 485 = 640, which gives 640 x 500; a
    // width of 641 would already need 501.
    const auto fitted = (int) juce::jlimit ((juce::int64) QuorvelEditor::minimumWidth,
                                            (juce::int64) QuorvelEditor::maximumWidth,
                                            juce::jmin ((juce::int64) width, widestForHeight));
    return { fitted, heightForWidth (fitted) };
}

void EditorSizeConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                         const juce::Rectangle<int>&, bool isStretchingTop, bool isStretchingLeft,
                                         bool isStretchingBottom, bool isStretchingRight)
{
    const bool vertical = isStretchingTop || isStretchingBottom;
    const bool horizontal = isStretchingLeft || isStretchingRight;

    // When only one direction is dragged, the other side must not limit the result, so it is
    // passed as unbounded.
    const auto size = sizeWithin (vertical && ! horizontal ? unbounded : bounds.getWidth(),
                                  horizontal && ! vertical ? unbounded : bounds.getHeight());

    // Dragging the left edge with the right one at 700 and a new width of 620 gives x = 80.
    const auto x = isStretchingLeft ? previousBounds.getRight() - size.getWidth() : bounds.getX();
    const auto y = isStretchingTop ? previousBounds.getBottom() - size.getHeight() : bounds.getY();
    bounds = { x, y, size.getWidth(), size.getHeight() };
}
