// The custom sample: source 3, read from a WAV file of the user's.
#include "QuorvelProcessor.h"

#include "FolderEntries.h"
#include "RegularFile.h"

namespace
{
// Both limits are themselves accepted. The lower one also refuses a rate of 0, which
// setCustomSample relies on when it divides by the rate.
constexpr double lowestSampleRate = 8000.0;
constexpr double highestSampleRate = 384000.0;

/** JUCE's WAV reader never finishes a read of frames wider than its own buffer, and decodes only
    these sample sizes: such files are refused before anything is read from them. */
bool hasUsableFrames (const juce::AudioFormatReader& reader)
{
    const auto bits = reader.bitsPerSample;
    return reader.numChannels >= 1 && reader.numChannels <= QuorvelProcessor::maximumSampleChannels
           && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}
} // namespace

bool QuorvelProcessor::isUsableSampleFile (const juce::String& path)
{
    // Only an absolute path to a regular file: a FIFO or a device would block the reader forever.
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) && orvane::isReadableRegularFile (juce::File (path));
}

// Gives null for every kind of refusal, so callers need a single check before they use the reader.
std::unique_ptr<juce::AudioFormatReader> QuorvelProcessor::openSampleReader (const juce::File& file)
{
    if (! isUsableSampleFile (file.getFullPathName()))
        return {};

    auto stream = std::make_unique<juce::FileInputStream> (file);

    if (! stream->openedOk())
        return {};

    // createReaderFor takes over the raw stream, and the true makes it delete the stream when no
    // reader can be made, so release() leaks nothing.
    std::unique_ptr<juce::AudioFormatReader> reader (wavFormat.createReaderFor (stream.release(), true));

    if (reader == nullptr || reader->sampleRate < lowestSampleRate || reader->sampleRate > highestSampleRate
        || ! hasUsableFrames (*reader))
        return {};

    return reader;
}

juce::String QuorvelProcessor::findMovedSample (const juce::String& path) const
{
    auto name = path.fromLastOccurrenceOf ("/", false, false);

    // Without a slash the path may be a Windows one: "C:\Claps\a.wav" gives "a.wav". A path with a
    // slash is not split at backslashes, which may be part of a file name there.
    if (! path.containsChar ('/'))
        name = path.fromLastOccurrenceOf ("\\", false, false);

    const auto folder = getCustomSamplesFolder();

    if (name.isEmpty() || ! juce::File::isAbsolutePath (folder))
        return {};

    const auto candidate = juce::File (folder).getChildFile (name).getFullPathName();
    return isUsableSampleFile (candidate) ? candidate : juce::String();
}

// Does the slow reading and decoding before the caller takes the callback lock, so that
// swapCustomSample only has to exchange finished data. If the file cannot be opened the samples
// stay null, and a swap then replaces the former audio with those null slots.
QuorvelProcessor::PreparedCustomSample QuorvelProcessor::prepareCustomSample (const juce::String& path, bool clearOnly)
{
    PreparedCustomSample prepared;
    prepared.clearOnly = clearOnly;

    // The sounds stay unfilled here, and swapCustomSample will leave the audio slots and their
    // flags alone.
    if (clearOnly)
        return prepared;

    // The file is read once; its nine slots share that one copy of the audio.
    if (const auto reader = openSampleReader (juce::File (path)))
        prepared.samples.fill (orvane::SampleAudio::read (*reader, maximumSoundSeconds));

    prepared.sounds = makeClapSounds (prepared.samples);
    return prepared;
}

void QuorvelProcessor::swapCustomSample (PreparedCustomSample& prepared)
{
    // Called under the callback lock; the replaced samples and sounds go back into `prepared`
    // and are released by the caller.
    if (! prepared.clearOnly)
    {
        std::swap (sampleAudio[customSource], prepared.samples);

        setCustomSampleFlags (customSource, true);
    }

    installClapSounds (customSource, prepared.sounds);
}

// The path is stored before the file is checked, so it stays stored when the result is false,
// while the loaded audio and sounds are left as they were.
bool QuorvelProcessor::setCustomSample (const juce::String& path)
{
    waitForExport();

    {
        const juce::ScopedLock sl (getCallbackLock());
        storeCustomSamplePath (path);
        // Reports and dialogs raised for the former path carry the older number and are ignored
        // from now on.
        ++sampleGeneration;
    }

    if (! isUsableSampleFile (path))
        return false;

    suspendProcessing (true);

    const auto reader = openSampleReader (juce::File (path));

    // This reader only serves to check the file and its length, for example 441000 samples at
    // 44100 Hz for 10 seconds. reloadCustomSample opens the file again to decode it.
    if (reader == nullptr || (double) reader->lengthInSamples / reader->sampleRate > maximumUserSampleSeconds)
    {
        suspendProcessing (false);
        return false;
    }

    // suspendProcessing sets a flag and does not count, so the suspension inside this call does
    // not stack, and its closing resume also ends the one begun above.
    reloadCustomSample();

    // The value is normalised: 0.0 is the low end of the parameter's range.
    if (sourceParameter != nullptr)
        sourceParameter->setValueNotifyingHost (0.0f);

    return true;
}

bool QuorvelProcessor::reloadCustomSample()
{
    waitForExport();
    suspendProcessing (true);

    auto prepared = prepareCustomSample (getCustomSamplePath(), false);

    {
        // The lock covers the exchange alone. The replaced audio stays in `prepared` until the
        // function returns, so it is not freed while the lock is held.
        const juce::ScopedLock sl (getCallbackLock());
        swapCustomSample (prepared);
    }

    suspendProcessing (false);
    // All slots were filled from one read, so the first one tells whether the load worked.
    return getSampleAudio (0, customSource) != nullptr;
}

void QuorvelProcessor::clearCustomSample()
{
    waitForExport();
    suspendProcessing (true);

    PreparedCustomSample prepared;
    prepared.clearOnly = true;

    {
        // Path, generation and sounds change under one hold of the lock, so no other holder sees
        // the empty path with the old sounds.
        const juce::ScopedLock sl (getCallbackLock());
        storeCustomSamplePath ({});
        ++sampleGeneration;
        swapCustomSample (prepared);
    }

    suspendProcessing (false);
}

// Takes no lock itself: callers must hold the callback lock, under which getCustomSamplePath reads
// the path. The counter rises even when the same path is stored again.
void QuorvelProcessor::storeCustomSamplePath (const juce::String& path)
{
    customSamplePath = path;
    ++customSamplePathChanges;
}

juce::String QuorvelProcessor::getCustomSamplePath() const
{
    const juce::ScopedLock sl (getCallbackLock());
    return customSamplePath;
}

juce::String QuorvelProcessor::getCustomSamplesFolder() const
{
    const juce::ScopedLock sl (getCallbackLock());
    return customSamplesFolder;
}

void QuorvelProcessor::setCustomSamplesFolder (const juce::String& folder)
{
    const juce::ScopedLock sl (getCallbackLock());
    customSamplesFolder = folder;
}

juce::File QuorvelProcessor::getCustomSamplesFolderInUse()
{
    const auto stored = getCustomSamplesFolder();

    // A stored folder that does not exist yet is accepted; an empty or relative path, or one that
    // names a file, falls back to the settings.
    if (juce::File::isAbsolutePath (stored) && ! juce::File (stored).existsAsFile())
        return juce::File (stored);

    return settings.getCustomSamplesFolder();
}

//==============================================================================
void QuorvelProcessor::showSampleNotFound (const juce::String& path)
{
    // A juce::File needs an absolute path, so a relative one is shown as it stands: "/claps/a.wav"
    // is named "a.wav" in the message, while "claps/a.wav" appears whole in both places.
    const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    const auto fileName = file != juce::File() ? file.getFileName() : path;
    const auto fullPath = file != juce::File() ? file.getFullPathName() : path;

    const SampleNotFoundReport report { fileName,
                                        "The sample \"" + fileName + "\" doesn't exists.\n\nOriginal path: " + fullPath
                                            + "\n\nDo you want to locate it?",
                                        sampleGeneration.load() };

    // An instance being made shows no window: its report waits for the editor, whatever thread
    // makes it (nothing else reaches the instance yet).
    if (reportsWaitForEditor)
    {
        pendingSampleNotFound = report;
        return;
    }

    // A state restored on another thread reports from the message thread.
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        presentSampleNotFound (report);
    }
    else
    {
        // The instance may be deleted before the message is delivered; the weak reference then
        // gives null and the report is dropped.
        juce::WeakReference<QuorvelProcessor> weakThis (this);
        juce::MessageManager::callAsync (
            [weakThis, report]
            {
                if (auto* processor = weakThis.get())
                    processor->presentSampleNotFound (report);
            });
    }
}

void QuorvelProcessor::presentSampleNotFound (const SampleNotFoundReport& report)
{
    // A report made at generation 4 is dropped once a newer path has raised the number to 5.
    if (report.generation != sampleGeneration.load())
        return;

    // Without a display and a window manager the box would take the host down: the editor shows
    // the report when it opens.
    if (! locateUi->canShowDialogs())
    {
        pendingSampleNotFound = report;
        return;
    }

    pendingSampleNotFound.reset();
    juce::WeakReference<QuorvelProcessor> weakThis (this);

    locateUi->showSampleNotFound ("Sample not found", report.message,
                                  [weakThis, fileName = report.fileName, generation = report.generation] (bool locate)
                                  {
                                      if (auto* processor = weakThis.get())
                                          processor->onSampleNotFoundAnswer (locate, fileName, generation);
                                  });
}

bool QuorvelProcessor::hasPendingSampleNotFound() const
{
    return pendingSampleNotFound.has_value() && pendingSampleNotFound->generation == sampleGeneration.load();
}

void QuorvelProcessor::showPendingSampleNotFound()
{
    // The report is taken out before it is presented, because presentSampleNotFound may put it
    // back when no dialog can be shown. Clearing it afterwards would lose it.
    if (const auto report = std::exchange (pendingSampleNotFound, std::nullopt))
        presentSampleNotFound (*report);
}

juce::File QuorvelProcessor::locateStart (const juce::String& missingPath)
{
    if (! juce::File::isAbsolutePath (missingPath))
        return {};

    // The nearest folder on the path that is still there, with the missing file's name in it.
    const juce::File missing (missingPath);
    // With "/a" still there and "/a/b" gone, "/a/b/c.wav" makes the chooser start at "/a/c.wav".
    return orvane::joinName (orvane::findNearestExistingFolder (missing.getParentDirectory()), missing.getFileName());
}

void QuorvelProcessor::onSampleNotFoundAnswer (bool locate, const juce::String& fileName, int requestGeneration)
{
    // The sample may have changed while the box was open, so the number is compared again, then
    // handed on for the same check after the file chooser.
    if (! locate || requestGeneration != sampleGeneration.load())
        return;

    juce::WeakReference<QuorvelProcessor> weakThis (this);

    locateUi->chooseFile ("Locate " + fileName + "...", locateStart (getCustomSamplePath()), "*.wav",
                          [weakThis, requestGeneration] (const juce::File& chosen)
                          {
                              if (auto* p = weakThis.get())
                                  p->onLocatedSample (chosen, requestGeneration);
                          });
}

void QuorvelProcessor::onLocatedSample (const juce::File& chosen, int requestGeneration)
{
    // An empty File also ends here, since isUsableSampleFile refuses an empty path.
    if (requestGeneration != sampleGeneration.load() || ! isUsableSampleFile (chosen.getFullPathName()))
        return;

    {
        const juce::ScopedLock sl (getCallbackLock());
        storeCustomSamplePath (chosen.getFullPathName());
    }

    reloadCustomSample();
}

// Takes ownership and destroys the former object. It must not be null, as the report methods call
// it unchecked.
void QuorvelProcessor::setSampleLocateUi (std::unique_ptr<SampleLocateUi> ui)
{
    locateUi = std::move (ui);
}
