/*
 * Checks how the processor's settings leave it and come back: as the host's binary state, as
 * clipboard text and as preset files. The usual path is to set values on one processor with
 * setSomething, save them, restore them into a second one and compare the two through
 * parameterValues. Refused input goes to a processor whose values were noted beforehand, so that a
 * partial change shows. InitPresetCases works in the folder that SettingsStore names, not in one
 * of its own, and a processor looks for Init.bvp there when it is constructed, so that test
 * removes the file at both ends.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

using namespace quorvel::testing;

namespace
{
// The values come in parameter index order, so two processors can be compared as whole vectors and
// an entry can be looked up by its index constant.
std::vector<float> parameterValues (QuorvelProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

juce::MemoryBlock stateOf (QuorvelProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

juce::File presetsFolder()
{
    return SettingsStore().getPresetsFolder();
}

juce::String readText (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes.toString();
}

// Sets ten parameters to fixed values, among them 0.25 for decay and a bypass that is on. Tests
// lean on both: InitPresetCases expects 0.25 as the new default, and the preset tests expect
// bypass to stay as it was although the saving processor had it on.
void setSomething (QuorvelProcessor& processor)
{
    const std::vector<float> values { 0.3f, 0.6f, 0.25f, 0.35f, 0.5f, 0.0f, 0.4f, 0.8f, 0.6f, 1.0f };
    for (int i = 0; i < (int) values.size(); ++i)
        setParameter (processor, i, values[(size_t) i]);
}
} // namespace

TEST (State, HostStateBytes)
{
    auto processor = makePreparedProcessor();
    processor->setCurrentPresetPath ("/presets/Hands.bvp");
    processor->setParameterLockText ("Decay|Bypass");

    const auto block = stateOf (*processor);
    const auto* bytes = static_cast<const char*> (block.getData());

    // Nine bytes are the frame alone: a 4-byte marker, a 4-byte text length and the closing zero.
    // The reads below need at least that much.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    // The stored length leaves out the 8 header bytes and the closing zero, so a block of 1009
    // bytes stores 1000.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], '\0');

    const juce::String text (juce::CharPointer_UTF8 (bytes + 8));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const juce::StringArray order { "ToneFreq",        "ToneGain",    "Decay",    "RepetitionsAmount",
                                    "RepetitionsRate", "Randomness",  "Reverb",   "Gain",
                                    "Source",          "Bypass",      "WaveFile", "Tuned",
                                    "Velocity",        "Dynamic",     "OneShot",  "RoundRobin",
                                    "Limiter",         "CompactView", "Version",  "Preset",
                                    "ParameterLock",   "RandomLock" };
    auto position = text.indexOf ("<Quorvel_SETTINGS ");
    ASSERT_GE (position, 0);

    for (const auto& name : order)
    {
        // Each search starts at the previous match, so an attribute that is missing or out of
        // order gives -1 and fails. The leading space keeps Gain from matching inside ToneGain.
        const auto next = text.indexOf (position, " " + name + "=\"");
        EXPECT_GT (next, position) << name;
        position = next;
    }

    EXPECT_TRUE (text.contains ("Version=\"1.5.3\""));
    EXPECT_TRUE (text.contains ("Preset=\"/presets/Hands.bvp\""));
    EXPECT_TRUE (text.contains ("ParameterLock=\"Decay|Bypass\""));
    EXPECT_TRUE (text.contains ("RandomLock=\"\""));
}

TEST (State, RoundTripIntoAFreshInstance)
{
    const auto folder = freshFolder ("round-trip");
    auto original = makePreparedProcessor();
    setSomething (*original);
    // The play settings get the opposite of what GlobalPlaySettingsRule sees a processor keep
    // (tuned and velocity off, curve 0, one-shot and round robin on), so that a restored value can
    // be told from an untouched one.
    original->setTuned (true);
    original->setVelocityEnabled (true);
    original->setVelocityCurve (2);
    original->setOneShot (false);
    original->setRoundRobin (false);
    original->setLimiter (true);
    original->setCurrentPresetPath ("/p/Snappy.bvp");
    original->setParameterLockText ("Decay|Gain|Bypass");

    juce::AudioBuffer<float> audio (1, 1000);
    audio.clear();
    const auto sample = folder.getChildFile ("s.wav");
    writeWav (sample, audio, 44100.0);
    ASSERT_TRUE (original->setCustomSample (sample.getFullPathName()));
    // Set after the sample is loaded, so that the state saves 0.6 whatever the loading did to this
    // parameter.
    setParameter (*original, source, 0.6f);

    const auto block = stateOf (*original);
    auto restored = makePreparedProcessor();
    restored->setStateInformation (block.getData(), (int) block.getSize());

    // Decay, Gain and Bypass are locked in the saved text, yet their values come back: locks hold
    // against presets, not against the host state that carries them.
    EXPECT_EQ (parameterValues (*restored), parameterValues (*original));
    EXPECT_EQ (restored->getCustomSamplePath(), sample.getFullPathName());
    EXPECT_NE (restored->getSampleAudio (0, 3), nullptr);
    EXPECT_TRUE (restored->isTuned());
    EXPECT_TRUE (restored->isVelocityEnabled());
    EXPECT_EQ (restored->getVelocityCurve(), 2);
    EXPECT_FALSE (restored->isOneShot());
    EXPECT_FALSE (restored->isRoundRobin());
    EXPECT_TRUE (restored->isLimiterOn());
    EXPECT_EQ (restored->getCurrentPresetPath(), "/p/Snappy.bvp");
    EXPECT_EQ (restored->getParameterLockText(), "Decay|Gain|Bypass");
    EXPECT_EQ (restored->getLockedParameters(), (juce::StringArray { "Decay", "Gain", "Bypass" }));
    EXPECT_TRUE (restored->isBypassed());
}

namespace
{
/** A host's listener that asks another thread, as the audio thread would, whether the
    callback lock is free each time a parameter change is announced. */
struct LockProbingHost : juce::AudioProcessorListener
{
    explicit LockProbingHost (QuorvelProcessor& p) : processor (p)
    {
        static_cast<juce::AudioProcessor&> (processor).addListener (this);
    }
    ~LockProbingHost() override { static_cast<juce::AudioProcessor&> (processor).removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        ++changes;

        // The callback lock is re-entrant, so the announcing thread would get it even while
        // holding it; only a different thread can tell. tryEnter returns at once, whereas a
        // blocking enter on a held lock would deadlock, since the announcing thread waits in the
        // join below.
        std::thread audio (
            [this]
            {
                if (processor.getCallbackLock().tryEnter())
                    processor.getCallbackLock().exit();
                else
                    ++changesUnderTheLock;
            });
        // The join puts the other thread's increment before the next announcement and the final
        // read, so a plain int is enough for the counter.
        audio.join();
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    QuorvelProcessor& processor;
    int changes = 0;
    int changesUnderTheLock = 0;
};
} // namespace

TEST (State, HostHearsRestoredValuesWithoutTheCallbackLockHeld)
{
    auto original = makePreparedProcessor();
    setSomething (*original);
    const auto block = stateOf (*original);

    auto restored = makePreparedProcessor();
    // Attached after the processor is prepared, so that the count covers the restore alone, and
    // declared after it, so that the listener is removed while the processor still exists.
    const LockProbingHost host (*restored);
    restored->setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (host.changes, quorvel::parameters::count);
    EXPECT_EQ (host.changesUnderTheLock, 0);
}

TEST (State, LockTextSplitsAtEveryBar)
{
    // Empty text gives an empty list, not a list with one empty name, while a bar at the end does
    // add an empty last name.
    const std::vector<std::pair<juce::String, juce::StringArray>> cases {
        { "", {} }, { "Decay", { "Decay" } }, { "Decay|Gain", { "Decay", "Gain" } }, { "Decay|", { "Decay", "" } }
    };

    for (const auto& [text, expected] : cases)
    {
        auto source = std::make_unique<QuorvelProcessor>();
        source->setParameterLockText (text);
        const auto block = stateOf (*source);
        auto target = std::make_unique<QuorvelProcessor>();
        target->setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (target->getLockedParameters(), expected) << text;
    }
}

TEST (State, BadBlobsAreRefusedAndChangeNothing)
{
    auto processor = makePreparedProcessor();
    setSomething (*processor);
    processor->setCurrentPresetPath ("/presets/mine.bvp");
    processor->setParameterLockText ("Gain");
    const auto before = parameterValues (*processor);
    const auto good = stateOf (*processor);

    std::vector<juce::MemoryBlock> blobs;
    // The damaged blobs run from no bytes at all, through 8 that are header only, to almost the
    // whole state. Those cut from the good state keep its full text length in the header, so that
    // number promises more than is there.
    blobs.emplace_back();
    blobs.emplace_back ("junk", 4);
    blobs.emplace_back (good.getData(), 8);
    blobs.emplace_back (good.getData(), 20);
    blobs.emplace_back (good.getData(), good.getSize() / 2);
    blobs.emplace_back (good.getData(), good.getSize() - 3); // cut inside the element's closing
    {
        // The frame and the XML are valid here and only the element name is foreign, so its preset
        // path and locks must not be taken over either.
        juce::XmlElement other ("OTHER_SETTINGS");
        other.setAttribute ("Preset", "/elsewhere.bvp");
        other.setAttribute ("ParameterLock", "Decay");
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (other, block);
        blobs.push_back (block);
    }
    {
        juce::MemoryBlock notXml;
        juce::MemoryOutputStream out (notXml, false);
        out.writeInt (0x21324356);
        out.writeInt (14);
        out.write ("not xml at all", 14);
        // The stream trims the block to the 4 + 4 + 14 = 22 bytes written only when flushed, and
        // the copy below is taken while the stream still exists.
        out.flush();
        blobs.push_back (notXml);
    }

    for (const auto& blob : blobs)
    {
        SCOPED_TRACE (blob.getSize());
        // Both entry points are tried: this one reports the refusal, while setStateInformation
        // returns nothing, so only the unchanged values can tell.
        EXPECT_FALSE (processor->restoreStateInformation (blob.getData(), (int) blob.getSize()));
        processor->setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (parameterValues (*processor), before);
        EXPECT_EQ (processor->getCurrentPresetPath(), "/presets/mine.bvp");
        EXPECT_EQ (processor->getParameterLockText(), "Gain");
    }

    // The same processor accepts the intact blob, so the refusals above come from the damage and
    // not from the processor's condition.
    EXPECT_TRUE (processor->restoreStateInformation (good.getData(), (int) good.getSize()));
}

TEST (State, BadValuesFallBackPerAttribute)
{
    auto processor = makePreparedProcessor();
    auto xml = processor->createStateXml();
    xml->setAttribute ("ToneFreq", "abc");  // not a number: reads as 0
    xml->setAttribute ("Decay", "nan");     // not finite: default
    xml->setAttribute ("Gain", "1e300");    // too large for a float: default
    xml->setAttribute ("Reverb", "5");      // out of range: clamped
    xml->setAttribute ("ToneGain", "0.75"); // valid
    xml->removeAttribute ("Randomness");    // missing: default
    xml->setTagName ("quorvel_settings");   // the name test ignores case

    processor->applyClipboardText (xml->toString());
    const auto& parameters = processor->getParameters();

    EXPECT_EQ (parameters[toneFreq]->getValue(), 0.0f);
    // The default is asked of the parameter rather than written as a number, since an Init preset
    // can replace it.
    EXPECT_EQ (parameters[decay]->getValue(), parameters[decay]->getDefaultValue());
    EXPECT_EQ (parameters[gain]->getValue(), parameters[gain]->getDefaultValue());
    EXPECT_EQ (parameters[reverb]->getValue(), 1.0f);
    EXPECT_FLOAT_EQ (parameters[toneGain]->getValue(), 0.75f);
    EXPECT_EQ (parameters[randomness]->getValue(), parameters[randomness]->getDefaultValue());
}

TEST (State, ClipboardTextRoundTripAndJunk)
{
    auto source = makePreparedProcessor();
    setSomething (*source);
    const auto text = source->getStateAsClipboardText();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_FALSE (text.contains ("Preset=")) << "clipboard text carries no preset path or locks";
    EXPECT_FALSE (text.contains ("ParameterLock="));

    auto target = makePreparedProcessor();
    target->setCurrentPresetPath ("/kept.bvp");
    target->applyClipboardText (text);
    EXPECT_EQ (parameterValues (*target), parameterValues (*source));
    EXPECT_EQ (target->getCurrentPresetPath(), "/kept.bvp");

    const auto before = parameterValues (*target);
    // 0.9 is not among the values of setSomething, so a ToneFreq taken from one of these texts
    // would show. The last text holds a complete settings element and has to be refused for its
    // DOCTYPE alone.
    for (const auto* junk : { "", "hello", "<Other ToneFreq=\"0.9\"/>", "<Quorvel_SETTINGS ToneFreq=\"0.9\"",
                              "<!DOCTYPE x [<!ENTITY a \"b\">]><Quorvel_SETTINGS ToneFreq=\"0.9\"/>" })
    {
        target->applyClipboardText (junk);
        EXPECT_EQ (parameterValues (*target), before) << junk;
    }
}

TEST (State, GlobalPlaySettingsRule)
{
    auto source = std::make_unique<QuorvelProcessor>();
    source->setTuned (true);
    source->setVelocityEnabled (true);
    source->setVelocityCurve (1);
    source->setOneShot (false);
    source->setRoundRobin (false);
    source->setLimiter (true);
    const auto block = stateOf (*source);

    for (auto useGlobal : { false, true })
    {
        auto target = std::make_unique<QuorvelProcessor>();
        // Set before the restore, which depends on it: the five play settings come from the state
        // when this is false and stay the processor's own when it is true.
        target->setUseGlobalSettings (useGlobal);
        target->setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_EQ (target->isTuned(), ! useGlobal);
        EXPECT_EQ (target->isVelocityEnabled(), ! useGlobal);
        EXPECT_EQ (target->getVelocityCurve(), useGlobal ? 0 : 1);
        EXPECT_EQ (target->isOneShot(), useGlobal);
        EXPECT_EQ (target->isRoundRobin(), useGlobal);
        EXPECT_TRUE (target->isLimiterOn()) << "the soft clip is not a play setting";
    }
}

//==============================================================================
TEST (Presets, SavedFileMatchesTheFixture)
{
    const auto folder = freshFolder ("preset-save");
    auto processor = std::make_unique<QuorvelProcessor>();
    const auto file = folder.getChildFile ("sub").getChildFile ("Default.bvp");

    EXPECT_EQ (processor->savePreset (file.getFullPathName()), "");

    // The texts must match character for character, so a change to a default value, the attribute
    // order or the layout calls for a new fixture. An Init preset left in the presets folder could
    // make them differ too.
    const juce::File fixture (QUORVEL_SOURCE_DIR "/tests/plugin/fixtures/Default.bvp");
    EXPECT_EQ (readText (file), readText (fixture));
}

TEST (Presets, LoadingSkipsBypassAndLockedParameters)
{
    const auto folder = freshFolder ("preset-load");
    auto source = std::make_unique<QuorvelProcessor>();
    setSomething (*source);
    const auto file = folder.getChildFile ("Some.bvp");
    ASSERT_EQ (source->savePreset (file.getFullPathName()), "");

    auto target = std::make_unique<QuorvelProcessor>();
    // The lock says Tone Freq, with a space, while the state writes the attribute as ToneFreq; it
    // has to hold for that parameter all the same.
    target->setLockedParameters ({ "Gain", "Tone Freq" });
    const auto before = parameterValues (*target);
    target->loadPreset (file.getFullPathName());

    const auto after = parameterValues (*target);
    const auto wanted = parameterValues (*source);

    for (int i = 0; i < (int) after.size(); ++i)
    {
        // Bypass is kept without a lock, the other two because of theirs.
        const auto kept = i == bypass || i == gain || i == toneFreq;
        EXPECT_EQ (after[(size_t) i], kept ? before[(size_t) i] : wanted[(size_t) i]) << i;
    }

    EXPECT_EQ (target->getCurrentPresetPath(), file.getFullPathName());
}

TEST (Presets, RejectedFilesChangeOnlyThePresetPath)
{
    const auto folder = freshFolder ("preset-rejected");
    auto writer = std::make_unique<QuorvelProcessor>();
    setSomething (*writer);
    const auto valid = folder.getChildFile ("valid.bvp");
    ASSERT_EQ (writer->savePreset (valid.getFullPathName()), "");
    const auto validText = readText (valid);

    auto write = [&] (const juce::String& name, const juce::String& text)
    {
        auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    };

    // A marker-less file, a foreign element, an empty file, an oversized file, a DOCTYPE
    // pointing at a local file, a directory, a FIFO, and no file at all.
    juce::String oversized = validText.replace ("?>", "?><!--" + juce::String::repeatedString ("x", 1100000) + "-->");
    // The foreign element name differs by one added letter, so a check of its start alone would
    // let it through. The oversized text carries its 1,100,000 extra characters in an XML comment,
    // so its size has to stop it. The last three entries are only names at this point; the
    // directory and the FIFO are made below, before the loop loads them.
    const juce::StringArray paths {
        write ("nomarker.bvp", "<?xml version=\"1.0\"?><Something ToneFreq=\"0.9\"/>").getFullPathName(),
        write ("foreign.bvp", validText.replace ("<Quorvel_SETTINGS", "<Quorvel_SETTINGSX")).getFullPathName(),
        write ("empty.bvp", "").getFullPathName(),
        write ("big.bvp", oversized).getFullPathName(),
        write ("doctype.bvp", validText.replace ("?>", "?><!DOCTYPE q SYSTEM \"/etc/passwd\">")).getFullPathName(),
        folder.getChildFile ("dir.bvp").getFullPathName(),
        folder.getChildFile ("fifo.bvp").getFullPathName(),
        folder.getChildFile ("missing.bvp").getFullPathName(),
    };
    folder.getChildFile ("dir.bvp").createDirectory();
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that did so
    // would hang this test instead of failing it.
    ASSERT_EQ (mkfifo (folder.getChildFile ("fifo.bvp").getFullPathName().toRawUTF8(), 0600), 0);

    auto target = std::make_unique<QuorvelProcessor>();
    const auto before = parameterValues (*target);

    for (const auto& path : paths)
    {
        target->loadPreset (path);
        EXPECT_EQ (parameterValues (*target), before) << path;
        EXPECT_EQ (target->getCurrentPresetPath(), path);
    }
}

TEST (Presets, FailedSavesReportAndLeaveFilesAlone)
{
    const auto folder = freshFolder ("preset-fail");
    auto processor = std::make_unique<QuorvelProcessor>();

    const auto directory = folder.getChildFile ("isdir.bvp");
    directory.createDirectory();
    EXPECT_EQ (processor->savePreset (directory.getFullPathName()), QuorvelProcessor::saveErrorText);
    EXPECT_TRUE (directory.isDirectory());

    const auto locked = folder.getChildFile ("locked");
    locked.createDirectory();
    const auto old = locked.getChildFile ("old.bvp");
    old.replaceWithText ("old preset");
    // The old file keeps its own write permission; only the folder is closed, so that files in it
    // cannot be created, renamed or replaced. The failure expected for old.bvp therefore also
    // shows that savePreset does not write straight into an existing file.
    locked.setReadOnly (true);

    // Permissions do not bind a superuser, whose saves would succeed, so these checks run only
    // where the folder really refuses writing.
    if (! locked.hasWriteAccess())
    {
        EXPECT_EQ (processor->savePreset (old.getFullPathName()), QuorvelProcessor::saveErrorText);
        EXPECT_EQ (readText (old), "old preset");
        EXPECT_EQ (processor->savePreset (locked.getChildFile ("new.bvp").getFullPathName()),
                   QuorvelProcessor::saveErrorText);
        EXPECT_FALSE (locked.getChildFile ("new.bvp").exists());
    }

    locked.setReadOnly (false);
    // Only the lengths of these texts are pinned, so rewording one fails here if its character
    // count changes.
    EXPECT_EQ (std::string (QuorvelProcessor::saveErrorText).size(), 24u);
    EXPECT_EQ (std::string (QuorvelProcessor::presetMarker).size(), 14u);
    EXPECT_EQ (std::string (QuorvelProcessor::saveCheckMarker).size(), 8u);
}

TEST (Presets, InitPresetCases)
{
    const auto folder = presetsFolder();
    const auto init = folder.getChildFile ("Init.bvp");
    // The first case needs the file to be absent, and an interrupted run may have left one.
    init.deleteFile();

    // No Init preset: built-in defaults and the fixed word.
    {
        auto processor = std::make_unique<QuorvelProcessor>();
        EXPECT_EQ (processor->getCurrentPresetPath(), "Init");
        EXPECT_EQ (processor->getParameters()[decay]->getDefaultValue(), 0.5f);
        EXPECT_EQ (processor->getParameters()[decay]->getValue(), 0.5f);
    }

    // A valid Init preset: its values become the defaults (Bypass is not taken from it).
    {
        // The writer is built while there is no Init.bvp and the processor under test only after
        // the save, because the preset is read during construction.
        auto writer = std::make_unique<QuorvelProcessor>();
        setSomething (*writer);
        ASSERT_EQ (writer->savePreset (init.getFullPathName()), "");

        auto processor = std::make_unique<QuorvelProcessor>();
        EXPECT_EQ (processor->getCurrentPresetPath(), init.getFullPathName());
        EXPECT_FLOAT_EQ (processor->getParameters()[decay]->getValue(), 0.25f);
        EXPECT_FLOAT_EQ (processor->getParameters()[decay]->getDefaultValue(), 0.25f);
        EXPECT_FLOAT_EQ (processor->getParameters()[gain]->getDefaultValue(),
                         writer->getParameters()[gain]->getValue());
        // The saving processor had bypass on, so 0 here shows that the value was left out.
        EXPECT_EQ (processor->getParameters()[bypass]->getValue(), 0.0f);
        EXPECT_FALSE (processor->isBypassed());
    }

    // A rejected Init preset: the path names it, the defaults stay built-in.
    {
        init.replaceWithText ("<?xml version=\"1.0\"?><Nothing/>");
        auto processor = std::make_unique<QuorvelProcessor>();
        EXPECT_EQ (processor->getCurrentPresetPath(), init.getFullPathName());
        EXPECT_EQ (processor->getParameters()[decay]->getDefaultValue(), 0.5f);
    }

    // Something other than a regular file in its place is no Init preset, and nothing waits for it.
    {
        // mkfifo fails on a name that exists, so the file of the previous case has to go first.
        init.deleteFile();
        ASSERT_EQ (mkfifo (init.getFullPathName().toRawUTF8(), 0600), 0);
        auto processor = std::make_unique<QuorvelProcessor>();
        EXPECT_EQ (processor->getCurrentPresetPath(), "Init");
        EXPECT_EQ (processor->getParameters()[decay]->getDefaultValue(), 0.5f);
    }

    // Processors built by other tests look in the same folder, so nothing may stay behind under
    // this name.
    init.deleteFile();
}
