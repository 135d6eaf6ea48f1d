#pragma once

// Where the skin's pieces sit, in logical units of the 620 x 485 window. The art is drawn at
// twice that size; the background and the control images share these numbers so that the
// knobs, the switch and the pad button land exactly on their wells.
#include <juce_graphics/juce_graphics.h>

#include <array>

namespace skingen
{
/** Pixels per logical unit. */
constexpr float pixelScale = 2.0f;

constexpr int windowWidth = 620;
constexpr int windowHeight = 485;
constexpr float topBarHeight = 47.0f;

namespace knob
{
constexpr int frameSize = 160; // pixels
constexpr float centre = 40.0f;
constexpr float capRadius = 21.0f;
constexpr float wellRadius = 25.5f;
constexpr float arcRadius = 30.0f;
constexpr float arcThickness = 3.0f;
constexpr float tickInner = 34.0f;
constexpr float tickOuter = 37.5f;
constexpr int standardFrames = 129;
constexpr int steppedFrames = 7;
constexpr int standardTicks = 11;

/** Angle (radians clockwise from twelve o'clock) of a proportion 0..1 of the knob's sweep. */
inline float angleFor (float proportion)
{
    constexpr auto start = -0.75f * juce::MathConstants<float>::pi;
    constexpr auto end = 0.75f * juce::MathConstants<float>::pi;
    return start + (end - start) * proportion;
}

/** The point at a radius and an angle around the knob's centre (frame coordinates). */
inline juce::Point<float> pointAt (float radius, float angle)
{
    return juce::Point<float> (centre, centre).getPointOnCircumference (radius, angle);
}
} // namespace knob

struct KnobPlace
{
    int x;
    int y;
    bool stepped;
};

/** Every round knob's top-left corner in the window. */
constexpr std::array<KnobPlace, 8> knobPlaces { { { 29, 85, false },
                                                  { 161, 85, false },
                                                  { 292, 85, false },
                                                  { 512, 85, false },
                                                  { 29, 225, true },
                                                  { 161, 225, false },
                                                  { 292, 225, false },
                                                  { 512, 225, false } } };

/** Knob pairs under one title ("TONE", "REPETITIONS"): left knob x, right knob x, title centre y, title width. */
struct TitleBracket
{
    float leftX;
    float rightX;
    float y;
    float titleWidth;
};

constexpr std::array<TitleBracket, 2> titleBrackets { { { 29.0f, 241.0f, 64.0f, 30.0f },
                                                        { 29.0f, 241.0f, 206.0f, 70.0f } } };

namespace sourceSwitch
{
constexpr float x = 416.0f; // window position of the switch's frame
constexpr float y = 74.0f;
constexpr int pixelWidth = 151;
constexpr int pixelHeight = 381;
constexpr int frames = 4;
constexpr float trackX = 28.0f; // frame coordinates

enum class LabelSide
{
    left,
    right,
    below
};

struct Stop
{
    float y;
    LabelSide side;
};

/** The four stops by frame: custom at the bottom, then QV2, 909 and 808 at the top. */
constexpr std::array<Stop, frames> stops { { { 122.0f, LabelSide::below },
                                             { 88.0f, LabelSide::left },
                                             { 55.0f, LabelSide::right },
                                             { 21.0f, LabelSide::left } } };

/** A stop's detent mark towards its label (frame coordinates); the background adds a short
    mark on the far side, and the frame that stands at the stop lights the label's mark. */
inline juce::Path stopMark (const Stop& stop, bool withFarSide)
{
    juce::Path mark;

    if (stop.side == LabelSide::below)
    {
        mark.startNewSubPath (trackX, stop.y + 12.0f);
        mark.lineTo (trackX, stop.y + 19.0f);
        return mark;
    }

    const auto direction = stop.side == LabelSide::left ? -1.0f : 1.0f;
    mark.startNewSubPath (trackX + direction * 9.0f, stop.y);
    mark.lineTo (trackX + direction * 21.0f, stop.y);

    if (withFarSide)
    {
        mark.startNewSubPath (trackX - direction * 9.0f, stop.y);
        mark.lineTo (trackX - direction * 13.0f, stop.y);
    }

    return mark;
}
} // namespace sourceSwitch

namespace padButton
{
constexpr int pixelWidth = 141;
constexpr int pixelHeight = 179;
constexpr float x = 408.0f; // window position
constexpr float y = 220.0f;
constexpr float cornerSize = 9.0f;
} // namespace padButton

namespace noteStrip
{
/** The note strip's outline (the pad glow draws its line on this edge). */
inline juce::Rectangle<float> bounds()
{
    return { 11.0f, 346.0f, 598.0f, 130.0f };
}
constexpr float cornerSize = 20.0f;
constexpr int numNotes = 25; // 48 to 72 over the window's width
constexpr int firstNote = 48;
} // namespace noteStrip

constexpr int lockSize = 64;
} // namespace skingen
