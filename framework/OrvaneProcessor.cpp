/*
 * Provides the shared processor state behind the accessors, and the channel layouts the product
 * accepts. Strings and lists are copied under JUCE's callback lock, which wrappers also hold
 * around audio processing, so it must be held only briefly. The bypass flag is atomic and needs no
 * lock.
 */
#include "OrvaneProcessor.h"

OrvaneProcessor::OrvaneProcessor() = default;
OrvaneProcessor::~OrvaneProcessor() = default;

const juce::String OrvaneProcessor::getName() const
{
    return JucePlugin_Name;
}

bool OrvaneProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto inputs = layouts.getMainInputChannels();
    const auto outputs = layouts.getMainOutputChannels();

    // Mono may stay mono or widen to stereo; stereo input needs stereo output. Stereo to mono is
    // refused, and so is a layout without input.
    if (inputs == 1)
        return outputs == 1 || outputs == 2;

    return inputs == 2 && outputs == 2;
}

void OrvaneProcessor::setBypass (bool shouldBeBypassed)
{
    bypassed.store (shouldBeBypassed, std::memory_order_relaxed);
}

juce::String OrvaneProcessor::getCurrentPresetPath() const
{
    const juce::ScopedLock sl (getCallbackLock());
    // The returned copy is made before the lock is released, so a later set cannot alter it.
    return currentPresetPath;
}

void OrvaneProcessor::setCurrentPresetPath (const juce::String& path)
{
    const juce::ScopedLock sl (getCallbackLock());
    currentPresetPath = path;
}

juce::StringArray OrvaneProcessor::getLockedParameters() const
{
    const juce::ScopedLock sl (getCallbackLock());
    return lockedParameters;
}

void OrvaneProcessor::setLockedParameters (const juce::StringArray& names)
{
    const juce::ScopedLock sl (getCallbackLock());
    lockedParameters = names;
}

juce::String OrvaneProcessor::getParameterLockText() const
{
    const juce::ScopedLock sl (getCallbackLock());
    return parameterLockText;
}

void OrvaneProcessor::setParameterLockText (const juce::String& text)
{
    const juce::ScopedLock sl (getCallbackLock());
    parameterLockText = text;
}

juce::String OrvaneProcessor::getRandomLockText() const
{
    const juce::ScopedLock sl (getCallbackLock());
    return randomLockText;
}
