/*
 * Keeps the stored scale, processor->windowSize, and the editor's width in step. The constructor
 * sizes the editor from the scale, resized() derives the scale back from the width and applies it
 * to the child window as a transform, and the single timer saves it later. Because setSize calls
 * resized() before the window exists, that method returns early until the constructor calls it
 * again.
 */
#include "QuorvelEditor.h"

#include "QuorvelPluginWindow.h"
#include "QuorvelProcessor.h"

QuorvelEditor::QuorvelEditor (QuorvelProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      processor (&processorToUse)
{
    setLookAndFeel (&processor->getLookAndFeel());
    // The second true creates the corner grip, so this comes before the mouse listener is added to
    // resizableCorner.
    setResizable (true, true);
    setConstrainer (&sizeConstrainer);

    const auto width = (int) (logicalWidth * processor->windowSize);
    setSize (width, EditorSizeConstrainer::heightForWidth (width));
    setOpaque (true);

    window = std::make_unique<QuorvelPluginWindow> (*processor, *this);
    addAndMakeVisible (*window);
    resized();

    resizableCorner->addMouseListener (this, true);
    window->addMouseListener (this, true);

    // From the message loop, once the editor is up: a host may build the editor while it holds
    // the message manager's lock, and a box shown from here would wait for that lock forever.
    juce::MessageManager::callAsync (
        [editor = juce::Component::SafePointer<QuorvelEditor> (this)]
        {
            if (editor != nullptr)
                editor->processor->showPendingSampleNotFound();
        });
}

QuorvelEditor::~QuorvelEditor()
{
    // The window system's peer outlives this member.
    if (auto* peer = getPeer())
        peer->setConstrainer (nullptr);

    setLookAndFeel (nullptr);
    stopTimer();
    window.reset();
}

void QuorvelEditor::resized()
{
    if (window == nullptr)
        return;

    const auto scale = juce::jlimit (minimumScale, maximumScale, (double) getWidth() / (double) logicalWidth);
    processor->windowSize = scale;
    window->setTransform (juce::AffineTransform::scale ((float) scale));
    window->setTopLeftPosition (0, 0);

    // A running timer is left alone: starting it again here would turn a pending 100 ms reset into
    // a plain save.
    if (! isTimerRunning())
        startTimer (saveDelayMilliseconds);
}

void QuorvelEditor::mouseDown (const juce::MouseEvent& event)
{
    // Clicks on the main window arrive here too, so the component they came from is checked.
    if (resizableCorner != nullptr && event.eventComponent == resizableCorner.get() && event.getNumberOfClicks() >= 2)
        startTimer (resetDelayMilliseconds);
}

void QuorvelEditor::timerCallback()
{
    if (getTimerInterval() == resetDelayMilliseconds)
    {
        processor->windowSize = 1.0;
        setBounds (getX(), getY(), logicalWidth, logicalHeight);
        repaint();
        window->repaint();
    }

    processor->saveGlobalSettings();
    stopTimer();
}

void QuorvelEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}
