#include "ClapHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#include <poll.h>
#endif

namespace quorvel::claphost
{
namespace
{
thread_local bool onAudioThread = false;

#if defined(_WIN32)
std::wstring widen (const std::string& utf8)
{
    const auto length = ::MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), nullptr, 0);
    std::wstring wide ((std::size_t) std::max (0, length), L'\0');
    ::MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), wide.data(), length);
    return wide;
}

void* openLibrary (const std::string& path, std::string& error)
{
    auto* module = ::LoadLibraryW (widen (path).c_str());

    if (module == nullptr)
        error = "Windows error " + std::to_string (::GetLastError());

    return module;
}

void* findSymbol (void* library, const char* name)
{
    return reinterpret_cast<void*> (::GetProcAddress (static_cast<HMODULE> (library), name));
}

void closeLibrary (void* library)
{
    ::FreeLibrary (static_cast<HMODULE> (library));
}
#else
void* openLibrary (const std::string& path, std::string& error)
{
    auto* library = ::dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        const char* message = ::dlerror();
        error = message != nullptr ? message : "unknown error";
    }

    return library;
}

void* findSymbol (void* library, const char* name)
{
    return ::dlsym (library, name);
}

void closeLibrary (void* library)
{
    ::dlclose (library);
}
#endif
} // namespace

//==============================================================================
ClapModule::ClapModule (const std::string& path)
{
    std::string reason;
    handle = openLibrary (path, reason);

    if (handle == nullptr)
    {
        error = "cannot open " + path + ": " + reason;
        return;
    }

    entry = static_cast<const clap::PluginEntry*> (findSymbol (handle, clap::entrySymbol));

    if (entry == nullptr)
    {
        error = "no clap_entry in " + path;
        return;
    }

    if (! clap::isVersionCompatible (entry->clapVersion))
    {
        error = "incompatible CLAP version " + std::to_string (entry->clapVersion.major);
        return;
    }

    if (entry->init == nullptr || ! entry->init (path.c_str()))
    {
        error = "entry init failed";
        return;
    }

    initialised = true;
    factory = static_cast<const clap::PluginFactory*> (entry->getFactory (clap::pluginFactoryId));

    if (factory == nullptr)
        error = "no plug-in factory";
}

ClapModule::~ClapModule()
{
    if (initialised)
        entry->deinit();

    if (handle != nullptr)
        closeLibrary (handle);
}

const clap::PluginDescriptor* ClapModule::getDescriptor (std::uint32_t index) const
{
    return factory != nullptr && index < factory->getPluginCount (factory)
               ? factory->getPluginDescriptor (factory, index)
               : nullptr;
}

//==============================================================================
ClapTestHost::AudioThreadScope::AudioThreadScope()
{
    onAudioThread = true;
}
ClapTestHost::AudioThreadScope::~AudioThreadScope()
{
    onAudioThread = false;
}

ClapTestHost::ClapTestHost() : mainThread (std::this_thread::get_id())
{
    host.clapVersion = clap::version;
    host.hostData = this;
    host.name = "Quorvel CLAP test host";
    host.vendor = "Brevantic";
    host.url = "";
    host.version = "1.0.0";
    host.getExtension = getExtension;
    host.requestRestart = [] (const clap::Host* h)
    {
        ++from (h).requests.restart;
    };
    host.requestProcess = [] (const clap::Host* h)
    {
        ++from (h).requests.process;
    };
    host.requestCallback = [] (const clap::Host* h)
    {
        ++from (h).requests.callback;
    };
}

void ClapTestHost::checkMainThread()
{
    if (! isMainThread())
        ++requests.wrongThread;
}

const void* ClapTestHost::getExtension (const clap::Host* h, const char* id)
{
    if (id == nullptr)
        return nullptr;

    const auto& self = from (h);

    if ((! self.offersTimerSupport && std::strcmp (id, clap::extTimerSupport) == 0)
        || (! self.offersPosixFdSupport && std::strcmp (id, clap::extPosixFdSupport) == 0))
        return nullptr;

    const std::pair<const char*, const void*> extensions[] = {
        { clap::extThreadCheck, &threadCheck },         { clap::extLog, &logExtension },
        { clap::extParams, &paramsExtension },          { clap::extState, &stateExtension },
        { clap::extLatency, &latencyExtension },        { clap::extTimerSupport, &timerExtension },
        { clap::extPosixFdSupport, &posixFdExtension }, { clap::extGui, &guiExtension }
    };

    for (const auto& [name, extension] : extensions)
        if (std::strcmp (id, name) == 0)
            return extension;

    return nullptr;
}

const clap::HostThreadCheck ClapTestHost::threadCheck { [] (const clap::Host* h) { return from (h).isMainThread(); },
                                                        [] (const clap::Host*)
                                                        {
                                                            return onAudioThread;
                                                        } };

const clap::HostLog ClapTestHost::logExtension {
    [] (const clap::Host* h, std::int32_t severity, const char* message)
    {
        from (h).requests.log.push_back (std::to_string (severity) + ": " + (message != nullptr ? message : ""));
    }
};

const clap::HostParams ClapTestHost::paramsExtension { [] (const clap::Host* h, std::uint32_t)
                                                       {
                                                           auto& host = from (h);
                                                           host.checkMainThread();
                                                           ++host.requests.rescan;
                                                       },
                                                       [] (const clap::Host* h, clap::Id, std::uint32_t)
                                                       {
                                                           auto& host = from (h);
                                                           host.checkMainThread();
                                                           ++host.requests.clear;
                                                       },
                                                       [] (const clap::Host* h)
                                                       {
                                                           ++from (h).requests.flush;
                                                       } };

const clap::HostState ClapTestHost::stateExtension { [] (const clap::Host* h)
                                                     {
                                                         auto& host = from (h);
                                                         host.checkMainThread();
                                                         ++host.requests.markDirty;
                                                     } };

const clap::HostLatency ClapTestHost::latencyExtension { [] (const clap::Host* h)
                                                         {
                                                             auto& host = from (h);
                                                             host.checkMainThread();
                                                             ++host.requests.latencyChanged;
                                                         } };

const clap::HostTimerSupport ClapTestHost::timerExtension { [] (const clap::Host* h, std::uint32_t period, clap::Id* id)
                                                            {
                                                                auto& host = from (h);
                                                                host.checkMainThread();

                                                                if (id == nullptr)
                                                                    return false;

                                                                *id = host.nextTimerId++;
                                                                host.timers[*id] = std::max (1u, period);
                                                                return true;
                                                            },
                                                            [] (const clap::Host* h, clap::Id id)
                                                            {
                                                                auto& host = from (h);
                                                                host.checkMainThread();
                                                                return host.timers.erase (id) == 1;
                                                            } };

const clap::HostPosixFdSupport ClapTestHost::posixFdExtension { [] (const clap::Host* h, int fd, std::uint32_t)
                                                                {
                                                                    auto& host = from (h);
                                                                    host.checkMainThread();
                                                                    return host.fds.insert (fd).second;
                                                                },
                                                                [] (const clap::Host* h, int fd, std::uint32_t)
                                                                {
                                                                    auto& host = from (h);
                                                                    host.checkMainThread();
                                                                    return host.fds.count (fd) == 1;
                                                                },
                                                                [] (const clap::Host* h, int fd)
                                                                {
                                                                    auto& host = from (h);
                                                                    host.checkMainThread();
                                                                    return host.fds.erase (fd) == 1;
                                                                } };

const clap::HostGui ClapTestHost::guiExtension { [] (const clap::Host*) {},
                                                 [] (const clap::Host* h, std::uint32_t, std::uint32_t)
                                                 {
                                                     ++from (h).requests.resize;
                                                     return true;
                                                 },
                                                 [] (const clap::Host*) { return false; },
                                                 [] (const clap::Host*) { return false; },
                                                 [] (const clap::Host*, bool) {
                                                 } };

//==============================================================================
EventList::EventList()
{
    list.ctx = this;
    list.size = [] (const clap::InputEvents* l)
    {
        return (std::uint32_t) static_cast<const EventList*> (l->ctx)->offsets.size();
    };
    list.get = [] (const clap::InputEvents* l, std::uint32_t index) -> const clap::EventHeader*
    {
        const auto* self = static_cast<const EventList*> (l->ctx);

        if (index >= self->offsets.size())
            return nullptr;

        return reinterpret_cast<const clap::EventHeader*> (self->storage.data() + self->offsets[index]);
    };
}

EventList::EventList (const EventList& other) : EventList()
{
    *this = other;
}

EventList& EventList::operator= (const EventList& other)
{
    // The C list keeps pointing at this object; only the events are copied.
    storage = other.storage;
    offsets = other.offsets;
    return *this;
}

template <typename Event>
EventList& EventList::add (const Event& event)
{
    // Every event starts on an 8-byte boundary, as the events' doubles and pointers need.
    const auto offset = (storage.size() + 7) & ~std::size_t (7);
    storage.resize (offset + sizeof (Event));
    std::memcpy (storage.data() + offset, &event, sizeof (Event));
    offsets.push_back (offset);
    return *this;
}

namespace
{
clap::EventHeader header (std::uint32_t size, std::uint32_t time, clap::EventType type)
{
    return { size, time, clap::coreEventSpaceId, (std::uint16_t) type, 0 };
}

clap::EventNote note (clap::EventType type, std::uint32_t time, int key, double velocity, int channel)
{
    clap::EventNote event {};
    event.header = header (sizeof (event), time, type);
    event.noteId = -1;
    event.portIndex = 0;
    event.channel = (std::int16_t) channel;
    event.key = (std::int16_t) key;
    event.velocity = velocity;
    return event;
}
} // namespace

EventList& EventList::noteOn (std::uint32_t time, int key, double velocity, int channel)
{
    return add (note (clap::eventNoteOn, time, key, velocity, channel));
}

EventList& EventList::noteOff (std::uint32_t time, int key, double velocity, int channel)
{
    return add (note (clap::eventNoteOff, time, key, velocity, channel));
}

EventList& EventList::noteChoke (std::uint32_t time, int key, int channel)
{
    return add (note (clap::eventNoteChoke, time, key, 0.0, channel));
}

EventList& EventList::midi (std::uint32_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    clap::EventMidi event {};
    event.header = header (sizeof (event), time, clap::eventMidi);
    event.portIndex = 0;
    event.data[0] = status;
    event.data[1] = data1;
    event.data[2] = data2;
    return add (event);
}

EventList& EventList::paramValue (std::uint32_t time, clap::Id id, double value)
{
    return add (clap::makeParamValueEvent (time, id, value));
}

EventList& EventList::transport (std::uint32_t time, double tempo, bool playing)
{
    clap::EventTransport event {};
    event.header = header (sizeof (event), time, clap::eventTransport);
    event.flags = clap::transportHasTempo | clap::transportHasTimeSignature | (playing ? clap::transportIsPlaying : 0u);
    event.tempo = tempo;
    event.timeSigNumerator = 4;
    event.timeSigDenominator = 4;
    return add (event);
}

//==============================================================================
OutputEventList::OutputEventList (std::size_t maximum) : capacity (maximum)
{
    list.ctx = this;
    list.tryPush = [] (const clap::OutputEvents* l, const clap::EventHeader* event)
    {
        auto& self = *static_cast<OutputEventList*> (l->ctx);

        if (event == nullptr || self.events.size() >= self.capacity)
            return false;

        OutputEvent out;
        out.type = event->type;
        out.time = event->time;

        if (event->type == clap::eventParamValue && event->size >= sizeof (clap::EventParamValue))
        {
            const auto& value = *reinterpret_cast<const clap::EventParamValue*> (event);
            out.paramId = value.paramId;
            out.value = value.value;
        }
        else if ((event->type == clap::eventParamGestureBegin || event->type == clap::eventParamGestureEnd)
                 && event->size >= sizeof (clap::EventParamGesture))
        {
            out.paramId = reinterpret_cast<const clap::EventParamGesture*> (event)->paramId;
        }

        self.events.push_back (out);
        return true;
    };
}

//==============================================================================
ClapInstance::ClapInstance (const ClapModule& module, ClapTestHost& h, const char* pluginId) : host (h)
{
    const auto* descriptor = module.getDescriptor (0);

    if (descriptor == nullptr)
        return;

    const auto* created = module.getFactory()->createPlugin (module.getFactory(), host.get(),
                                                             pluginId != nullptr ? pluginId : descriptor->id);

    if (created == nullptr)
        return;

    if (! created->init (created))
    {
        created->destroy (created);
        return;
    }

    plugin = created;
}

ClapInstance::~ClapInstance()
{
    if (plugin == nullptr)
        return;

    deactivate();
    plugin->destroy (plugin);
}

std::uint32_t ClapInstance::paramCount() const
{
    const auto* params = extension<clap::PluginParams> (clap::extParams);
    return params != nullptr ? params->count (plugin) : 0;
}

std::optional<clap::ParamInfo> ClapInstance::paramInfo (std::uint32_t index) const
{
    clap::ParamInfo info {};
    const auto* params = extension<clap::PluginParams> (clap::extParams);

    if (params == nullptr || ! params->getInfo (plugin, index, &info))
        return std::nullopt;

    return info;
}

std::optional<double> ClapInstance::paramValue (clap::Id id) const
{
    double value = 0.0;
    const auto* params = extension<clap::PluginParams> (clap::extParams);

    if (params == nullptr || ! params->getValue (plugin, id, &value))
        return std::nullopt;

    return value;
}

std::optional<std::string> ClapInstance::valueToText (clap::Id id, double value) const
{
    char text[256] = {};
    const auto* params = extension<clap::PluginParams> (clap::extParams);

    if (params == nullptr || ! params->valueToText (plugin, id, value, text, sizeof (text)))
        return std::nullopt;

    return std::string (text);
}

std::optional<double> ClapInstance::textToValue (clap::Id id, const std::string& text) const
{
    double value = 0.0;
    const auto* params = extension<clap::PluginParams> (clap::extParams);

    if (params == nullptr || ! params->textToValue (plugin, id, text.c_str(), &value))
        return std::nullopt;

    return value;
}

bool ClapInstance::activate (double sampleRate, std::uint32_t frames)
{
    if (active)
        return false;

    active = plugin->activate (plugin, sampleRate, 1, frames);
    maxFrames = active ? frames : 0;
    return active;
}

void ClapInstance::deactivate()
{
    stopProcessing();

    if (active)
        plugin->deactivate (plugin);

    active = false;
}

bool ClapInstance::startProcessing()
{
    if (! processing)
    {
        const ClapTestHost::AudioThreadScope audioThread;
        processing = plugin->startProcessing (plugin);
    }

    return processing;
}

void ClapInstance::stopProcessing()
{
    if (processing)
    {
        const ClapTestHost::AudioThreadScope audioThread;
        plugin->stopProcessing (plugin);
    }

    processing = false;
}

Block ClapInstance::process (std::uint32_t frames, const EventList& in, std::size_t outputCapacity,
                             std::uint32_t channels)
{
    Block block;
    block.left.assign (frames, 1.0f);
    block.right.assign (frames, 1.0f);

    float* channelData[] = { block.left.data(), block.right.data() };
    clap::AudioBuffer output {};
    output.data32 = channelData;
    output.channelCount = std::clamp (channels, 1u, 2u);

    OutputEventList out (outputCapacity);

    clap::Process process {};
    process.steadyTime = steadyTime;
    process.framesCount = frames;
    process.audioOutputs = &output;
    process.audioOutputsCount = 1;
    process.inEvents = in.get();
    process.outEvents = out.get();

    {
        const ClapTestHost::AudioThreadScope audioThread;
        block.status = plugin->process (plugin, &process);
    }

    steadyTime += frames;
    block.events = std::move (out.events);
    return block;
}

std::vector<OutputEvent> ClapInstance::flush (const EventList& in)
{
    OutputEventList out;

    if (const auto* params = extension<clap::PluginParams> (clap::extParams))
        params->flush (plugin, in.get(), out.get());

    return std::move (out.events);
}

std::vector<OutputEvent> ClapInstance::serviceRequests()
{
    if (host.requests.callback > handledCallbacks)
    {
        handledCallbacks = host.requests.callback;
        plugin->onMainThread (plugin);
    }

    if (host.requests.flush > handledFlushes)
    {
        handledFlushes = host.requests.flush;
        return flush();
    }

    return {};
}

std::optional<std::vector<unsigned char>> ClapInstance::saveState (std::size_t chunk) const
{
    struct Sink
    {
        std::vector<unsigned char> data;
        std::size_t chunk;
    } sink { {}, std::max<std::size_t> (1, chunk) };

    clap::OStream stream {};
    stream.ctx = &sink;
    stream.write = [] (const clap::OStream* s, const void* buffer, std::uint64_t size) -> std::int64_t
    {
        auto& target = *static_cast<Sink*> (s->ctx);
        const auto count = (std::size_t) std::min<std::uint64_t> (size, target.chunk);
        const auto* bytes = static_cast<const unsigned char*> (buffer);
        target.data.insert (target.data.end(), bytes, bytes + count);
        return (std::int64_t) count;
    };

    const auto* state = extension<clap::PluginState> (clap::extState);

    if (state == nullptr || ! state->save (plugin, &stream))
        return std::nullopt;

    return std::move (sink.data);
}

bool ClapInstance::loadState (const std::vector<unsigned char>& data, std::size_t chunk,
                              std::optional<std::size_t> failAt) const
{
    struct Source
    {
        const std::vector<unsigned char>& data;
        std::size_t chunk;
        std::optional<std::size_t> failAt;
        std::size_t position = 0;
    } source { data, std::max<std::size_t> (1, chunk), failAt };

    clap::IStream stream {};
    stream.ctx = &source;
    stream.read = [] (const clap::IStream* s, void* buffer, std::uint64_t size) -> std::int64_t
    {
        auto& from = *static_cast<Source*> (s->ctx);

        if (from.failAt.has_value() && from.position >= *from.failAt)
            return -1;

        auto end =
            std::min (from.data.size(), from.position + (std::size_t) std::min<std::uint64_t> (size, from.chunk));

        if (from.failAt.has_value())
            end = std::min (end, *from.failAt);

        const auto count = end - from.position;
        std::memcpy (buffer, from.data.data() + from.position, count);
        from.position = end;
        return (std::int64_t) count;
    };

    const auto* state = extension<clap::PluginState> (clap::extState);
    return state != nullptr && state->load (plugin, &stream);
}

void ClapInstance::runEventLoop (int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const auto* timerSupport = extension<clap::PluginTimerSupport> (clap::extTimerSupport);
#if ! defined(_WIN32)
    const auto* fdSupport = extension<clap::PluginPosixFdSupport> (clap::extPosixFdSupport);
#endif

    std::map<clap::Id, Clock::time_point> due;
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds (milliseconds);

    do
    {
#if defined(_WIN32)
        // The plug-in's windows live on this thread: their messages are dispatched here.
        ::MsgWaitForMultipleObjects (0, nullptr, FALSE, 2, QS_ALLINPUT);
        MSG message;

        while (::PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage (&message);
            ::DispatchMessageW (&message);
        }
#else
        std::vector<pollfd> descriptors;

        for (auto fd : host.fds)
            descriptors.push_back ({ fd, POLLIN, 0 });

        ::poll (descriptors.data(), descriptors.size(), 2);

        for (const auto& descriptor : descriptors)
            if (fdSupport != nullptr && (descriptor.revents & (POLLIN | POLLERR | POLLHUP)) != 0
                && host.fds.count (descriptor.fd) != 0)
                fdSupport->onFd (plugin, descriptor.fd,
                                 (descriptor.revents & POLLIN) != 0 ? clap::posixFdRead : clap::posixFdError);
#endif

        const auto now = Clock::now();
        const auto timers = host.timers;

        for (const auto& [id, period] : timers)
        {
            auto& next = due.try_emplace (id, start + std::chrono::milliseconds (period)).first->second;

            if (timerSupport != nullptr && now >= next)
            {
                next = now + std::chrono::milliseconds (period);
                timerSupport->onTimer (plugin, id);
            }
        }

        serviceRequests();
    } while (Clock::now() < end);
}

//==============================================================================
AudioThread::AudioThread (ClapInstance& instanceToPlay) : instance (instanceToPlay), thread ([this] { run(); }) {}

AudioThread::~AudioThread()
{
    stop();
}

void AudioThread::stop()
{
    playing = false;

    if (thread.joinable())
        thread.join();
}

void AudioThread::setParameter (clap::Id id, double value)
{
    pendingValue = value;
    pendingParameter = id;
}

void AudioThread::run()
{
    instance.startProcessing();

    while (playing)
    {
        EventList events;

        if (blocks % 40 == 0)
            events.noteOn (0, 60, 0.9);

        if (const auto id = pendingParameter.exchange (clap::invalidId); id != clap::invalidId)
            events.paramValue (0, id, pendingValue);

        const auto block = instance.process (256, events);
        const auto isFinite = [] (float x)
        {
            return std::isfinite (x);
        };
        finite = finite && block.status != clap::processError
                 && std::all_of (block.left.begin(), block.left.end(), isFinite)
                 && std::all_of (block.right.begin(), block.right.end(), isFinite);
        ++blocks;
        std::this_thread::sleep_for (std::chrono::microseconds (5300));
    }

    instance.stopProcessing();
}

//==============================================================================
bool writeWav24 (const std::string& path, double sampleRate, const std::vector<float>& left,
                 const std::vector<float>& right)
{
    const auto frames = std::min (left.size(), right.size());
    const std::uint32_t dataBytes = (std::uint32_t) (frames * 2 * 3);
    const auto rate = (std::uint32_t) std::lround (sampleRate);

    std::vector<unsigned char> bytes;
    const auto put = [&bytes] (std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bytes.push_back ((unsigned char) ((value >> (8 * i)) & 0xff));
    };
    const auto putTag = [&bytes] (const char* tag)
    {
        bytes.insert (bytes.end(), tag, tag + 4);
    };

    putTag ("RIFF");
    put (36 + dataBytes, 4);
    putTag ("WAVE");
    putTag ("fmt ");
    put (16, 4);
    put (1, 2); // PCM
    put (2, 2); // channels
    put (rate, 4);
    put (rate * 6, 4); // bytes per second
    put (6, 2);        // block align
    put (24, 2);       // bits per sample
    putTag ("data");
    put (dataBytes, 4);

    for (std::size_t i = 0; i < frames; ++i)
    {
        for (const auto sample : { left[i], right[i] })
        {
            const auto clipped = std::isfinite (sample) ? std::clamp (sample, -1.0f, 1.0f) : 0.0f;
            const auto value = (std::int32_t) std::lround (clipped * 8388607.0f);
            put ((std::uint32_t) value, 3);
        }
    }

    // Written beside the target and renamed over it, so a failed write leaves no partial file.
    const auto temporary = path + ".part";
    {
        std::ofstream file (temporary, std::ios::binary | std::ios::trunc);
        file.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
        file.close();

        if (! file)
        {
            std::remove (temporary.c_str());
            return false;
        }
    }

    if (std::rename (temporary.c_str(), path.c_str()) != 0)
    {
        std::remove (temporary.c_str());
        return false;
    }

    return true;
}
} // namespace quorvel::claphost
