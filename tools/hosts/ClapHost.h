#pragma once

// A small CLAP host for tests and the command-line tool: loads a .clap, provides the host side
// of the extensions the plug-in asks for and records every request the plug-in makes.

#include "ClapAbi.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::claphost
{
/** An opened .clap file with its entry initialised; deinitialised and closed on destruction. */
class ClapModule
{
public:
    explicit ClapModule (const std::string& path);
    ~ClapModule();

    ClapModule (const ClapModule&) = delete;
    ClapModule& operator= (const ClapModule&) = delete;

    bool isLoaded() const noexcept { return factory != nullptr; }
    const std::string& getError() const noexcept { return error; }

    const clap::PluginEntry* getEntry() const noexcept { return entry; }
    const clap::PluginFactory* getFactory() const noexcept { return factory; }
    const clap::PluginDescriptor* getDescriptor (std::uint32_t index) const;

private:
    void* handle = nullptr;
    const clap::PluginEntry* entry = nullptr;
    const clap::PluginFactory* factory = nullptr;
    bool initialised = false;
    std::string error;
};

/** What a plug-in asked of its host. */
struct HostRequests
{
    int restart = 0, process = 0, callback = 0, flush = 0, rescan = 0, clear = 0, markDirty = 0;
    int latencyChanged = 0, tailChanged = 0, resize = 0, wrongThread = 0;
    std::vector<std::string> log;
};

/** The host side: the host struct and its extensions, timers and file descriptors. */
class ClapTestHost
{
public:
    ClapTestHost();

    ClapTestHost (const ClapTestHost&) = delete;
    ClapTestHost& operator= (const ClapTestHost&) = delete;

    const clap::Host* get() const noexcept { return &host; }

    HostRequests requests;

    /** Whether the host offers these extensions to plug-ins that ask from now on. */
    bool offersTimerSupport = true, offersPosixFdSupport = true;

    std::map<clap::Id, std::uint32_t> timers;
    std::set<int> fds;

    bool isMainThread() const noexcept { return std::this_thread::get_id() == mainThread; }

    /** Marks the calling thread as the audio thread while an object of this type lives. */
    struct AudioThreadScope
    {
        AudioThreadScope();
        ~AudioThreadScope();
    };

private:
    static ClapTestHost& from (const clap::Host* h) { return *static_cast<ClapTestHost*> (h->hostData); }
    static const void* getExtension (const clap::Host* h, const char* id);
    void checkMainThread();

    clap::Host host {};
    std::thread::id mainThread;
    clap::Id nextTimerId = 1;

    static const clap::HostThreadCheck threadCheck;
    static const clap::HostLog logExtension;
    static const clap::HostParams paramsExtension;
    static const clap::HostState stateExtension;
    static const clap::HostLatency latencyExtension;
    static const clap::HostTimerSupport timerExtension;
    static const clap::HostPosixFdSupport posixFdExtension;
    static const clap::HostGui guiExtension;
};

/** Events for one call of process or flush, kept in the order they were added. */
class EventList
{
public:
    EventList();
    EventList (const EventList& other);
    EventList& operator= (const EventList& other);

    EventList& noteOn (std::uint32_t time, int key, double velocity, int channel = 0);
    EventList& noteOff (std::uint32_t time, int key, double velocity = 0.0, int channel = 0);
    EventList& noteChoke (std::uint32_t time, int key, int channel = 0);
    EventList& midi (std::uint32_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    EventList& paramValue (std::uint32_t time, clap::Id id, double value);
    EventList& transport (std::uint32_t time, double tempo, bool playing);

    const clap::InputEvents* get() const noexcept { return &list; }
    std::size_t size() const noexcept { return offsets.size(); }

private:
    template <typename Event>
    EventList& add (const Event& event);

    std::vector<unsigned char> storage;
    std::vector<std::size_t> offsets;
    clap::InputEvents list {};
};

/** An event the plug-in sent to the host. */
struct OutputEvent
{
    std::uint16_t type = 0;
    std::uint32_t time = 0;
    clap::Id paramId = clap::invalidId;
    double value = 0.0;
};

/** Collects the events a plug-in pushes; refuses them once `capacity` is reached. */
class OutputEventList
{
public:
    explicit OutputEventList (std::size_t capacity = 4096);

    const clap::OutputEvents* get() const noexcept { return &list; }
    std::vector<OutputEvent> events;

private:
    std::size_t capacity;
    clap::OutputEvents list {};
};

/** Audio of one processed block, stereo. */
struct Block
{
    clap::ProcessStatus status = clap::processError;
    std::vector<float> left, right;
    std::vector<OutputEvent> events;
};

/** One plug-in instance created through a module's factory, destroyed with this object. */
class ClapInstance
{
public:
    ClapInstance (const ClapModule& module, ClapTestHost& host, const char* pluginId = nullptr);
    ~ClapInstance();

    ClapInstance (const ClapInstance&) = delete;
    ClapInstance& operator= (const ClapInstance&) = delete;

    bool isValid() const noexcept { return plugin != nullptr; }
    const clap::Plugin* get() const noexcept { return plugin; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return plugin != nullptr ? static_cast<const Extension*> (plugin->getExtension (plugin, id)) : nullptr;
    }

    std::uint32_t paramCount() const;
    std::optional<clap::ParamInfo> paramInfo (std::uint32_t index) const;
    std::optional<double> paramValue (clap::Id id) const;
    std::optional<std::string> valueToText (clap::Id id, double value) const;
    std::optional<double> textToValue (clap::Id id, const std::string& text) const;

    bool activate (double sampleRate, std::uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();

    /** Processes one block into an output port of one or two channels (left, then right). */
    Block process (std::uint32_t frames, const EventList& in = {}, std::size_t outputCapacity = 4096,
                   std::uint32_t channels = 2);

    /** Calls params.flush outside processing; returns the plug-in's output events. */
    std::vector<OutputEvent> flush (const EventList& in = {});

    /** Serves what the plug-in asked for since the last call: callbacks and flushes. */
    std::vector<OutputEvent> serviceRequests();

    /** Saves the state, taking at most `chunk` bytes per write call. */
    std::optional<std::vector<unsigned char>> saveState (std::size_t chunk = 1u << 20) const;

    /** Loads a state, giving at most `chunk` bytes per read; `failAt` makes the read fail at that offset. */
    bool loadState (const std::vector<unsigned char>& data, std::size_t chunk = 1u << 20,
                    std::optional<std::size_t> failAt = std::nullopt) const;

    /** Runs the host's main loop for a while: due timers and readable file descriptors. */
    void runEventLoop (int milliseconds);

private:
    ClapTestHost& host;
    const clap::Plugin* plugin = nullptr;
    bool active = false, processing = false;
    std::uint32_t maxFrames = 0;
    std::int64_t steadyTime = 0;
    int handledCallbacks = 0, handledFlushes = 0;
};

/** A host's audio thread for an activated instance: it starts processing, then plays blocks of
    256 frames at about their real pace, a note every 40 blocks, until stop(), which stops the
    processing. A parameter value handed over goes into the next block. */
class AudioThread
{
public:
    explicit AudioThread (ClapInstance& instanceToPlay);
    ~AudioThread();

    AudioThread (const AudioThread&) = delete;
    AudioThread& operator= (const AudioThread&) = delete;

    void stop();

    /** One value at a time: the next block carries it. */
    void setParameter (clap::Id id, double value);

    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true }; // every block processed, every sample finite

private:
    void run();

    ClapInstance& instance;
    std::atomic<bool> playing { true };
    std::atomic<clap::Id> pendingParameter { clap::invalidId };
    std::atomic<double> pendingValue { 0.0 };
    std::thread thread;
};

/** Writes stereo float audio as a 24-bit PCM WAV file; false when the file cannot be written. */
bool writeWav24 (const std::string& path, double sampleRate, const std::vector<float>& left,
                 const std::vector<float>& right);
} // namespace quorvel::claphost
