/*
 * Lets a host and a plug-in that were built separately call each other through plain structs of
 * data and function pointers. A host looks up the entry symbol, calls the entry's init, asks it
 * for the factory and has that create a Plugin, whose table it then drives. Optional features sit
 * outside that table: a side passes an extension string to getExtension and casts the result to
 * the matching struct, so string and struct must stay paired. Member order, widths and enum values
 * are the binary contract, so changing them breaks communication with hosts already built.
 */
#pragma once

// Declarations of the CLAP 1.1.8 C interface used by our plug-in layer and our test host.
// Layouts and constants follow the published binary interface; every struct is checked below.

#include <cstddef>
#include <cstdint>

namespace clap
{
//==============================================================================
// Basics
using Id = std::uint32_t;
// Also stands for "none": ClapEventLoop holds it in its timer id while no timer is registered, so
// a real object must not use it.
inline constexpr Id invalidId = UINT32_MAX;

// Sizes the character arrays inside the info structs, terminator included: a name holds at most
// 255 bytes and a null. Changing it moves the fields that follow.
inline constexpr std::size_t nameSize = 256;
inline constexpr std::size_t pathSize = 1024;

struct Version
{
    std::uint32_t major, minor, revision;
};

inline constexpr Version version { 1, 1, 8 };

constexpr bool isVersionCompatible (Version v) noexcept
{
    // Tests the major number alone: 1.0.0 and 2.0.0 pass, 0.9.0 does not. The factory returns null
    // to a host that fails this.
    return v.major >= 1;
}

//==============================================================================
// Events
inline constexpr std::uint16_t coreEventSpaceId = 0;

enum EventFlags : std::uint32_t
{
    eventIsLive = 1u << 0,
    eventDontRecord = 1u << 1
};

enum EventType : std::uint16_t
{
    eventNoteOn = 0,
    eventNoteOff = 1,
    eventNoteChoke = 2,
    // Goes from the plug-in to the host once a voice has finished, whereas a note off only
    // releases the key.
    eventNoteEnd = 3,
    eventNoteExpression = 4,
    eventParamValue = 5,
    // An offset on top of the parameter's value; the value itself stays as it was.
    eventParamMod = 6,
    eventParamGestureBegin = 7,
    eventParamGestureEnd = 8,
    eventTransport = 9,
    eventMidi = 10,
    eventMidiSysex = 11,
    eventMidi2 = 12
};

struct EventHeader
{
    // Bytes of the whole event, header included, so a reader can copy or skip an event whose type
    // it does not know.
    std::uint32_t size;
    // Offset in frames from the start of the block, not a running clock.
    std::uint32_t time;
    // Gives type its meaning: the numbers of EventType apply only when this is coreEventSpaceId,
    // so test it before casting the header to a full event.
    std::uint16_t spaceId;
    std::uint16_t type;
    std::uint32_t flags;
};

struct EventNote
{
    // Stays the first member because event lists hand out EventHeader pointers, which the receiver
    // casts to the full struct.
    EventHeader header;
    std::int32_t noteId;
    std::int16_t portIndex;
    std::int16_t channel;
    std::int16_t key;
    double velocity;
};

struct EventParamValue
{
    EventHeader header;
    Id paramId;
    // Hands back the pointer from ParamInfo::cookie to spare the plug-in a lookup. It may be null,
    // as makeParamValueEvent sends it, so paramId alone must be enough to find the parameter.
    void* cookie;
    std::int32_t noteId;
    std::int16_t portIndex;
    std::int16_t channel;
    std::int16_t key;
    double value;
};

/** A value event for a whole parameter: no note, port, channel or key of its own. */
constexpr EventParamValue makeParamValueEvent (std::uint32_t time, Id paramId, double value) noexcept
{
    // The size comes out as 56, the full event and not just its 16-byte header. Zero flags leave
    // the event neither live nor barred from recording.
    return { { sizeof (EventParamValue), time, coreEventSpaceId, eventParamValue, 0 },
             paramId,
             nullptr,
             -1,
             -1,
             -1,
             -1,
             value };
}

struct EventParamGesture
{
    EventHeader header;
    Id paramId;
};

using BeatTime = std::int64_t;
using SecTime = std::int64_t;
// Beat times are fixed point with 31 fractional bits: 1.5 beats is stored as 3221225472, and
// dividing by 2147483648 gives 1.5 again. The shift needs the 64-bit literal because 2147483648
// does not fit a 32-bit int.
inline constexpr double beatTimeFactor = (double) (1LL << 31);
inline constexpr double secTimeFactor = (double) (1LL << 31);

// The first four bits say which EventTransport fields hold data, so test the bit before reading
// the field; the others describe the transport's state.
enum TransportFlags : std::uint32_t
{
    transportHasTempo = 1u << 0,
    transportHasBeatsTimeline = 1u << 1,
    transportHasSecondsTimeline = 1u << 2,
    transportHasTimeSignature = 1u << 3,
    transportIsPlaying = 1u << 4,
    transportIsRecording = 1u << 5,
    transportIsLoopActive = 1u << 6,
    transportIsWithinPreRoll = 1u << 7
};

struct EventTransport
{
    EventHeader header;
    std::uint32_t flags;
    BeatTime songPosBeats;
    SecTime songPosSeconds;
    double tempo;
    double tempoInc;
    BeatTime loopStartBeats;
    BeatTime loopEndBeats;
    SecTime loopStartSeconds;
    SecTime loopEndSeconds;
    BeatTime barStart;
    std::int32_t barNumber;
    std::uint16_t timeSigNumerator;
    std::uint16_t timeSigDenominator;
};

struct EventMidi
{
    EventHeader header;
    std::uint16_t portIndex;
    std::uint8_t data[3];
};

struct InputEvents
{
    void* ctx;
    std::uint32_t (*size) (const InputEvents* list);
    // The event stays the property of the list, and events come in order of time.
    const EventHeader* (*get) (const InputEvents* list, std::uint32_t index);
};

struct OutputEvents
{
    void* ctx;
    // False means the event was not queued, so the sender still has it to deal with.
    bool (*tryPush) (const OutputEvents* list, const EventHeader* event);
};

//==============================================================================
// Audio and process
struct AudioBuffer
{
    // Indexed by channel, then frame. A block uses either this or data64, and 64-bit samples need
    // a port that announced audioPortSupports64Bits.
    float** data32;
    double** data64;
    std::uint32_t channelCount;
    std::uint32_t latency;
    // Bit n set means channel n holds one value throughout the block, so 0b10 marks the second
    // channel. It is a hint: the samples must be filled in all the same.
    std::uint64_t constantMask;
};

using ProcessStatus = std::int32_t;

// Zero is the error status, so returning 0 from process reports a failure and not success.
enum : ProcessStatus
{
    processError = 0,
    processContinue = 1,
    processContinueIfNotQuiet = 2,
    processTail = 3,
    processSleep = 4
};

struct Process
{
    std::int64_t steadyTime;
    std::uint32_t framesCount;
    // Null when the host sends no transport; ClapPlayHead then reports no position.
    const EventTransport* transport;
    const AudioBuffer* audioInputs;
    AudioBuffer* audioOutputs;
    std::uint32_t audioInputsCount;
    std::uint32_t audioOutputsCount;
    const InputEvents* inEvents;
    const OutputEvents* outEvents;
};

//==============================================================================
// Streams
struct IStream
{
    void* ctx;
    // May deliver fewer bytes than asked, so callers loop: a positive result is the count read, 0
    // the end of the stream and a negative one an error.
    std::int64_t (*read) (const IStream* stream, void* buffer, std::uint64_t size);
};

struct OStream
{
    void* ctx;
    // May accept only part of the data, so callers loop, advancing the buffer by the result, until
    // all is written or the result is negative.
    std::int64_t (*write) (const OStream* stream, const void* buffer, std::uint64_t size);
};

//==============================================================================
// Host, plug-in, descriptor, factory and entry
struct Host
{
    Version clapVersion;
    void* hostData;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    // Returns null for an extension the host lacks. ClapEventLoop checks the table and also the
    // functions in it before calling them.
    const void* (*getExtension) (const Host* host, const char* extensionId);
    void (*requestRestart) (const Host* host);
    void (*requestProcess) (const Host* host);
    // Leads to a later onMainThread call on the plug-in, which is how other threads get work done
    // on the main thread.
    void (*requestCallback) (const Host* host);
};

struct PluginDescriptor
{
    Version clapVersion;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manualUrl;
    const char* supportUrl;
    const char* version;
    const char* description;
    // Has no count: a null pointer ends the list, so the array must always close with one.
    const char* const* features;
};

inline constexpr const char* pluginFeatureInstrument = "instrument";

// Calls nest: init, activate, startProcessing, process for each block, then stopProcessing,
// deactivate and destroy. The sample rate and the frame limits given to activate hold until
// deactivate.
struct Plugin
{
    const PluginDescriptor* desc;
    void* pluginData;
    bool (*init) (const Plugin* plugin);
    void (*destroy) (const Plugin* plugin);
    bool (*activate) (const Plugin* plugin, double sampleRate, std::uint32_t minFramesCount,
                      std::uint32_t maxFramesCount);
    void (*deactivate) (const Plugin* plugin);
    bool (*startProcessing) (const Plugin* plugin);
    void (*stopProcessing) (const Plugin* plugin);
    void (*reset) (const Plugin* plugin);
    ProcessStatus (*process) (const Plugin* plugin, const Process* process);
    const void* (*getExtension) (const Plugin* plugin, const char* id);
    void (*onMainThread) (const Plugin* plugin);
};

inline constexpr const char* pluginFactoryId = "clap.plugin-factory";

struct PluginFactory
{
    std::uint32_t (*getPluginCount) (const PluginFactory* factory);
    const PluginDescriptor* (*getPluginDescriptor) (const PluginFactory* factory, std::uint32_t index);
    // Null means refusal. The factory in ClapEntry.cpp refuses before the entry's init, for a null
    // host or id, for an unknown id and for an incompatible host version.
    const Plugin* (*createPlugin) (const PluginFactory* factory, const Host* host, const char* pluginId);
};

// The host calls init before getFactory and pairs it with deinit. ClapEntry.cpp counts the calls,
// so after two inits only the second deinit shuts JUCE down.
struct PluginEntry
{
    Version clapVersion;
    bool (*init) (const char* pluginPath);
    void (*deinit)();
    const void* (*getFactory) (const char* factoryId);
};

// Must spell the name of the variable exported by ClapEntry.cpp, since a host finds it by this
// string.
inline constexpr const char* entrySymbol = "clap_entry";

//==============================================================================
// Extension: audio ports
inline constexpr const char* extAudioPorts = "clap.audio-ports";
inline constexpr const char* portMono = "mono";
inline constexpr const char* portStereo = "stereo";

enum AudioPortFlags : std::uint32_t
{
    audioPortIsMain = 1u << 0,
    audioPortSupports64Bits = 1u << 1,
    audioPortPrefers64Bits = 1u << 2,
    audioPortRequiresCommonSampleSize = 1u << 3
};

struct AudioPortInfo
{
    Id id;
    char name[nameSize];
    std::uint32_t flags;
    std::uint32_t channelCount;
    const char* portType;
    // Names the port of the opposite direction that may share its buffer, or holds invalidId when
    // there is none.
    Id inPlacePair;
};

struct PluginAudioPorts
{
    std::uint32_t (*count) (const Plugin* plugin, bool isInput);
    bool (*get) (const Plugin* plugin, std::uint32_t index, bool isInput, AudioPortInfo* info);
};

//==============================================================================
// Extension: note ports
inline constexpr const char* extNotePorts = "clap.note-ports";

enum NoteDialect : std::uint32_t
{
    noteDialectClap = 1u << 0,
    noteDialectMidi = 1u << 1,
    noteDialectMidiMpe = 1u << 2,
    noteDialectMidi2 = 1u << 3
};

struct NotePortInfo
{
    Id id;
    std::uint32_t supportedDialects;
    // One single bit, taken from those set in supportedDialects.
    std::uint32_t preferredDialect;
    char name[nameSize];
};

struct PluginNotePorts
{
    std::uint32_t (*count) (const Plugin* plugin, bool isInput);
    bool (*get) (const Plugin* plugin, std::uint32_t index, bool isInput, NotePortInfo* info);
};

//==============================================================================
// Extension: parameters
inline constexpr const char* extParams = "clap.params";

enum ParamInfoFlags : std::uint32_t
{
    paramIsStepped = 1u << 0,
    paramIsPeriodic = 1u << 1,
    paramIsHidden = 1u << 2,
    paramIsReadonly = 1u << 3,
    paramIsBypass = 1u << 4,
    paramIsAutomatable = 1u << 5,
    paramIsAutomatablePerNoteId = 1u << 6,
    paramIsAutomatablePerKey = 1u << 7,
    paramIsAutomatablePerChannel = 1u << 8,
    paramIsAutomatablePerPort = 1u << 9,
    paramIsModulatable = 1u << 10,
    paramIsModulatablePerNoteId = 1u << 11,
    paramIsModulatablePerKey = 1u << 12,
    paramIsModulatablePerChannel = 1u << 13,
    paramIsModulatablePerPort = 1u << 14,
    paramRequiresProcess = 1u << 15
};

struct ParamInfo
{
    // Identifies the parameter in events, saved automation and getValue, so it must stay the same
    // when the order changes. The index given to getInfo is just a position.
    Id id;
    std::uint32_t flags;
    void* cookie;
    char name[nameSize];
    char module[pathSize];
    double minValue;
    double maxValue;
    double defaultValue;
};

struct PluginParams
{
    std::uint32_t (*count) (const Plugin* plugin);
    bool (*getInfo) (const Plugin* plugin, std::uint32_t paramIndex, ParamInfo* info);
    bool (*getValue) (const Plugin* plugin, Id paramId, double* value);
    // The capacity counts the terminating null, so text longer than capacity - 1 bytes has to be
    // cut.
    bool (*valueToText) (const Plugin* plugin, Id paramId, double value, char* buffer, std::uint32_t capacity);
    bool (*textToValue) (const Plugin* plugin, Id paramId, const char* text, double* value);
    // Carries parameter events when no process call does, and must not run at the same time as
    // process.
    void (*flush) (const Plugin* plugin, const InputEvents* in, const OutputEvents* out);
};

enum ParamRescanFlags : std::uint32_t
{
    paramRescanValues = 1u << 0,
    paramRescanText = 1u << 1,
    paramRescanInfo = 1u << 2,
    paramRescanAll = 1u << 3
};

enum ParamClearFlags : std::uint32_t
{
    paramClearAll = 1u << 0,
    paramClearAutomations = 1u << 1,
    paramClearModulations = 1u << 2
};

struct HostParams
{
    void (*rescan) (const Host* host, std::uint32_t flags);
    void (*clear) (const Host* host, Id paramId, std::uint32_t flags);
    void (*requestFlush) (const Host* host);
};

//==============================================================================
// Extension: state
inline constexpr const char* extState = "clap.state";

struct PluginState
{
    bool (*save) (const Plugin* plugin, const OStream* stream);
    bool (*load) (const Plugin* plugin, const IStream* stream);
};

struct HostState
{
    void (*markDirty) (const Host* host);
};

//==============================================================================
// Extensions: latency and tail
inline constexpr const char* extLatency = "clap.latency";
inline constexpr const char* extTail = "clap.tail";

struct PluginLatency
{
    std::uint32_t (*get) (const Plugin* plugin);
};

struct HostLatency
{
    void (*changed) (const Host* host);
};

struct PluginTail
{
    // Counted in frames at the active sample rate, not in seconds.
    std::uint32_t (*get) (const Plugin* plugin);
};

//==============================================================================
// Extension: gui
inline constexpr const char* extGui = "clap.gui";
inline constexpr const char* windowApiX11 = "x11";
inline constexpr const char* windowApiWin32 = "win32";

struct Window
{
    // Selects the union member that is valid: "x11" means x11 and "win32" means win32. Compare the
    // text, not the pointer.
    const char* api;
    union
    {
        void* cocoa;
        unsigned long x11;
        void* win32;
        void* ptr;
    };
};

struct GuiResizeHints
{
    bool canResizeHorizontally;
    bool canResizeVertically;
    bool preserveAspectRatio;
    std::uint32_t aspectRatioWidth;
    std::uint32_t aspectRatioHeight;
};

struct PluginGui
{
    bool (*isApiSupported) (const Plugin* plugin, const char* api, bool isFloating);
    bool (*getPreferredApi) (const Plugin* plugin, const char** api, bool* isFloating);
    bool (*create) (const Plugin* plugin, const char* api, bool isFloating);
    void (*destroy) (const Plugin* plugin);
    bool (*setScale) (const Plugin* plugin, double scale);
    bool (*getSize) (const Plugin* plugin, std::uint32_t* width, std::uint32_t* height);
    bool (*canResize) (const Plugin* plugin);
    bool (*getResizeHints) (const Plugin* plugin, GuiResizeHints* hints);
    // Width and height go in as a proposal and come out as the nearest size the editor can take;
    // setSize then applies it.
    bool (*adjustSize) (const Plugin* plugin, std::uint32_t* width, std::uint32_t* height);
    bool (*setSize) (const Plugin* plugin, std::uint32_t width, std::uint32_t height);
    bool (*setParent) (const Plugin* plugin, const Window* window);
    bool (*setTransient) (const Plugin* plugin, const Window* window);
    void (*suggestTitle) (const Plugin* plugin, const char* title);
    bool (*show) (const Plugin* plugin);
    bool (*hide) (const Plugin* plugin);
};

struct HostGui
{
    void (*resizeHintsChanged) (const Host* host);
    // True means the host accepted the request, not that the window already has the new size.
    bool (*requestResize) (const Host* host, std::uint32_t width, std::uint32_t height);
    bool (*requestShow) (const Host* host);
    bool (*requestHide) (const Host* host);
    void (*closed) (const Host* host, bool wasDestroyed);
};

//==============================================================================
// Extensions: timer support and POSIX file descriptors
inline constexpr const char* extTimerSupport = "clap.timer-support";
inline constexpr const char* extPosixFdSupport = "clap.posix-fd-support";

struct PluginTimerSupport
{
    void (*onTimer) (const Plugin* plugin, Id timerId);
};

struct HostTimerSupport
{
    // Writes the new id through timerId, and that id comes back in onTimer. ClapEventLoop restores
    // invalidId when this returns false.
    bool (*registerTimer) (const Host* host, std::uint32_t periodMs, Id* timerId);
    bool (*unregisterTimer) (const Host* host, Id timerId);
};

enum PosixFdFlags : std::uint32_t
{
    posixFdRead = 1u << 0,
    posixFdWrite = 1u << 1,
    posixFdError = 1u << 2
};

struct PluginPosixFdSupport
{
    void (*onFd) (const Plugin* plugin, int fd, std::uint32_t flags);
};

struct HostPosixFdSupport
{
    bool (*registerFd) (const Host* host, int fd, std::uint32_t flags);
    bool (*modifyFd) (const Host* host, int fd, std::uint32_t flags);
    bool (*unregisterFd) (const Host* host, int fd);
};

//==============================================================================
// Extensions: thread check and log
inline constexpr const char* extThreadCheck = "clap.thread-check";
inline constexpr const char* extLog = "clap.log";

struct HostThreadCheck
{
    bool (*isMainThread) (const Host* host);
    bool (*isAudioThread) (const Host* host);
};

enum LogSeverity : std::int32_t
{
    logDebug = 0,
    logInfo = 1,
    logWarning = 2,
    logError = 3,
    logFatal = 4,
    // This and the next value name the side at fault; they are not steps above logFatal.
    logHostMisbehaving = 5,
    logPluginMisbehaving = 6
};

struct HostLog
{
    void (*log) (const Host* host, std::int32_t severity, const char* message);
};

//==============================================================================
// Layout checks (x86-64 / LP64)
static_assert (sizeof (Version) == 12);
static_assert (sizeof (EventHeader) == 16);
static_assert (offsetof (EventHeader, spaceId) == 8 && offsetof (EventHeader, type) == 10);
// The key ends at byte 26 and velocity needs 8-byte alignment, so six bytes of padding bring it to
// 32.
static_assert (sizeof (EventNote) == 40 && offsetof (EventNote, key) == 24 && offsetof (EventNote, velocity) == 32);
static_assert (sizeof (EventParamValue) == 56 && offsetof (EventParamValue, cookie) == 24
               && offsetof (EventParamValue, value) == 48);
static_assert (sizeof (EventParamGesture) == 20);
static_assert (sizeof (EventTransport) == 104 && offsetof (EventTransport, songPosBeats) == 24
               && offsetof (EventTransport, barNumber) == 96 && offsetof (EventTransport, timeSigDenominator) == 102);
static_assert (sizeof (EventMidi) == 24 && offsetof (EventMidi, data) == 18);
static_assert (sizeof (AudioBuffer) == 32);
static_assert (sizeof (Process) == 64 && offsetof (Process, inEvents) == 48);
static_assert (sizeof (Host) == 88 && offsetof (Host, getExtension) == 56);
static_assert (sizeof (PluginDescriptor) == 88 && offsetof (PluginDescriptor, features) == 80);
static_assert (sizeof (Plugin) == 96);
static_assert (sizeof (PluginEntry) == 40 && offsetof (PluginEntry, init) == 16);
// The name fills bytes 4 to 259 and channelCount ends at 268; four bytes of padding then align the
// pointer at 272.
static_assert (sizeof (AudioPortInfo) == 288 && offsetof (AudioPortInfo, portType) == 272);
static_assert (sizeof (NotePortInfo) == 268);
// 16 bytes of id, flags and cookie, 256 of name and 1024 of module put minValue at 1296; three
// doubles end at 1320.
static_assert (sizeof (ParamInfo) == 1320 && offsetof (ParamInfo, minValue) == 1296);
static_assert (sizeof (Window) == 16);
static_assert (sizeof (GuiResizeHints) == 12 && offsetof (GuiResizeHints, aspectRatioWidth) == 4);
} // namespace clap
