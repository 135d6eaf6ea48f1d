// Renders of every kind of session held to stored figures of the same renders: the built-in
// sets and custom samples at three rates, automation, note floods, block sizes from 1 to 4096,
// a sleeping and waking output stage, a mono output and the export. Every voice's random
// sequence is seeded, so each render repeats exactly. A faster render must stay within 1e-6 of
// full scale of what the fixture holds, sample for sample and in each channel's sums.
//
// QUORVEL_WRITE_RENDER_REFERENCE=<file> writes the fixture anew from this build's renders;
// QUORVEL_FULL_RENDER_DIR=<folder> also keeps every whole render there on its first run and
// compares each later run with it sample for sample.
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace quorvel::testing;

namespace
{
// The allowance for one sample, which is -120 dB of full scale. The limits for the sums in
// expectNear are derived from it, so changing it moves all of them.
constexpr double bound = 1.0e-6;
// Part of the fixture's format: fromText expects this many samples for each channel, so a new
// count needs a newly written fixture.
constexpr int sampledFrames = 32;
// The path is joined when the test is compiled, so the fixture is found from whichever folder the
// test is started in.
const juce::File fixtureFile (QUORVEL_SOURCE_DIR "/tests/plugin/fixtures/render-reference.txt");

/** What the fixture keeps of a render: its length, each channel's sum of magnitudes and of
    squares, and the frames at evenly spaced positions. */
struct Fingerprint
{
    int frames = 0, channels = 0;
    // One entry for each channel. The kept samples of channel c begin at c * sampledFrames, so
    // those of the second channel start at 32.
    std::vector<double> sumAbs, sumSquares;
    std::vector<float> samples; // channel by channel

    static Fingerprint of (const juce::AudioBuffer<float>& audio)
    {
        Fingerprint f;
        f.frames = audio.getNumSamples();
        f.channels = audio.getNumChannels();

        for (int channel = 0; channel < f.channels; ++channel)
        {
            const auto* data = audio.getReadPointer (channel);
            // Added up in double, because a float total would lose the small samples of a tail as
            // it grows.
            double a = 0.0, s = 0.0;

            for (int i = 0; i < f.frames; ++i)
            {
                a += std::abs ((double) data[i]);
                s += (double) data[i] * (double) data[i];
            }

            f.sumAbs.push_back (a);
            f.sumSquares.push_back (s);

            for (int k = 0; k < sampledFrames; ++k)
                f.samples.push_back (data[position (k, f.frames)]);
        }

        return f;
    }

    // Takes the middle of the k-th of 32 equal stretches, which keeps clear of the very start and
    // end: in 38400 frames, k = 0 gives 600 and k = 31 gives 37800. The product is formed in 64
    // bits because it can outgrow an int in a very long render.
    static int position (int k, int frames)
    {
        return (int) (((juce::int64) (2 * k + 1) * frames) / (2 * sampledFrames));
    }

    // Writes the two counts, then a pair of sums for each channel, then the kept samples. fromText
    // reads in the same order, so the two must be changed together. With 17 digits a double reads
    // back exactly, and with 9 a float does, so the text adds no error of its own to a comparison.
    std::string toText() const
    {
        std::ostringstream out;
        out.precision (17);
        out << frames << ' ' << channels;

        for (int c = 0; c < channels; ++c)
            out << ' ' << sumAbs[(size_t) c] << ' ' << sumSquares[(size_t) c];

        out.precision (9);

        for (const auto sample : samples)
            out << ' ' << sample;

        return out.str();
    }

    static Fingerprint fromText (const std::string& text)
    {
        std::istringstream in (text);
        Fingerprint f;
        in >> f.frames >> f.channels;
        // The counts come first in the line because they size everything after them: two channels
        // mean four sums and 64 samples.
        f.sumAbs.resize ((size_t) f.channels);
        f.sumSquares.resize ((size_t) f.channels);

        for (int c = 0; c < f.channels; ++c)
            in >> f.sumAbs[(size_t) c] >> f.sumSquares[(size_t) c];

        f.samples.resize ((size_t) (f.channels * sampledFrames));

        for (auto& sample : f.samples)
            in >> sample;

        return f;
    }
};

std::map<std::string, Fingerprint> readFixture()
{
    std::map<std::string, Fingerprint> result;
    std::ifstream in (fixtureFile.getFullPathName().toStdString());
    std::string name, rest;

    // A line is a name, a space and the figures. Reading the name stops at white space, so a
    // scenario's name may not contain any. If a name occurs twice, the later line counts. A file
    // that cannot be opened gives an empty map, and every scenario is then reported as having no
    // figures unless a fixture is being written.
    while (in >> name && std::getline (in, rest))
        result[name] = Fingerprint::fromText (rest);

    return result;
}

/** Within the bound at every kept frame; the sums within what the bound allows for the whole
    render: |Σ|x| - Σ|y|| <= N × bound and |Σx² - Σy²| <= bound × Σ|x + y|. */
void expectNear (const Fingerprint& actual, const Fingerprint& expected)
{
    // The loops below use the sizes of one fingerprint to index both, so the shapes have to agree
    // first. A failed ASSERT leaves only this function, and the test goes on with the next
    // scenario.
    ASSERT_EQ (actual.frames, expected.frames);
    ASSERT_EQ (actual.channels, expected.channels);

    for (int c = 0; c < actual.channels; ++c)
    {
        const auto i = (size_t) c;
        // Each frame may add one bound to the difference, so 38400 frames allow 0.0384. The extra
        // 1.0e-9 leaves room for rounding where the sums are close to zero.
        EXPECT_NEAR (actual.sumAbs[i], expected.sumAbs[i], actual.frames * bound + 1.0e-9) << "channel " << c;
        // x² - y² equals (x - y)(x + y), so a frame contributes at most the bound times |x| + |y|.
        // Added over all frames, that is the bound times the two sums of magnitudes, which the
        // fingerprints already hold.
        EXPECT_NEAR (actual.sumSquares[i], expected.sumSquares[i],
                     bound * (actual.sumAbs[i] + expected.sumAbs[i]) + 1.0e-9)
            << "channel " << c;
    }

    for (size_t k = 0; k < actual.samples.size(); ++k)
        EXPECT_NEAR (actual.samples[k], expected.samples[k], bound) << "kept frame " << k;
}

/** The whole render against the one kept in the folder (written there when it is not yet). */
void compareWithFullRender (const std::string& name, const juce::AudioBuffer<float>& audio)
{
    const auto* folder = std::getenv ("QUORVEL_FULL_RENDER_DIR");

    if (folder == nullptr)
        return;

    // The file holds bare floats, one whole channel after the other, with no header. Its size is
    // therefore the only sign of another length or channel count, and it is checked before any
    // sample is read.
    const auto file = juce::File (folder).getChildFile (name + ".f32");
    const auto bytesPerChannel = (size_t) audio.getNumSamples() * sizeof (float);

    if (! file.existsAsFile())
    {
        file.getParentDirectory().createDirectory();
        juce::FileOutputStream out (file);

        for (int c = 0; c < audio.getNumChannels(); ++c)
            out.write (audio.getReadPointer (c), bytesPerChannel);

        // A first run has nothing to compare with, so it only writes. Deleting a file makes the
        // next run keep its own render as the new reference.
        return;
    }

    juce::MemoryBlock stored;
    ASSERT_TRUE (file.loadFileAsData (stored));
    ASSERT_EQ (stored.getSize(), bytesPerChannel * (size_t) audio.getNumChannels());

    double largest = 0.0;
    // Stays -1 if every sample agrees exactly. It is a position within a channel, and the channel
    // itself is not recorded.
    int where = -1;

    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const auto* expected =
            static_cast<const float*> (stored.getData()) + (size_t) c * (size_t) audio.getNumSamples();

        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (const auto d = std::abs ((double) audio.getSample (c, i) - (double) expected[i]); ! (d <= largest))
            {
                largest = d;
                where = i;
            }
    }

    EXPECT_LE (largest, bound) << name << ": largest difference at frame " << where;
    std::printf ("%s: largest difference from the kept render %.3g\n", name.c_str(), largest);
}

//==============================================================================
void seedVoices (QuorvelProcessor& processor)
{
    // The seed is made from the voice's place: layer 1, source 2, voice 3 gets 1 + 1000 + 200 + 3
    // = 1204. Seeds stay distinct with up to ten sources and a hundred voices in each. A place
    // without a synth is passed over, as is a voice of another type.
    for (int layer = 0; layer < QuorvelProcessor::numLayers; ++layer)
        for (int source = 0; source < QuorvelProcessor::numSources; ++source)
            if (auto* synth = processor.getSynth (layer, source))
                for (int v = 0; v < synth->getNumVoices(); ++v)
                    if (auto* voice = dynamic_cast<orvane::ClapVoice*> (synth->getVoice (v)))
                        voice->setRandomSeed (1 + 1000 * layer + 100 * source + v);
}

/** Decaying noise with a ring, mono or stereo: a custom sample that fills every frame. */
juce::File writeNoiseSample (const juce::String& name, double rate, int channels, int frames)
{
    juce::AudioBuffer<float> audio (channels, frames);
    // The channel count is part of the seed, so the mono and stereo samples hold different noise,
    // each the same in every run. The numbers are drawn channel by channel, and swapping the loops
    // would change the stereo sample and with it the figures that depend on it.
    juce::Random random (42 + channels);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
        {
            const auto envelope = std::exp (-6.0 * i / frames);
            const auto ring = std::sin (0.05 * i * (c + 1));
            // Noise and ring together reach at most 0.6 + 0.3 = 0.9, so the file never clips. The
            // envelope falls from 1 to about 0.0025 over the length of the sample.
            audio.setSample (c, i, (float) (envelope * (0.6 * (random.nextFloat() * 2.0f - 1.0f) + 0.3 * ring)));
        }

    // Each sample has a folder of its own, because freshFolder empties the one it is given and
    // would delete the sample written before.
    const auto file = freshFolder ("render-reference-" + name).getChildFile (name + ".wav");
    writeWav (file, audio, rate);
    return file;
}

/** Renders in blocks whose sizes the function gives, with MIDI and automation added per block. */
juce::AudioBuffer<float> renderSession (QuorvelProcessor& processor, int numSamples, int numChannels,
                                        const std::function<int (int blockNumber)>& blockSize,
                                        const std::function<void (juce::MidiBuffer&, int start, int length)>& addMidi,
                                        const std::function<void (int blockNumber)>& automate = {})
{
    juce::AudioBuffer<float> result (numChannels, numSamples);
    // Made large once, so that setSize can shrink and grow it in the loop without allocating
    // again; the scenarios use blocks of 4096 at most.
    juce::AudioBuffer<float> block (numChannels, 8192);
    juce::MidiBuffer midi;

    // start counts samples and number counts blocks. blockSize must return at least 1, or start
    // never moves on and the loop does not end.
    for (int start = 0, number = 0; start < numSamples; ++number)
    {
        const auto length = std::min (blockSize (number), numSamples - start);
        block.setSize (numChannels, length, false, false, true);
        midi.clear();
        // For each block the size is asked for first, then the MIDI, then the automation, each
        // exactly once. Scenarios that share a random generator between these functions depend on
        // this order. Parameters set here are in force from the block's first sample.
        addMidi (midi, start, length);

        if (automate)
            automate (number);

        {
            const juce::ScopedLock sl (processor.getCallbackLock());
            processor.processBlock (block, midi);
        }

        for (int channel = 0; channel < numChannels; ++channel)
            result.copyFrom (channel, start, block, channel, 0, length);

        start += length;
    }

    return result;
}

/** Note-ons every period samples from the first, at rising velocities. */
auto notesEvery (int period, int first = 0)
{
    // Captured by value, as the function returned here outlives the arguments.
    return [period, first] (juce::MidiBuffer& midi, int start, int length)
    {
        // Positions count from the start of the session, so the notes fall on the same samples
        // whatever the block size. The velocities go up by 29 and wrap within 40 to 127: 40, 69,
        // 98, 127, 68 and so on.
        for (int t = start; t < start + length; ++t)
            if (t >= first && (t - first) % period == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) (40 + ((t - first) / period * 29) % 88)),
                               t - start);
    };
}

auto fixedBlocks (int size)
{
    return [size] (int)
    {
        return size;
    };
}

// The name is the key in the fixture and also the file name of a whole render. The function builds
// its own processor when called, so scenarios share no state and can be added or reordered freely.
struct Scenario
{
    std::string name;
    std::function<juce::AudioBuffer<float>()> render;
};

std::unique_ptr<QuorvelProcessor> sessionProcessor (double rate, int blockSize, int source, float repetitions = 1.0f)
{
    auto processor = makePreparedProcessor (rate, blockSize);
    // Puts the value just below the upper limit of the wanted range: index 0 gives 0.99, 1 gives
    // 0.74, 2 gives 0.49 and 3 gives 0.24. The parameter needs its full name because the argument
    // called source hides it.
    setParameter (*processor, quorvel::parameters::source, 1.0f - 0.25f * (float) source - 0.01f);
    setParameter (*processor, repetitionsAmount, repetitions);
    setParameter (*processor, quorvel::parameters::reverb, 0.6f);
    setParameter (*processor, decay, 0.4f);
    setParameter (*processor, toneFreq, 0.45f);
    setParameter (*processor, toneGain, 0.3f);
    setParameter (*processor, randomness, 0.5f);
    seedVoices (*processor);
    return processor;
}

std::vector<Scenario> scenarios()
{
    std::vector<Scenario> list;
    // Both samples are written before any scenario runs, and the lambdas keep copies of the file
    // paths, which stay usable after this function has returned.
    const auto stereoSample = writeNoiseSample ("stereo", 44100.0, 2, 30000);
    const auto monoSample = writeNoiseSample ("mono", 48000.0, 1, 20000);

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto block = rate > 90000.0 ? 64 : 512;

        for (int source = 0; source < QuorvelProcessor::numSources; ++source)
        {
            list.push_back ({ "sets_" + std::to_string ((int) rate) + "_source" + std::to_string (source), [=]
                              {
                                  auto processor = sessionProcessor (rate, block, source);

                                  if (source == QuorvelProcessor::customSource)
                                  {
                                      // The mono sample runs at the rate it was written for. The
                                      // stereo one, written at 44.1 kHz, also plays at 96 kHz, so
                                      // one case has a session rate that differs from the file's.
                                      EXPECT_TRUE (processor->setCustomSample (
                                          (rate == 48000.0 ? monoSample : stereoSample).getFullPathName()));
                                  }

                                  // The limiter is on for the even sources and off for the odd
                                  // ones, so each rate covers both states.
                                  processor->setLimiter (source % 2 == 0);
                                  processor->setVelocityEnabled (source == 1);
                                  // At 48 kHz this is 38400 frames with notes at 100, 12100, 24100
                                  // and 36100.
                                  return renderSession (*processor, (int) (rate * 0.8), 2, fixedBlocks (block),
                                                        notesEvery ((int) (rate * 0.25), 100));
                              } });
        }
    }

    list.push_back ({ "automation_48000", [=]
                      {
                          auto processor = sessionProcessor (48000.0, 256, 0);
                          processor->setLimiter (true);
                          juce::Random random (3);
                          return renderSession (
                              *processor, 48000, 2, fixedBlocks (256), notesEvery (5000, 10),
                              [&] (int number)
                              {
                                  // Stopping before bypass leaves that parameter alone, since
                                  // bypass would silence the render. The source is left to the
                                  // slower change below.
                                  for (int index = 0; index < quorvel::parameters::bypass; ++index)
                                      if (index != quorvel::parameters::source)
                                          processor->getParameters()[index]->setValue (random.nextFloat());

                                  // 48000 samples make 188 blocks of 256, so the source changes in
                                  // blocks 49, 99 and 149. Each change takes a number from the
                                  // same generator, so another interval would alter all the later
                                  // automation too.
                                  if (number % 50 == 49)
                                      processor->getParameters()[quorvel::parameters::source]->setValue (
                                          random.nextFloat());
                              });
                      } });

    list.push_back ({ "stereo_custom_automation_96000", [=]
                      {
                          auto processor = sessionProcessor (96000.0, 64, QuorvelProcessor::customSource);
                          EXPECT_TRUE (processor->setCustomSample (stereoSample.getFullPathName()));
                          float sweep = 0.0f;
                          return renderSession (*processor, 96000, 2, fixedBlocks (64), notesEvery (9000, 5),
                                                [&] (int)
                                                {
                                                    // Goes through 1500 blocks in steps of 0.01, about
                                                    // fifteen sweeps, each ending in a jump from near 1
                                                    // back to 0. Tone gain runs the opposite way, and
                                                    // gain moves between 0.5 and 0.8.
                                                    sweep = std::fmod (sweep + 0.01f, 1.0f);
                                                    processor->getParameters()[toneFreq]->setValue (sweep);
                                                    processor->getParameters()[toneGain]->setValue (1.0f - sweep);
                                                    processor->getParameters()[gain]->setValue (0.5f + 0.3f * sweep);
                                                });
                      } });

    list.push_back ({ "note_flood_48000", [=]
                      {
                          auto processor = sessionProcessor (48000.0, 128, 1);
                          // Tuning, one-shot and round robin are switched in no other scenario, so
                          // this render is the one that holds their other settings to stored
                          // figures.
                          processor->setTuned (true);
                          processor->setVelocityEnabled (true);
                          processor->setVelocityCurve (2);
                          processor->setOneShot (false);
                          processor->setRoundRobin (false);
                          juce::Random random (9);
                          return renderSession (
                              *processor, 24000, 2, fixedBlocks (128),
                              [&] (juce::MidiBuffer& midi, int, int length)
                              {
                                  // Twelve events in each of 188 blocks, about a quarter of them
                                  // note-offs, for keys that may not be sounding. A drawn velocity
                                  // of 0 is possible, and MIDI treats such a note-on as a
                                  // note-off.
                                  for (int i = 0; i < 12; ++i)
                                  {
                                      // Position and note are drawn in statements of their own. As
                                      // arguments of one call they could be evaluated in either
                                      // order, and the sequence would depend on the compiler.
                                      const auto position = random.nextInt (length);
                                      const auto note = random.nextInt (128);

                                      if (random.nextInt (4) == 0)
                                          midi.addEvent (juce::MidiMessage::noteOff (1, note), position);
                                      else
                                          midi.addEvent (
                                              juce::MidiMessage::noteOn (1, note, (juce::uint8) random.nextInt (128)),
                                              position);
                                  }
                              });
                      } });

    for (const auto size : { 1, 7, 64, 4096 })
        list.push_back ({ "block_" + std::to_string (size), [=]
                          {
                              // Prepared for 512 whatever the block size, so the run with 4096
                              // hands over eight times what was announced.
                              auto processor = sessionProcessor (44100.0, 512, 2, 0.45f);
                              processor->setVelocityCurve (1);
                              processor->setVelocityEnabled (true);
                              // With one sample per block, each frame costs a whole processBlock
                              // call, so that run is shorter; its 6000 frames still contain the
                              // notes at 3, 2503 and 5003. Tone Freq moves once per block, from 0
                              // to 1 over 97 blocks, so each size gives a different render and has
                              // its own figures.
                              return renderSession (
                                  *processor, size == 1 ? 6000 : 30000, 2, fixedBlocks (size), notesEvery (2500, 3),
                                  [&] (int number)
                                  { processor->getParameters()[toneFreq]->setValue ((float) (number % 97) / 96.0f); });
                          } });

    list.push_back ({ "varying_blocks_48000", [=]
                      {
                          auto processor = sessionProcessor (48000.0, 1024, 0);
                          juce::Random random (5);
                          // One generator supplies the block sizes and the tone gain in turn, a
                          // size and then a gain for each block. Sizes run from 1 to 1024 and
                          // never exceed the prepared size.
                          return renderSession (
                              *processor, 48000, 2, [&] (int) { return 1 + random.nextInt (1024); },
                              notesEvery (3000, 0),
                              [&] (int) { processor->getParameters()[toneGain]->setValue (random.nextFloat()); });
                      } });

    list.push_back ({ "sleep_and_wake_48000", [=]
                      {
                          auto processor = sessionProcessor (48000.0, 512, 2, 0.0f);
                          setParameter (*processor, quorvel::parameters::reverb, 0.1f);
                          setParameter (*processor, decay, 0.05f);
                          float sweep = 0.0f;
                          // Three seconds with notes at 0 and at two seconds. One layer, a short
                          // decay and little reverb let the first note fade out long before the
                          // second. Tone Freq keeps moving in between, so the filter setting at
                          // the second note is not the one the output fell silent with.
                          return renderSession (*processor, 48000 * 3, 2, fixedBlocks (512), notesEvery (48000 * 2, 0),
                                                [&] (int)
                                                {
                                                    sweep = std::fmod (sweep + 0.013f, 1.0f);
                                                    processor->getParameters()[toneFreq]->setValue (sweep);
                                                });
                      } });

    list.push_back ({ "mono_output_44100", [=]
                      {
                          auto processor = sessionProcessor (44100.0, 512, 0);
                          auto layout = processor->getBusesLayout();
                          layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
                          EXPECT_TRUE (processor->setBusesLayout (layout));
                          processor->prepareToPlay (44100.0, 512);
                          // The processor has been prepared a second time, so the voices are
                          // seeded again and start their sequences from a known point.
                          seedVoices (*processor);
                          return renderSession (*processor, 30000, 1, fixedBlocks (512), notesEvery (11000, 7));
                      } });

    for (const auto rate : { 48000.0, 96000.0 })
        list.push_back ({ "export_" + std::to_string ((int) rate), [=]
                          {
                              // The 48 kHz export uses the built-in source 0, the 96 kHz one the
                              // custom source with the stereo sample.
                              auto processor = sessionProcessor (rate, 512, rate > 90000.0 ? 3 : 0);

                              if (rate > 90000.0)
                              {
                                  EXPECT_TRUE (processor->setCustomSample (stereoSample.getFullPathName()));
                              }

                              processor->setLimiter (true);
                              // Both exports use this folder, and it is emptied each time, so the
                              // file read back can only come from the export just made.
                              const auto file = freshFolder ("render-reference-export").getChildFile ("clap.wav");
                              EXPECT_TRUE (processor->bounceToWavFile (file.getFullPathName()));

                              juce::WavAudioFormat format;
                              // The reader takes over the stream; passing true has the stream
                              // deleted as well if the file cannot be read as WAV, in which case
                              // the reader is null.
                              std::unique_ptr<juce::AudioFormatReader> reader (
                                  format.createReaderFor (new juce::FileInputStream (file), true));
                              juce::AudioBuffer<float> audio (2, reader != nullptr ? (int) reader->lengthInSamples : 0);

                              if (reader != nullptr)
                                  reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);

                              return audio;
                          } });

    return list;
}
} // namespace

TEST (RenderReference, EveryKindOfSessionRendersAsTheFixtureHolds)
{
    // Read in full before anything is written, so the new figures may go to the fixture file
    // itself.
    const auto expected = readFixture();
    std::ostringstream written;

    for (const auto& scenario : scenarios())
    {
        SCOPED_TRACE (scenario.name);
        const auto audio = scenario.render();
        const auto actual = Fingerprint::of (audio);
        written << scenario.name << ' ' << actual.toText() << '\n';
        compareWithFullRender (scenario.name, audio);

        // Stored figures are compared even while a new fixture is being written, so a render that
        // has moved beyond the bound is reported on that run too. Only a scenario without figures
        // is let through then.
        if (const auto found = expected.find (scenario.name); found != expected.end())
            expectNear (actual, found->second);
        else if (std::getenv ("QUORVEL_WRITE_RENDER_REFERENCE") == nullptr)
            ADD_FAILURE() << "no figures in the fixture";
    }

    // Failures above do not end the loop, so the file receives a line for every scenario, in the
    // order in which scenarios() lists them.
    if (const auto* path = std::getenv ("QUORVEL_WRITE_RENDER_REFERENCE"))
        std::ofstream (path) << written.str();
}
