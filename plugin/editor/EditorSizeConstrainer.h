#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The sizes the editor takes, whoever asks: its corner grip, a host resizing it or a host
    asking which size it would take. A size is a width from 310 to 1240 and the height that
    width gives at the logical 620 x 485, rounded down, so 50 %, 100 %, 125 % and 200 % are
    exactly 310 x 242, 620 x 485, 775 x 606 and 1240 x 970. A request is answered with the
    largest such size that fits inside it, or the smallest one when none fits. */
class EditorSizeConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    EditorSizeConstrainer();

    /** The height of the editor at this width, the width taken within the limits. */
    static int heightForWidth (int width) noexcept;

    /** The largest size that fits inside width x height, or the smallest size. */
    static juce::Rectangle<int> sizeWithin (int width, int height) noexcept;

    /** An edge being dragged moves and the opposite one stays; a side whose edges are not
        dragged follows the other. */
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;
};
