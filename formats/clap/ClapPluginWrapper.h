/*
 * Joins a CLAP host to one JUCE processor, in both directions. A host call brings a plugin
 * pointer, from() turns it back into this object, and the private members deal with the processor,
 * its parameters and its editor. News from JUCE arrives through the two listener bases. Parameter
 * changes then wait in a queue and single facts in atomic flags, because the thread that raises
 * them need not be one that may call the host.
 */
#pragma once

#include "ClapAbi.h"
#include "ClapParameterQueue.h"
#include "ClapPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#if JUCE_LINUX
#include "ClapEventLoop.h"
#endif

#include <atomic>
#include <memory>
#include <vector>

namespace quorvel::clap
{
/**
    One CLAP plug-in instance around a JUCE processor made by createPluginFilter().

    The host's calls arrive through the C tables of this class; main-thread calls on the host's
    main thread (which is JUCE's message thread), process on the audio thread. Changes the
    processor makes to its own parameters are queued lock-free and told to the host in the next
    process or flush; changes the host makes are never told back to it.
*/
class ClapPluginWrapper : private juce::AudioProcessorListener, private juce::ComponentListener
{
public:
    ClapPluginWrapper (const ::clap::Host& host, const ::clap::PluginDescriptor& descriptor);
    ~ClapPluginWrapper() override;

    // Points into this object, so it is good only while the wrapper lives. The wrapper cannot be
    // copied, which keeps the address fixed.
    const ::clap::Plugin* getPlugin() const noexcept { return &plugin; }

private:
    // pluginData must hold a ClapPluginWrapper pointer, not a pointer to one of its bases: a cast
    // from void* adjusts nothing, and with two bases the address could be off.
    static ClapPluginWrapper& from (const ::clap::Plugin* p) noexcept
    {
        return *static_cast<ClapPluginWrapper*> (p->pluginData);
    }

    //==============================================================================
    bool init();
    // CLAP's order is init, activate, startProcessing, then process; stopProcessing comes before
    // deactivate. The rate and the frame maximum given here hold until deactivate.
    bool activate (double sampleRate, std::uint32_t maxFramesCount);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    ::clap::ProcessStatus process (const ::clap::Process& process);
    const void* getExtension (const char* id) const;
    void onMainThread();

    //==============================================================================
    bool getAudioPortInfo (std::uint32_t index, bool isInput, ::clap::AudioPortInfo& info) const;
    bool getNotePortInfo (std::uint32_t index, bool isInput, ::clap::NotePortInfo& info) const;

    std::uint32_t getParameterCount() const noexcept { return (std::uint32_t) parameters.size(); }
    // Looks up by CLAP id, while getParameterInfo takes a position from 0 to getParameterCount() -
    // 1. The two numbers must not be mixed up.
    juce::AudioProcessorParameter* findParameter (::clap::Id id) const noexcept;
    bool getParameterInfo (std::uint32_t index, ::clap::ParamInfo& info) const;
    bool valueToText (::clap::Id id, double value, char* buffer, std::uint32_t capacity) const;
    bool textToValue (::clap::Id id, const char* text, double& value) const;
    void flush (const ::clap::InputEvents* in, const ::clap::OutputEvents* out);

    bool saveState (const ::clap::OStream& stream);
    bool loadState (const ::clap::IStream& stream);

    bool createGui (const char* api, bool isFloating);
    void destroyGui();
    bool getGuiSize (std::uint32_t& width, std::uint32_t& height) const;
    bool canResizeGui() const;
    bool getGuiResizeHints (::clap::GuiResizeHints& hints) const;
    bool adjustGuiSize (std::uint32_t& width, std::uint32_t& height) const;
    bool setGuiSize (std::uint32_t width, std::uint32_t height);
    bool setGuiParent (const ::clap::Window& window);
    bool setGuiVisible (bool shouldBeVisible);

    // Static, because the answer depends on the two arguments alone and not on an instance or an
    // open editor.
    static bool isGuiApiSupported (const char* api, bool isFloating) noexcept;

    //==============================================================================
    void applyParameterEvent (const ::clap::EventParamValue& event);
    void readInputEvents (const ::clap::InputEvents& events, int numFrames);
    void addNoteEvent (const ::clap::EventNote& event, int sampleOffset);
    void addMidiEvent (const ::clap::EventMidi& event, int sampleOffset);
    void emitParameterChanges (const ::clap::OutputEvents& out);
    void queueParameterChange (ParameterChange change);
    void log (::clap::LogSeverity severity, const juce::String& message) const;

    // JUCE calls this on the thread that set the parameter, which may be the audio thread, so
    // waiting on a lock here could stall the sound. The index is a position in JUCE's own
    // parameter list.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    //==============================================================================
    static const ::clap::PluginAudioPorts audioPortsExtension;
    // The extension tables are static: one set serves all instances, so they can hold nothing that
    // belongs to a single plug-in.
    static const ::clap::PluginNotePorts notePortsExtension;
    static const ::clap::PluginParams paramsExtension;
    static const ::clap::PluginState stateExtension;
    static const ::clap::PluginLatency latencyExtension;
    static const ::clap::PluginTail tailExtension;
    static const ::clap::PluginGui guiExtension;
#if JUCE_LINUX
    static const ::clap::PluginTimerSupport timerExtension;
    static const ::clap::PluginPosixFdSupport posixFdExtension;
#endif

    static constexpr int numOutputChannels = 2;
    static constexpr std::size_t midiBufferBytes = 32768;

    // The processor and the scratch buffer are prepared for at most this many frames, whatever
    // the host's maximum; larger blocks are processed in slices. A maximum of 0, or one past
    // what an int holds, counts as the default.
    static constexpr int maximumSliceFrames = 8192;
    // A host maximum of 0 and one of 2147483648 both end up as 1024, which lies below the slice
    // limit.
    static constexpr int defaultMaxFrames = 1024;

    // Held by reference and not copied, so the host's struct must outlive this object.
    const ::clap::Host& host;
    ::clap::Plugin plugin;

    // These four stay null when the host lacks the extension, so a use needs a null test first.
    const ::clap::HostParams* hostParams = nullptr;
    const ::clap::HostState* hostState = nullptr;
    const ::clap::HostLog* hostLog = nullptr;
    const ::clap::HostGui* hostGui = nullptr;

    std::unique_ptr<juce::AudioProcessor> processor;
    // Borrowed pointers: the processor owns its parameters, so these and bypassParameter are dead
    // once it is destroyed.
    std::vector<juce::AudioProcessorParameter*> parameters;
    juce::AudioProcessorParameter* bypassParameter = nullptr;

    ClapPlayHead playHead;
    juce::MidiBuffer midiBuffer, sliceMidi;
    juce::AudioBuffer<float> hostBuffer;
    juce::AudioBuffer<float> scratchBuffer;
    // With slices of 8192 frames at most, a block of 20000 needs at least three, for example 8192,
    // 8192 and 3616.
    int maxFrames = 0, sliceFrames = 0;

    ClapParameterQueue parameterChanges;
    // A flag keeps no count: raised three times before it is read, it still asks for its work
    // once.
    std::atomic<bool> resendAllValues { false };
    std::atomic<bool> rescanPending { false };
    std::atomic<bool> dirtyPending { false };
    std::atomic<bool> active { false };
    std::atomic<bool> processing { false };

    // Declared after the processor and therefore destroyed before it; a JUCE editor still refers
    // to its processor while it is being deleted.
    std::unique_ptr<juce::AudioProcessorEditor> editor;
#if JUCE_LINUX
    std::unique_ptr<ClapEventLoop> eventLoop;
#endif
    bool settingGuiSize = false;

    JUCE_DECLARE_NON_COPYABLE (ClapPluginWrapper)
};
} // namespace quorvel::clap
