// quorvel-clap-host: loads a .clap, lists what it offers, plays a few notes and renders a WAV file.
//
//   quorvel-clap-host PLUGIN.clap [--render OUT.wav] [--seconds N] [--rate HZ] [--block FRAMES]

#include "ClapHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace quorvel::claphost;

namespace
{
// Command-line settings with the defaults that stay in force when an option is left out. An empty
// render path means that no WAV file is written.
struct Options
{
    std::string plugin, render;
    double seconds = 2.0, sampleRate = 48000.0;
    std::uint32_t block = 512;
};

// Fills options from left to right and gives false on the first argument it can't place: an
// unknown option, a second plug-in path, or an option without its value. A trailing "--render",
// for example, has no value, so it falls through to the path test, fails there for its leading
// dashes and is rejected.
bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;

        if (argument == "--render" && hasValue)
            options.render = argv[++i];
        else if (argument == "--seconds" && hasValue)
            options.seconds = std::atof (argv[++i]);
        else if (argument == "--rate" && hasValue)
            options.sampleRate = std::atof (argv[++i]);
        else if (argument == "--block" && hasValue)
            options.block = (std::uint32_t) std::atoi (argv[++i]);
        else if (options.plugin.empty() && argument.rfind ("--", 0) != 0)
            options.plugin = argument;
        else
            return false;
    }

    // Unreadable numbers are caught here too: atof and atoi give 0 for text such as "abc", and 0
    // fails these tests.
    return ! options.plugin.empty() && options.seconds > 0.0 && options.sampleRate > 0.0 && options.block > 0;
}

int fail (const std::string& message)
{
    std::fprintf (stderr, "error: %s\n", message.c_str());
    return 1;
}
} // namespace

// Exit codes: 2 for a bad command line, 1 when a step fails or a sample isn't finite, 0 otherwise.
int main (int argc, char** argv)
{
    Options options;

    if (! parse (argc, argv, options))
    {
        std::fprintf (stderr, "usage: %s PLUGIN.clap [--render OUT.wav] [--seconds N] [--rate HZ] [--block FRAMES]\n",
                      argv[0]);
        return 2;
    }

    ClapModule module (options.plugin);

    if (! module.isLoaded())
        return fail (module.getError());

    const auto* descriptor = module.getDescriptor (0);

    if (descriptor == nullptr)
        return fail ("the factory offers no plug-in");

    std::printf (
        "CLAP %u.%u.%u\nid: %s\nname: %s\nvendor: %s\nversion: %s\nfeatures:", module.getEntry()->clapVersion.major,
        module.getEntry()->clapVersion.minor, module.getEntry()->clapVersion.revision, descriptor->id, descriptor->name,
        descriptor->vendor, descriptor->version);

    // The feature list ends in a null pointer and may itself be null, so both are tested.
    for (auto* feature = descriptor->features; feature != nullptr && *feature != nullptr; ++feature)
        std::printf (" %s", *feature);

    std::printf ("\n");

    // Locals are destroyed in reverse order, so the instances go before the host and the module
    // they were built from. Keep this order of declaration.
    ClapTestHost host;
    ClapInstance instance (module, host);

    if (! instance.isValid())
        return fail ("the plug-in could not be created");

    std::printf ("parameters: %u\n", instance.paramCount());

    for (std::uint32_t i = 0; i < instance.paramCount(); ++i)
    {
        const auto info = instance.paramInfo (i);

        if (! info)
            return fail ("no info for parameter " + std::to_string (i));

        // A value without a text prints as "?". The temporary strings live until printf returns,
        // which keeps their c_str pointers valid.
        std::printf ("  %u %-20s default %.4f = %s [0: %s, 1: %s]\n", info->id, info->name, info->defaultValue,
                     instance.valueToText (info->id, info->defaultValue).value_or ("?").c_str(),
                     instance.valueToText (info->id, 0.0).value_or ("?").c_str(),
                     instance.valueToText (info->id, 1.0).value_or ("?").c_str());
    }

    // Activation has to succeed before processing starts; the short circuit keeps that order.
    if (! instance.activate (options.sampleRate, options.block) || ! instance.startProcessing())
        return fail ("the plug-in could not be activated");

    const auto totalFrames = (std::size_t) std::llround (options.seconds * options.sampleRate);
    // Half a second in frames, 24000 at 48000 Hz.
    const auto framesBetweenNotes = (std::size_t) (options.sampleRate / 2.0);
    std::vector<float> left, right;
    bool finite = true;

    for (std::size_t position = 0; position < totalFrames; position += options.block)
    {
        // The last block may be shorter. With 96000 frames and blocks of 512, the last one starts
        // at 95744 and holds 256.
        const auto frames = (std::uint32_t) std::min<std::size_t> (options.block, totalFrames - position);
        EventList events;
        events.transport (0, 120.0, true);

        // A note every half second, the first block also moving the last parameter but one.
        const auto offset = (framesBetweenNotes - position % framesBetweenNotes) % framesBetweenNotes;

        // The offset is the distance to the next multiple of the note spacing. At 48000 Hz the
        // block at 23552 gets 448, inside its 512 frames, so the note starts there. On an exact
        // multiple the outer modulo turns 24000 into 0.
        if (offset < frames)
            events.noteOn ((std::uint32_t) offset, 60, 0.8);

        if (position == 0 && instance.paramCount() > 1)
            events.paramValue (0, instance.paramCount() - 2, 0.6);

        const auto block = instance.process (frames, events);

        if (block.status == clap::processError)
            return fail ("process failed");

        // A bad sample doesn't stop the render: the flag stays false and decides the exit code at
        // the end.
        for (std::uint32_t i = 0; i < frames; ++i)
            finite = finite && std::isfinite (block.left[i]) && std::isfinite (block.right[i]);

        left.insert (left.end(), block.left.begin(), block.left.end());
        right.insert (right.end(), block.right.begin(), block.right.end());
    }

    double peak = 0.0;

    for (std::size_t i = 0; i < left.size(); ++i)
        peak = std::max<double> ({ peak, (double) std::abs (left[i]), (double) std::abs (right[i]) });

    std::printf ("rendered %zu frames, peak %.6f, %s\n", left.size(), peak, finite ? "finite" : "NOT FINITE");

    const auto state = instance.saveState (1000);

    if (! state)
        return fail ("state save failed");

    // A fresh instance from the same module loads the saved bytes and saves again. Byte equality
    // is only reported, so a differing round trip leaves the exit code alone.
    ClapInstance second (module, host);

    if (! second.isValid() || ! second.loadState (*state, 777))
        return fail ("state load failed");

    const auto restored = second.saveState();
    std::printf ("state: %zu bytes, round trip %s\n", state->size(),
                 restored && *restored == *state ? "identical" : "DIFFERENT");

    if (! options.render.empty())
    {
        if (! writeWav24 (options.render, options.sampleRate, left, right))
            return fail ("cannot write " + options.render);

        std::printf ("wrote %s\n", options.render.c_str());
    }

    return finite ? 0 : 1;
}
