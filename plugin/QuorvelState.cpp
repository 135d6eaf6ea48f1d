// Plug-in state, preset files, the Init preset and the clipboard.
#include "QuorvelProcessor.h"

#include "RegularFile.h"
#include "SafeXmlText.h"

namespace
{
// A marker lying beyond these bytes counts as absent, which makes loadPreset refuse the file and
// savePreset report an error.
constexpr size_t markerSearchBytes = 4096;

juce::String stateElementName()
{
    // XML tag names cannot contain spaces, so they are taken out of the plug-in name.
    return juce::String (JucePlugin_Name).removeCharacters (" ") + "_SETTINGS";
}

// Accepts null and answers false, so a failed parse can be passed straight in.
bool isStateElement (const juce::XmlElement* element)
{
    return element != nullptr && element->getTagName().equalsIgnoreCase (stateElementName());
}

// Writing and reading both derive the attribute from the parameter's name, so renaming a parameter
// cuts it off from values in existing states and presets.
juce::String attributeNameOf (const juce::AudioProcessorParameter& parameter)
{
    return parameter.getName (50).removeCharacters (" ");
}

/** True when the first bytes of the file can be read and hold the marker. */
bool fileStartContains (const juce::File& file, const char* marker)
{
    const auto start = orvane::readRegularFileStart (file, markerSearchBytes);

    return start.has_value()
           && std::string_view (static_cast<const char*> (start->getData()), start->getSize()).find (marker)
                  != std::string_view::npos;
}

/** Reads JUCE's binary XML form (magic, text length, text) with the safe XML parser. */
std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;

    // The header takes 8 bytes, 4 of magic and 4 of length, so a block of 8 bytes or fewer has no
    // text.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    // A length too big for an int turns negative in the cast and is refused below. A 20-byte block
    // may announce 12 bytes at most.
    const auto stringLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    // A block cut short holds less text than it announces.
    if (stringLength <= 0 || stringLength > sizeInBytes - 8)
        return {};

    const auto* text = static_cast<const char*> (data) + 8;
    // The text ends at the first null byte or at the announced length, whichever comes first, so
    // the search stays inside the block.
    const auto length = (int) (std::find (text, text + stringLength, '\0') - text);

    // JUCE's string conversion of bytes that are not UTF-8 can leave a string its parser overreads.
    if (length <= 0 || ! orvane::isStrictUtf8 (text, (size_t) length))
        return {};

    return orvane::parseXmlText (juce::String::fromUTF8 (text, length));
}
} // namespace

std::unique_ptr<juce::XmlElement> QuorvelProcessor::createStateXml()
{
    // Everything but the sample path is atomic; the path is copied under the callback lock and
    // the element is built after it, so the audio thread never waits for the building.
    const auto samplePath = getCustomSamplePath();
    auto element = std::make_unique<juce::XmlElement> (stateElementName());

    // Values are stored in the normalised 0 to 1 form, which applyStateXml hands back to
    // setValueNotifyingHost unconverted.
    for (auto* parameter : getParameters())
        element->setAttribute (attributeNameOf (*parameter), (double) parameter->getValue());

    element->setAttribute ("WaveFile", samplePath);
    element->setAttribute ("Tuned", isTuned() ? 1 : 0);
    element->setAttribute ("Velocity", isVelocityEnabled() ? 1 : 0);
    element->setAttribute ("Dynamic", getVelocityCurve());
    element->setAttribute ("OneShot", isOneShot() ? 1 : 0);
    element->setAttribute ("RoundRobin", isRoundRobin() ? 1 : 0);
    element->setAttribute ("Limiter", isLimiterOn() ? 1 : 0);
    element->setAttribute ("CompactView", compactView ? 1 : 0);
    element->setAttribute ("Version", JucePlugin_VersionString);
    return element;
}

// Common path for host state, presets and pasted text. A null or foreign element changes no
// setting. With isPresetLoad set, the bypass and the locked parameters keep their values.
void QuorvelProcessor::applyStateXml (const juce::XmlElement* element, bool isPresetLoad)
{
    waitForExport();
    suspendProcessing (true);

    if (isStateElement (element))
    {
        // Files are looked for, opened and read before the callback lock is taken, so a slow
        // disk never holds up the host's audio thread.
        const auto storedPath = element->getStringAttribute ("WaveFile");
        auto samplePath = storedPath;
        auto sampleMissing = false;

        if (samplePath.isNotEmpty() && ! isUsableSampleFile (samplePath))
        {
            // A sample found elsewhere replaces the stored path. Otherwise loading goes on with
            // the old path and the user is told at the end.
            if (const auto moved = findMovedSample (samplePath); moved.isNotEmpty())
                samplePath = moved;
            else
                sampleMissing = true;
        }

        auto customSample = prepareCustomSample (samplePath, samplePath.isEmpty());

        // No block renders while processing is suspended, so the engine is reset and set up
        // outside the callback lock; the lock is held only to swap the path and the sounds.
        outputFilter.reset();
        keyboardState.reset();
        reverb.reset();

        // Attributes missing from the state fall back to the defaults given here: one-shot and
        // round robin on, the other options off or 0.
        if (! useGlobalSettings)
        {
            setTuned (element->getBoolAttribute ("Tuned", false));
            setVelocityEnabled (element->getBoolAttribute ("Velocity", false));
            setVelocityCurve (element->getIntAttribute ("Dynamic", 0));
            setOneShot (element->getBoolAttribute ("OneShot", true));
            setRoundRobin (element->getBoolAttribute ("RoundRobin", true));
        }

        setLimiter (element->getBoolAttribute ("Limiter", false));

        juce::StringArray locked;

        {
            const juce::ScopedLock sl (getCallbackLock());
            storeCustomSamplePath (samplePath);
            ++sampleGeneration;
            swapCustomSample (customSample);
            // The names are copied so that the parameter loop, which calls out to the host, runs
            // without the callback lock.
            locked = lockedParameters;
        }

        for (auto* parameter : getParameters())
        {
            const auto attribute = attributeNameOf (*parameter);

            if (isPresetLoad && (parameter == bypassParameter || locked.contains (parameter->getName (50))))
                continue;

            // A parameter missing from the state goes to its default, not its present value. After
            // applyInitPreset that default can be the Init preset's value.
            const auto defaultValue = parameter->getDefaultValue();
            auto value = (float) element->getDoubleAttribute (attribute, (double) defaultValue);

            // Text in the attribute can parse to NaN or infinity, which must not reach the
            // parameter.
            if (! std::isfinite (value))
                value = defaultValue;

            // The gesture pair tells the host that this is one complete edit.
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (value);
            parameter->endChangeGesture();
        }

        if (sampleMissing)
            showSampleNotFound (storedPath);
    }

    suspendProcessing (false);
}

void QuorvelProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto element = createStateXml();
    juce::String preset, parameterLocks, randomLocks;

    {
        // All three strings are copied under one lock, so they belong to the same moment.
        const juce::ScopedLock sl (getCallbackLock());
        preset = currentPresetPath;
        parameterLocks = parameterLockText;
        randomLocks = randomLockText;
    }

    // These three attributes go only into the host's state; presets and clipboard text come from
    // createStateXml without them.
    element->setAttribute ("Preset", preset);
    element->setAttribute ("ParameterLock", parameterLocks);
    element->setAttribute ("RandomLock", randomLocks);
    copyXmlToBinary (*element, destData);
}

void QuorvelProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restoreStateInformation (data, sizeInBytes);
}

// Returns false, with nothing changed, when the block is malformed or has another root tag. True
// means the state was accepted, even if its sample was not found.
bool QuorvelProcessor::restoreStateInformation (const void* data, int sizeInBytes)
{
    const auto element = parseStateBlob (data, sizeInBytes);

    if (! isStateElement (element.get()))
        return false;

    const auto preset = element->getStringAttribute ("Preset");
    const auto lockText = element->getStringAttribute ("ParameterLock");
    // Names are separated by bars, so "Gain|Pan" locks two parameters.
    auto locks = lockText.isNotEmpty() ? juce::StringArray::fromTokens (lockText, "|", "") : juce::StringArray();

    {
        const juce::ScopedLock sl (getCallbackLock());
        currentPresetPath = preset;
        // The swap leaves the old list in the local variable, which is freed after the lock is
        // released.
        lockedParameters.swapWith (locks);
        parameterLockText = lockText;
    }

    applyStateXml (element.get(), false);
    return true;
}

//==============================================================================
void QuorvelProcessor::loadPreset (const juce::String& path)
{
    // Recorded before the checks below, so the current path changes even when the file is refused.
    setCurrentPresetPath (path);

    if (! juce::File::isAbsolutePath (path))
        return;

    const juce::File file (path);

    // Looks at the start of the file first, so a file without the marker is never read in full.
    if (! fileStartContains (file, presetMarker))
        return;

    const auto text = orvane::readXmlTextFile (file);
    const auto element = text.has_value() ? orvane::parseXmlText (*text) : nullptr;
    // Unreadable or unparsable text arrives here as null, which applyStateXml ignores.
    applyStateXml (element.get(), true);
}

// Returns an empty string on success and the error text on failure.
juce::String QuorvelProcessor::savePreset (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path))
        return saveErrorText;

    const juce::File file (path);
    const auto element = createStateXml();

    // The writer goes through a temporary file beside the target, so a failed write leaves the
    // old preset (or no file) in place.
    const auto written =
        file.getParentDirectory().createDirectory().wasOk() && ! file.isDirectory() && element->writeTo (file, {});

    // The file is read back to confirm the save. Requiring presetMarker as well means the result
    // passes the check loadPreset makes.
    if (written && fileStartContains (file, saveCheckMarker) && fileStartContains (file, presetMarker))
        return {};

    return saveErrorText;
}

void QuorvelProcessor::applyInitPreset()
{
    waitForExport();
    suspendProcessing (true);

    const auto presetsFolder = settings.getPresetsFolder();
    // Without a presets folder this is an empty File, which leads to the branch that uses the
    // defaults.
    const auto initPreset = presetsFolder != juce::File() ? presetsFolder.getChildFile ("Init.bvp") : juce::File();

    if (orvane::isReadableRegularFile (initPreset))
    {
        // The flag gets its former value back when this block ends.
        const juce::ScopedValueSetter<bool> waitForEditor (reportsWaitForEditor, true);
        loadPreset (initPreset.getFullPathName());

        // Must follow the load: the values now in place become the defaults that later resets and
        // incomplete states return to. Parameters of other types keep theirs.
        for (auto* parameter : getParameters())
        {
            if (auto* floatParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (parameter))
                floatParameter->setDefaultValue (floatParameter->getValue());
            else if (auto* boolParameter = dynamic_cast<orvane::OrvaneParameterBool*> (parameter))
                boolParameter->setDefaultValue (boolParameter->getValue());
        }
    }
    else
    {
        // Without an Init file only the parameters are reset; the sample and the playing options
        // stay as they are.
        for (auto* parameter : getParameters())
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
    }

    suspendProcessing (false);
}

//==============================================================================
juce::String QuorvelProcessor::getStateAsClipboardText()
{
    return createStateXml()->toString();
}

void QuorvelProcessor::applyClipboardText (const juce::String& text)
{
    const auto element = orvane::parseXmlText (text);
    // Pasting is not treated as a preset load, so it also overwrites the bypass and the locked
    // parameters.
    applyStateXml (element.get(), false);
}

void QuorvelProcessor::copyPresetToClipboard()
{
    juce::SystemClipboard::copyTextToClipboard (getStateAsClipboardText());
}

void QuorvelProcessor::pastePresetFromClipboard()
{
    applyClipboardText (juce::SystemClipboard::getTextFromClipboard());
}
