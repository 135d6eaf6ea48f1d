// quorvel_hostile_probe: loads a built plug-in file as a host does, gives it one hostile input and
// reports what became of the instance. The hostile-input tests run it as a child process, so a
// crash or a hang shows as a failed case instead of taking the test program down.
//
//   quorvel_hostile_probe vst3|clap|vst2 PLUGIN [--state FILE] [--prepare FRAMES] [--block FRAMES]
//                                              [--window TITLE] [--editor TIMES]
//                                              [--outputs distinct|left-missing|shared]
//                                              [--suspend-between yes] [--list-parameters yes]
//                                              [--chunk FILE] [--save-chunk FILE]
//
// --state gives the instance FILE as its state (the bytes the plug-in's processor saves),
// --prepare is the block size the instance is prepared for, --block the size of the blocks it is
// then handed (larger ones are what some hosts send), --window waits a while for a top-level
// window of that title (and again after the editor was shown), --editor opens the instance's
// editor in a host window that many times in a row, each for a while. --outputs (VST2 only) hands
// the left output no buffer, or the same buffer for both outputs, as some hosts do for channels
// they do not use; what is then heard is the channel given a buffer. --suspend-between (VST2 only)
// suspends processing, as a host switching the instance off does, between the first render and
// the second, which then goes on regardless. --list-parameters (VST2 only) lists the parameters
// as a host's generic editor shows them, --chunk (VST2 only) restores FILE as the instance's state
// chunk and --save-chunk (VST2 only) saves its chunk to FILE afterwards, before anything renders.
// One "key: value" line per finding:
//   state: taken|refused      what the plug-in said of the state
//   finite: yes|no            every sample rendered after the input was finite
//   plays: yes|no             a note on the built-in "808" source is heard afterwards
//   refused blocks: N         blocks the plug-in refused to process
//   window: shown|absent      whether a window of the title appeared
//   peak: X                   the largest magnitude rendered on the built-in source
//   window after editor: shown|absent
//   editor opened: N          editors shown and closed again
//   editor windows: N         X windows below the host window while the last editor was shown
//   onsets: A B C D           for each quarter of a second on the built-in source, the frame
//                             where its output first reaches half that quarter's peak
//   heap calls: N             heap calls made while the VST2 instance processed its blocks,
//                             when the heap-call counter is preloaded
//   peak memory kb: N         the process's peak resident memory
//   parameter I: NAME | DISPLAY | LABEL
//                             each parameter's name, value text and unit, with --list-parameters
//   chunk peaks: A B C D      for each quarter of a second rendered after restoring the chunk,
//                             before the built-in source is chosen, its largest magnitude

#include "ClapHost.h"
#include "QuorvelParameterIndex.h"
#include "Vst3Host.h"
#include "TopLevelWindowSearch.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include "tests/support/HeapCallCounting.h"

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <psapi.h>
#else
#include <dlfcn.h>
#include <sys/resource.h>
#endif

#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr float audible = 0.01f;

struct Stereo
{
    std::vector<float> left, right;
};

/** A plug-in instance as the probe drives it, whatever its format. */
class Instance
{
public:
    virtual ~Instance() = default;

    /** True when taken; empty when the format cannot tell. */
    virtual std::optional<bool> restoreState (const juce::MemoryBlock& processorState) = 0;

    virtual void setParameter (int index, float normalisedValue) = 0;

    /** One block with note-ons at the given offsets; empty when the plug-in refused the block. */
    virtual std::optional<Stereo> process (int frames, const std::vector<int>& noteOffsets) = 0;

    /** Runs the host's side of the plug-in's message loop for a while, or until done says so. */
    virtual void pumpMessages (int milliseconds, const std::function<bool()>& done) = 0;

    /** Shows the editor in a host window for a while and closes it; the X windows below the host
        window while it was shown, or empty when no editor could be shown. */
    virtual std::optional<unsigned int> showEditor (int milliseconds) = 0;
};

//==============================================================================
/** Runs JUCE's message loop, which also serves the hosted VST3's run loop, for a while or until
    done says so; again and again, as a host's loop runs all along. */
void runJuceMessageLoop (int milliseconds, const std::function<bool()>& done)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (! done() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

class Vst3Instance final : public Instance
{
public:
    Vst3Instance (const juce::File& file, int preparedBlockSize)
    {
        juce::String error;
        plugin = quorvel::hosting::loadVst3 (file, sampleRate, preparedBlockSize, error);

        if (plugin == nullptr)
            std::cerr << error << "\n";
    }

    bool isLoaded() const { return plugin != nullptr; }

    std::optional<bool> restoreState (const juce::MemoryBlock& processorState) override
    {
        juce::MemoryBlock hosted;
        plugin->getStateInformation (hosted);

        if (const auto state = quorvel::hosting::withProcessorState (hosted, processorState))
            plugin->setStateInformation (state->getData(), (int) state->getSize());

        return std::nullopt;
    }

    void setParameter (int index, float normalisedValue) override
    {
        plugin->getParameters()[index]->setValueNotifyingHost (normalisedValue);
    }

    std::optional<Stereo> process (int frames, const std::vector<int>& noteOffsets) override
    {
        // The instance stays prepared for its own block size, whatever this block's size.
        juce::AudioBuffer<float> block (2, frames);
        block.clear();
        juce::MidiBuffer midi;

        for (const auto offset : noteOffsets)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 110), offset);

        {
            const juce::ScopedLock lock (plugin->getCallbackLock());
            plugin->processBlock (block, midi);
        }

        return Stereo { { block.getReadPointer (0), block.getReadPointer (0) + frames },
                        { block.getReadPointer (1), block.getReadPointer (1) + frames } };
    }

    void pumpMessages (int milliseconds, const std::function<bool()>& done) override
    {
        runJuceMessageLoop (milliseconds, done);
    }

    std::optional<unsigned int> showEditor (int milliseconds) override
    {
        juce::Component host;
        host.setSize (1300, 1000);
        host.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        host.setVisible (true);

        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());

        if (editor == nullptr || host.getPeer() == nullptr)
            return std::nullopt;

        host.addAndMakeVisible (*editor);
        runJuceMessageLoop (milliseconds, [] { return false; });
        const auto windows = quorvel::probe::countWindowsBelow ((std::uintptr_t) host.getPeer()->getNativeHandle());

        host.removeChildComponent (editor.get());
        editor.reset();
        runJuceMessageLoop (50, [] { return false; });
        return windows;
    }

private:
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

//==============================================================================
class ClapPlugin final : public Instance
{
public:
    ClapPlugin (const std::string& path, int preparedBlockSize) : module (path)
    {
        if (! module.isLoaded())
        {
            std::cerr << module.getError() << "\n";
            return;
        }

        instance = std::make_unique<quorvel::claphost::ClapInstance> (module, host);

        if (! instance->isValid() || ! instance->activate (sampleRate, (std::uint32_t) preparedBlockSize)
            || ! instance->startProcessing())
            instance.reset();
    }

    bool isLoaded() const { return instance != nullptr; }

    std::optional<bool> restoreState (const juce::MemoryBlock& processorState) override
    {
        const auto* bytes = static_cast<const unsigned char*> (processorState.getData());
        return instance->loadState ({ bytes, bytes + processorState.getSize() }, 4096);
    }

    void setParameter (int index, float normalisedValue) override
    {
        instance->flush (quorvel::claphost::EventList().paramValue (0, (clap::Id) index, normalisedValue));
    }

    std::optional<Stereo> process (int frames, const std::vector<int>& noteOffsets) override
    {
        quorvel::claphost::EventList events;

        for (const auto offset : noteOffsets)
            events.noteOn ((std::uint32_t) offset, 60, 0.9);

        auto block = instance->process ((std::uint32_t) frames, events);

        if (block.status == clap::processError)
            return std::nullopt;

        return Stereo { std::move (block.left), std::move (block.right) };
    }

    void pumpMessages (int milliseconds, const std::function<bool()>& done) override
    {
        for (auto waited = 0; waited < milliseconds && ! done(); waited += 20)
            instance->runEventLoop (20);
    }

    std::optional<unsigned int> showEditor (int milliseconds) override
    {
        const auto* gui = instance->extension<clap::PluginGui> (clap::extGui);
        const quorvel::probe::HostXWindow hostWindow (1300, 1000);

        if (gui == nullptr || hostWindow.getId() == 0 || ! gui->create (instance->get(), "x11", false))
            return std::nullopt;

        clap::Window window {};
        window.api = "x11";
        window.x11 = hostWindow.getId();
        std::optional<unsigned int> windows;

        if (gui->setParent (instance->get(), &window) && gui->show (instance->get()))
        {
            pumpMessages (milliseconds, [] { return false; });
            windows = quorvel::probe::countWindowsBelow (hostWindow.getId());
            gui->hide (instance->get());
        }

        gui->destroy (instance->get());
        pumpMessages (50, [] { return false; });
        return windows;
    }

private:
    quorvel::claphost::ClapModule module;
    quorvel::claphost::ClapTestHost host;
    std::unique_ptr<quorvel::claphost::ClapInstance> instance;
};

//==============================================================================
/** The heap calls made on this thread during calls, when the test preloads the counter. */
class HeapCallCount
{
public:
    bool isAvailable() const { return start != nullptr && stop != nullptr; }

    template <typename Call>
    void during (Call&& call)
    {
        if (! isAvailable())
            return call();

        start();
        call();
        total += stop();
    }

    int getTotal() const { return total; }

private:
#if JUCE_WINDOWS
    // Nothing is preloaded on Windows: the counter is never there.
    decltype (&quorvel_start_counting_heap_calls) start = nullptr;
    decltype (&quorvel_stop_counting_heap_calls) stop = nullptr;
#else
    decltype (&quorvel_start_counting_heap_calls) start =
        reinterpret_cast<decltype (start)> (::dlsym (RTLD_DEFAULT, "quorvel_start_counting_heap_calls"));
    decltype (&quorvel_stop_counting_heap_calls) stop =
        reinterpret_cast<decltype (stop)> (::dlsym (RTLD_DEFAULT, "quorvel_stop_counting_heap_calls"));
#endif
    int total = 0;
};

enum class Outputs
{
    distinct,
    leftMissing,
    shared
};

/** The VST2 file through its C interface, as a VST2 host drives it. */
class Vst2Plugin final : public Instance
{
public:
    Vst2Plugin (const juce::File& file, int preparedBlockSize, Outputs outputsGiven) : outputs (outputsGiven)
    {
        using Entry = AEffect* (*) (audioMasterCallback);
        auto* entry = library.open (file.getFullPathName())
                          ? reinterpret_cast<Entry> (library.getFunction ("VSTPluginMain"))
                          : nullptr;

        if (entry == nullptr)
        {
            std::cerr << "Cannot load " << file.getFullPathName() << "\n";
            return;
        }

        effect = entry (&hostCallback);

        if (effect == nullptr || effect->magic != kEffectMagic)
        {
            effect = nullptr;
            return;
        }

        dispatch (effOpen);
        dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
        dispatch (effSetBlockSize, 0, preparedBlockSize);
        dispatch (effMainsChanged, 0, 1);
        dispatch (effStartProcess);
    }

    ~Vst2Plugin() override
    {
        if (effect != nullptr)
        {
            dispatch (effStopProcess);
            dispatch (effMainsChanged, 0, 0);
            dispatch (effClose);
        }
    }

    bool isLoaded() const { return effect != nullptr; }

    std::optional<bool> restoreState (const juce::MemoryBlock&) override { return std::nullopt; }

    void setParameter (int index, float normalisedValue) override
    {
        effect->setParameter (effect, index, normalisedValue);
    }

    std::optional<Stereo> process (int frames, const std::vector<int>& noteOffsets) override
    {
        std::vector<VstMidiEvent> notes (noteOffsets.size());
        std::vector<unsigned char> listMemory (sizeof (VstEvents) + notes.size() * sizeof (VstEvent*));
        auto* list = reinterpret_cast<VstEvents*> (listMemory.data());
        list->numEvents = (int) notes.size();

        for (size_t i = 0; i < notes.size(); ++i)
        {
            notes[i].type = kVstMidiType;
            notes[i].byteSize = (int) sizeof (VstMidiEvent);
            notes[i].deltaFrames = noteOffsets[i];
            notes[i].midiData[0] = 0x90;
            notes[i].midiData[1] = 60;
            notes[i].midiData[2] = 110;
            list->events[i] = reinterpret_cast<VstEvent*> (&notes[i]);
        }

        dispatch (effProcessEvents, 0, 0, list);

        Stereo out { std::vector<float> ((size_t) frames, 1.0f), std::vector<float> ((size_t) frames, 1.0f) };
        float* channels[] = { out.left.data(), out.right.data() };

        if (outputs == Outputs::leftMissing)
            channels[0] = nullptr;
        else if (outputs == Outputs::shared)
            channels[1] = channels[0];

        float* inputs[] = { nullptr };
        heapCalls.during ([&] { effect->processReplacing (effect, inputs, channels, frames); });

        if (outputs == Outputs::leftMissing)
            out.left = out.right;
        else if (outputs == Outputs::shared)
            out.right = out.left;

        return out;
    }

    void suspend() { dispatch (effMainsChanged, 0, 0); }

    /** Each parameter's name, value text and unit, as a host's generic editor asks for them. */
    juce::StringArray describeParameters()
    {
        const auto text = [this] (int opcode, int index)
        {
            // The format's limit is 8 characters; hosts give more room, and JUCE writes up to 33.
            char buffer[256] {};
            dispatch (opcode, index, 0, buffer);
            return juce::String (juce::CharPointer_UTF8 (buffer));
        };

        juce::StringArray lines;

        for (int i = 0; i < effect->numParams; ++i)
            lines.add ("parameter " + juce::String (i) + ": " + text (effGetParamName, i) + " | "
                       + text (effGetParamDisplay, i) + " | " + text (effGetParamLabel, i));

        return lines;
    }

    /** The whole state, not only the current program's. */
    juce::MemoryBlock getChunk()
    {
        void* data = nullptr;
        const auto size = dispatch (effGetChunk, 0, 0, &data);
        return data != nullptr && size > 0 ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
    }

    void setChunk (juce::MemoryBlock chunk)
    {
        dispatch (effSetChunk, 0, (VstIntPtr) chunk.getSize(), chunk.getData());
    }

    std::optional<int> getHeapCalls() const
    {
        return heapCalls.isAvailable() ? std::optional (heapCalls.getTotal()) : std::nullopt;
    }

    void pumpMessages (int milliseconds, const std::function<bool()>& done) override
    {
        runJuceMessageLoop (milliseconds, done);
    }

    std::optional<unsigned int> showEditor (int) override { return std::nullopt; }

private:
    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* pointer = nullptr, float option = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, pointer, option);
    }

    static VstIntPtr hostCallback (AEffect*, int opcode, int, VstIntPtr, void*, float)
    {
        return opcode == audioMasterVersion ? 2400 : 0;
    }

    juce::DynamicLibrary library;
    AEffect* effect = nullptr;
    Outputs outputs;
    HeapCallCount heapCalls;
};

bool allFinite (const std::vector<float>& samples)
{
    return std::all_of (samples.begin(), samples.end(), [] (float x) { return std::isfinite (x); });
}

float peakOf (const std::vector<float>& samples)
{
    float peak = 0.0f;

    for (const auto x : samples)
        peak = std::max (peak, std::abs (x));

    return peak;
}

struct Options
{
    juce::String format;
    juce::File plugin, state, chunk, savedChunk;
    int prepare = 512, block = 0;
    juce::String window;
    int editorOpenings = 0;
    Outputs outputs = Outputs::distinct;
    bool suspendBetween = false;
    bool listParameters = false;
};

std::optional<Options> parse (const juce::StringArray& arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;

    Options options;
    options.format = arguments[0];
    options.plugin = juce::File (arguments[1]);

    for (int i = 2; i + 1 < arguments.size(); i += 2)
    {
        const auto& name = arguments[i];
        const auto& value = arguments[i + 1];

        if (name == "--state")
            options.state = juce::File (value);
        else if (name == "--prepare")
            options.prepare = value.getIntValue();
        else if (name == "--block")
            options.block = value.getIntValue();
        else if (name == "--window")
            options.window = value;
        else if (name == "--editor")
            options.editorOpenings = value.getIntValue();
        else if (name == "--suspend-between" && value == "yes" && options.format == "vst2")
            options.suspendBetween = true;
        else if (name == "--list-parameters" && value == "yes" && options.format == "vst2")
            options.listParameters = true;
        else if (name == "--chunk" && options.format == "vst2")
            options.chunk = juce::File (value);
        else if (name == "--save-chunk" && options.format == "vst2")
            options.savedChunk = juce::File (value);
        else if (name == "--outputs" && value == "distinct")
            options.outputs = Outputs::distinct;
        else if (name == "--outputs" && value == "left-missing" && options.format == "vst2")
            options.outputs = Outputs::leftMissing;
        else if (name == "--outputs" && value == "shared" && options.format == "vst2")
            options.outputs = Outputs::shared;
        else
            return std::nullopt;
    }

    // Any prepared size is passed on, as hosts may; the blocks themselves need a real size.
    if (arguments.size() % 2 != 0)
        return std::nullopt;

    if (options.block < 1)
        options.block = options.prepare;

    if (options.block < 1)
        return std::nullopt;

    return options;
}

std::unique_ptr<Instance> load (const Options& options)
{
    if (options.format == "vst3")
        if (auto vst3 = std::make_unique<Vst3Instance> (options.plugin, options.prepare); vst3->isLoaded())
            return vst3;

    if (options.format == "clap")
        if (auto clap = std::make_unique<ClapPlugin> (options.plugin.getFullPathName().toStdString(), options.prepare);
            clap->isLoaded())
            return clap;

    if (options.format == "vst2")
        if (auto vst2 = std::make_unique<Vst2Plugin> (options.plugin, options.prepare, options.outputs);
            vst2->isLoaded())
            return vst2;

    return {};
}

/** The process's peak resident memory so far. */
long long peakMemoryKb()
{
#if JUCE_WINDOWS
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof (counters);
    return ::GetProcessMemoryInfo (::GetCurrentProcess(), &counters, sizeof (counters))
               ? (long long) (counters.PeakWorkingSetSize / 1024)
               : -1;
#else
    rusage usage {};
    ::getrusage (RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

struct Rendered
{
    bool finite = true;
    float peak = 0.0f;
    int refusedBlocks = 0;
    std::vector<float> magnitudes; // of the louder channel, frame by frame
};

/** Calls measure with the first and the end of each quarter of the magnitudes, in order. */
template <typename Measure>
auto forEachQuarter (const std::vector<float>& magnitudes, Measure&& measure)
{
    using Iterator = std::vector<float>::const_iterator;
    std::vector<decltype (measure (Iterator(), Iterator()))> results;
    const auto quarter = magnitudes.size() / 4;

    for (size_t start = 0; quarter > 0 && start + quarter <= magnitudes.size(); start += quarter)
    {
        const auto begin = magnitudes.begin() + (std::ptrdiff_t) start;
        results.push_back (measure (begin, begin + (std::ptrdiff_t) quarter));
    }

    return results;
}

/** For each quarter, the frame where the magnitude first reaches half the quarter's peak. */
std::vector<int> onsetsOf (const std::vector<float>& magnitudes)
{
    return forEachQuarter (magnitudes,
                           [&] (auto begin, auto end)
                           {
                               const auto peak = *std::max_element (begin, end);
                               const auto onset = std::find_if (begin, end, [&] (float x) { return x >= 0.5f * peak; });
                               return (int) (onset - magnitudes.begin());
                           });
}

std::vector<float> quarterPeaksOf (const std::vector<float>& magnitudes)
{
    return forEachQuarter (magnitudes, [] (auto begin, auto end) { return *std::max_element (begin, end); });
}

/** A second of notes, a quarter of a second apart, in blocks of the given size. */
Rendered renderNotes (Instance& instance, int blockSize)
{
    constexpr auto total = (int) sampleRate;
    constexpr auto spacing = total / 4;
    Rendered rendered;

    for (int start = 0; start < total; start += blockSize)
    {
        const auto frames = std::min (blockSize, total - start);
        std::vector<int> notes;

        for (auto next = (start + spacing - 1) / spacing * spacing; next < start + frames; next += spacing)
            notes.push_back (next - start);

        const auto block = instance.process (frames, notes);

        if (! block.has_value())
        {
            ++rendered.refusedBlocks;
            continue;
        }

        rendered.finite = rendered.finite && allFinite (block->left) && allFinite (block->right);
        rendered.peak = std::max ({ rendered.peak, peakOf (block->left), peakOf (block->right) });

        for (size_t i = 0; i < block->left.size(); ++i)
            rendered.magnitudes.push_back (std::max (std::abs (block->left[i]), std::abs (block->right[i])));
    }

    return rendered;
}

int run (const Options& options)
{
    auto instance = load (options);

    if (instance == nullptr)
        return 1;

    if (options.state != juce::File())
    {
        juce::MemoryBlock state;

        if (! options.state.loadFileAsData (state))
            return 1;

        if (const auto taken = instance->restoreState (state))
            std::cout << "state: " << (*taken ? "taken" : "refused") << std::endl;
    }

    if (auto* vst2 = dynamic_cast<Vst2Plugin*> (instance.get()))
    {
        if (options.chunk != juce::File())
        {
            juce::MemoryBlock chunk;

            if (! options.chunk.loadFileAsData (chunk))
                return 1;

            vst2->setChunk (std::move (chunk));
        }

        if (options.listParameters)
            for (const auto& line : vst2->describeParameters())
                std::cout << line << "\n";

        if (options.savedChunk != juce::File())
            if (const auto chunk = vst2->getChunk(); ! options.savedChunk.replaceWithData (chunk.getData(), chunk.getSize()))
                return 1;
    }

    const auto reportWindow = [&] (const char* key)
    {
        if (options.window.isEmpty())
            return;

        const auto& title = options.window;
        auto shown = false;
        instance->pumpMessages (2000, [&] { return shown = quorvel::probe::isWindowShown (title.toStdString()); });
        std::cout << key << ": " << (shown ? "shown" : "absent") << std::endl;
    };

    reportWindow ("window");

    if (options.editorOpenings > 0)
    {
        // Each editor stays long enough for a renderer thread to start drawing it.
        int opened = 0;
        std::optional<unsigned int> windows;

        for (int i = 0; i < options.editorOpenings; ++i)
            if ((windows = instance->showEditor (1500)))
                ++opened;

        std::cout << "editor opened: " << opened << "\n"
                  << "editor windows: " << (windows.has_value() ? (int) *windows : -1) << std::endl;
        reportWindow ("window after editor");
    }

    const auto afterInput = renderNotes (*instance, options.block);

    if (options.suspendBetween)
        dynamic_cast<Vst2Plugin&> (*instance).suspend();

    instance->setParameter (quorvel::parameters::source, 1.0f); // "808"
    const auto builtIn = renderNotes (*instance, options.block);

    std::cout << "finite: " << (afterInput.finite && builtIn.finite ? "yes" : "no") << "\n"
              << "plays: " << (builtIn.finite && builtIn.peak > audible ? "yes" : "no") << "\n"
              << "refused blocks: " << afterInput.refusedBlocks + builtIn.refusedBlocks << "\n"
              << "peak: " << builtIn.peak << "\n"
              << "onsets:";

    for (const auto onset : onsetsOf (builtIn.magnitudes))
        std::cout << " " << onset;

    std::cout << "\npeak memory kb: " << peakMemoryKb() << std::endl;

    if (options.chunk != juce::File())
    {
        std::cout << "chunk peaks:";

        for (const auto peak : quarterPeaksOf (afterInput.magnitudes))
            std::cout << " " << peak;

        std::cout << std::endl;
    }

    if (const auto* vst2 = dynamic_cast<const Vst2Plugin*> (instance.get()))
        if (const auto heapCalls = vst2->getHeapCalls())
            std::cout << "heap calls: " << *heapCalls << std::endl;
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    const auto options = parse (arguments);

    if (! options.has_value())
    {
        std::cerr << "usage: quorvel_hostile_probe vst3|clap|vst2 PLUGIN [--state FILE] [--prepare FRAMES]"
                     " [--block FRAMES] [--window TITLE] [--editor TIMES]"
                     " [--outputs distinct|left-missing|shared] [--suspend-between yes]"
                     " [--list-parameters yes] [--chunk FILE] [--save-chunk FILE]\n";
        return 2;
    }

    return run (*options);
}
