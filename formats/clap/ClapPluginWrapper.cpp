/*
 * Adapts a JUCE AudioProcessor to the CLAP plug-in interface: C callbacks forward the host's calls
 * to a wrapper object that holds the processor and its editor. The calls build on each other: init
 * fetches the host's extensions and fills the parameter list, activate prepares the processor, and
 * only then does process accept blocks. Within a block, input events become MIDI or parameter
 * changes, the processor renders in slices, and queued parameter changes go out last. Changes the
 * processor reports travel through a queue that process or flush empties, while state and
 * parameter-info notices are kept as flags until onMainThread runs. The static tables at the end
 * check the host's pointers and lead to the same methods.
 */
#include "ClapPluginWrapper.h"

#include "ClapX11.h"
#include "StateRestoreExtensions.h"
#include "WindowsCanBeMade.h"

#include <cstring>

namespace quorvel::clap
{
namespace
{
// The parameter whose host change is being applied on this thread, so that change is not told
// back; changes the processor makes to other parameters meanwhile still reach the host.
thread_local const juce::AudioProcessorParameter* applyingHostChange = nullptr;

// CLAP counts MIDI channels from 0 to 15 and JUCE's messages from 1 to 16, so loops up to this
// limit add one when they build a message.
constexpr int numMidiChannels = 16;

// The capacity is in bytes and includes the terminating null; copyToUTF8 shortens longer text to
// fit.
void copyText (const juce::String& text, char* destination, std::size_t capacity)
{
    // With no capacity there is no room even for the terminator, so the destination is left
    // untouched.
    if (capacity > 0)
        text.copyToUTF8 (destination, capacity);
}

// A processor without an input bus reports 0 main input channels, so an instrument with just a
// stereo output passes as it is.
bool isMainOutputLayout (const juce::AudioProcessor::BusesLayout& layout)
{
    return layout.getMainInputChannels() == 0 && layout.getMainOutputChannels() == 2;
}

// The window system JUCE's peers live in here, and the host's window to parent the editor to.
#if JUCE_WINDOWS
constexpr const char* nativeWindowApi = ::clap::windowApiWin32;
#else
constexpr const char* nativeWindowApi = ::clap::windowApiX11;
#endif

// The api string tells which handle member of the window is meaningful, so it is compared before
// one is read. Null means the window cannot serve as a parent here.
void* nativeParentOf (const ::clap::Window& window)
{
    if (window.api == nullptr || std::strcmp (window.api, nativeWindowApi) != 0)
        return nullptr;

#if JUCE_WINDOWS
    return window.win32;
#else
    // An X11 window is an integer id, not an address; JUCE takes parents as void pointers and
    // turns this one back into the id.
    return reinterpret_cast<void*> (window.x11);
#endif
}
} // namespace

//==============================================================================
ClapPluginWrapper::ClapPluginWrapper (const ::clap::Host& h, const ::clap::PluginDescriptor& descriptor) : host (h)
{
    // Kept by address, so the descriptor must outlive this object.
    plugin.desc = &descriptor;
    // The callbacks receive only the C struct; this pointer leads back from it to the wrapper.
    plugin.pluginData = this;
    plugin.init = [] (const ::clap::Plugin* p)
    {
        return from (p).init();
    };
    plugin.destroy = [] (const ::clap::Plugin* p)
    {
        // The host ends the instance through this call, so the wrapper must have been created with
        // new. The C struct is a member of it and is gone afterwards too.
        delete &from (p);
    };
    // The minimum frame count is ignored, since process takes blocks of any length up to the
    // maximum.
    plugin.activate = [] (const ::clap::Plugin* p, double rate, std::uint32_t, std::uint32_t maxFramesCount)
    {
        // Nothing may unwind into the host's C code: an activation that cannot be had fails.
        try
        {
            return from (p).activate (rate, maxFramesCount);
        }
        catch (const std::exception&)
        {
            return false;
        }
    };
    plugin.deactivate = [] (const ::clap::Plugin* p)
    {
        from (p).deactivate();
    };
    plugin.startProcessing = [] (const ::clap::Plugin* p)
    {
        return from (p).startProcessing();
    };
    plugin.stopProcessing = [] (const ::clap::Plugin* p)
    {
        from (p).stopProcessing();
    };
    plugin.reset = [] (const ::clap::Plugin* p)
    {
        from (p).reset();
    };
    plugin.process = [] (const ::clap::Plugin* p, const ::clap::Process* pr)
    {
        return pr != nullptr ? from (p).process (*pr) : ::clap::processError;
    };
    plugin.getExtension = [] (const ::clap::Plugin* p, const char* id)
    {
        return from (p).getExtension (id);
    };
    plugin.onMainThread = [] (const ::clap::Plugin* p)
    {
        from (p).onMainThread();
    };

    // createPluginFilter is the factory a JUCE plug-in defines. A null result is not handled here
    // but makes init fail.
    processor.reset (createPluginFilter());
}

// The editor goes first because it refers to the processor; then the processor releases its
// resources and is detached from this object.
ClapPluginWrapper::~ClapPluginWrapper()
{
    destroyGui();

    if (active)
        deactivate();

    if (processor != nullptr)
    {
        // init handed the processor raw pointers to this object and to playHead; both are taken
        // back before the members are destroyed.
        processor->removeListener (this);
        processor->setPlayHead (nullptr);
    }
}

//==============================================================================
bool ClapPluginWrapper::init()
{
    if (processor == nullptr)
        return false;

    // CLAP allows the host to be asked for extensions from init onwards, not in the constructor. A
    // host may lack any of them, so later uses test the table and the function in it for null.
    if (host.getExtension != nullptr)
    {
        hostParams = static_cast<const ::clap::HostParams*> (host.getExtension (&host, ::clap::extParams));
        hostState = static_cast<const ::clap::HostState*> (host.getExtension (&host, ::clap::extState));
        hostLog = static_cast<const ::clap::HostLog*> (host.getExtension (&host, ::clap::extLog));
        hostGui = static_cast<const ::clap::HostGui*> (host.getExtension (&host, ::clap::extGui));
    }

    // The one layout this format offers: no input, a stereo main output.
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (juce::AudioChannelSet::stereo());

    // A processor already in the right layout is left alone; otherwise it must accept the new one,
    // or the instance fails to start.
    if (! isMainOutputLayout (processor->getBusesLayout()))
    {
        if (! processor->checkBusesLayoutSupported (layout) || ! processor->setBusesLayout (layout))
        {
            log (::clap::logError, "The processor does not accept a stereo output without input.");
            return false;
        }
    }

    for (auto* parameter : processor->getParameters())
        parameters.push_back (parameter);

    // The processor's own declaration takes precedence over the search by name below.
    bypassParameter = processor->getBypassParameter();

    // Without a declared bypass parameter, the first one named exactly "Bypass" is used; the null
    // test inside the loop keeps later matches from replacing it.
    for (auto* parameter : parameters)
        if (bypassParameter == nullptr && parameter->getName (64) == "Bypass")
            bypassParameter = parameter;

    processor->setPlayHead (&playHead);
    // Listening starts once the parameter list is filled, because the callbacks check their
    // indices against it.
    processor->addListener (this);
    return true;
}

// Fails when already active, so each successful call needs a deactivate before the next one.
bool ClapPluginWrapper::activate (double sampleRate, std::uint32_t maxFramesCount)
{
    if (active || sampleRate <= 0.0)
        return false;

    // JUCE counts samples in int, so a maximum of 0 or one above int's range is replaced by the
    // default. process refuses blocks longer than the value chosen here.
    maxFrames = maxFramesCount >= 1 && maxFramesCount <= (std::uint32_t) std::numeric_limits<int>::max()
                    ? (int) maxFramesCount
                    : defaultMaxFrames;
    // The processor is prepared for this length, not for the host's maximum; process cuts longer
    // blocks down to it.
    sliceFrames = juce::jmin (maxFrames, maximumSliceFrames);
    // Space is reserved now so that adding events on the audio thread need not allocate while they
    // fit in this size.
    midiBuffer.ensureSize (midiBufferBytes);
    sliceMidi.ensureSize (midiBufferBytes);
    // Stands in for the host's buffer when process cannot render straight into it.
    scratchBuffer.setSize (numOutputChannels, sliceFrames);

    processor->setRateAndBufferSizeDetails (sampleRate, sliceFrames);
    processor->prepareToPlay (sampleRate, sliceFrames);
    // Set last: if prepareToPlay throws, active stays false and process keeps refusing blocks.
    active = true;
    return true;
}

// Does nothing unless active, so releaseResources runs once for each successful activate.
void ClapPluginWrapper::deactivate()
{
    if (! active)
        return;

    active = false;
    processor->releaseResources();
}

bool ClapPluginWrapper::startProcessing()
{
    // queueParameterChange reads this flag to decide whether the next block will carry a change or
    // the host must be asked to flush.
    processing = true;
    return true;
}

void ClapPluginWrapper::stopProcessing()
{
    processing = false;
}

void ClapPluginWrapper::reset()
{
    processor->reset();
}

::clap::ProcessStatus ClapPluginWrapper::process (const ::clap::Process& p)
{
    // A count beyond int's range would go wrong in this cast, but the unsigned comparison below
    // refuses it before numFrames is used.
    const auto numFrames = (int) p.framesCount;

    if (! active || p.framesCount > (std::uint32_t) maxFrames)
        return ::clap::processError;

    // Treats denormal floats as zero for this scope; decaying signals could otherwise slow the
    // arithmetic badly.
    juce::ScopedNoDenormals noDenormals;

    midiBuffer.clear();
    // The block's own transport is applied first, so transport events in the input list can still
    // update it.
    playHead.update (p.transport);

    if (p.inEvents != nullptr)
        readInputEvents (*p.inEvents, numFrames);

    // The processor renders straight into the host's stereo buffer when it has one.
    const auto* output = p.audioOutputsCount > 0 ? p.audioOutputs : nullptr;
    // Direct rendering needs a first port with the expected channel count and two non-null 32-bit
    // channels. In any other case the processor still runs, into scratchBuffer, so its notes and
    // time move on.
    const bool direct = output != nullptr && output->data32 != nullptr && output->channelCount == numOutputChannels
                        && output->data32[0] != nullptr && output->data32[1] != nullptr;

    // Blocks longer than the processor was prepared for go to it in slices of that length.
    for (int start = 0; start < numFrames; start += sliceFrames)
    {
        // With slices of 512, a block of 1200 frames runs as 512, 512 and 176. A block of 0 frames
        // skips the loop, but its events have been read and parameter changes still go out.
        const auto length = juce::jmin (sliceFrames, numFrames - start);
        const bool whole = length == numFrames;

        if (direct)
            hostBuffer.setDataToReferTo (output->data32, numOutputChannels, start, length);
        else
            hostBuffer.setDataToReferTo (scratchBuffer.getArrayOfWritePointers(), numOutputChannels, length);

        // A block that fits in one slice uses midiBuffer itself and saves this copy.
        if (! whole)
        {
            // Also drops what the processor may have added to the buffer during the previous
            // slice.
            sliceMidi.clear();
            // Takes the events from start up to, but not including, start + length and moves them
            // to the slice's own zero: with start at 512, an event at 700 lands at 188.
            sliceMidi.addEvents (midiBuffer, start, length, -start);
        }

        {
            const juce::ScopedLock lock (processor->getCallbackLock());

            // JUCE changes the suspended state under this same lock, so it cannot change between
            // the test and the rendering. A suspended processor gives silence instead of whatever
            // the host's buffer held.
            if (processor->isSuspended())
                hostBuffer.clear();
            else
                processor->processBlock (hostBuffer, whole ? midiBuffer : sliceMidi);
        }

        if (! direct && output != nullptr && output->data32 != nullptr)
        {
            for (std::uint32_t channel = 0; channel < output->channelCount; ++channel)
            {
                if (auto* destination = output->data32[channel]; destination != nullptr)
                {
                    // The port may have another channel count than the processor: a mono port
                    // receives channel 0 alone, and in a four-channel port channels 2 and 3 are
                    // silenced.
                    if ((int) channel < numOutputChannels)
                        juce::FloatVectorOperations::copy (destination + start,
                                                           hostBuffer.getReadPointer ((int) channel), length);
                    else
                        juce::FloatVectorOperations::clear (destination + start, length);
                }
            }
        }
    }

    // A set bit would tell the host that a channel holds one constant value; 0 makes no such
    // claim, so the host has to read the samples.
    if (output != nullptr)
        for (std::uint32_t i = 0; i < p.audioOutputsCount; ++i)
            p.audioOutputs[i].constantMask = 0;

    // There is no note output port: whatever the processor left in the buffer goes nowhere.
    midiBuffer.clear();

    // Done after rendering, so changes the processor made during this block leave with it and not
    // one block later.
    if (p.outEvents != nullptr)
        emitParameterChanges (*p.outEvents);

    // Asks the host to go on calling process, even when the output is silent.
    return ::clap::processContinue;
}

// Ids are compared by content, since the host passes strings of its own. The tables are static and
// so the same for all instances; null tells the host that an extension is not supported.
const void* ClapPluginWrapper::getExtension (const char* id) const
{
    if (id == nullptr)
        return nullptr;

    const auto is = [id] (const char* name)
    {
        return std::strcmp (id, name) == 0;
    };

    if (is (::clap::extAudioPorts))
        return &audioPortsExtension;
    if (is (::clap::extNotePorts))
        return &notePortsExtension;
    if (is (::clap::extParams))
        return &paramsExtension;
    if (is (::clap::extState))
        return &stateExtension;
    if (is (::clap::extLatency))
        return &latencyExtension;
    if (is (::clap::extTail))
        return &tailExtension;

    // The timer and descriptor extensions serve only the editor's event loop, so they are offered
    // under the same condition as the GUI.
    if (processor != nullptr && processor->hasEditor())
    {
        if (is (::clap::extGui))
            return &guiExtension;
#if JUCE_LINUX
        if (is (::clap::extTimerSupport))
            return &timerExtension;
        if (is (::clap::extPosixFdSupport))
            return &posixFdExtension;
#endif
    }

    return nullptr;
}

// Passes on the notices that audioProcessorChanged left as flags. Each flag is cleared before the
// host is told, so a change arriving during the call sets it again and requests another callback.
void ClapPluginWrapper::onMainThread()
{
    if (rescanPending.exchange (false) && hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (&host, ::clap::paramRescanValues | ::clap::paramRescanText);

    if (dirtyPending.exchange (false) && hostState != nullptr && hostState->markDirty != nullptr)
        hostState->markDirty (&host);
}

//==============================================================================
bool ClapPluginWrapper::getAudioPortInfo (std::uint32_t index, bool isInput, ::clap::AudioPortInfo& info) const
{
    if (isInput || index != 0)
        return false;

    info = {};
    info.id = 0;
    copyText ("Output", info.name, sizeof (info.name));
    info.flags = ::clap::audioPortIsMain;
    info.channelCount = numOutputChannels;
    info.portType = ::clap::portStereo;
    // There is no input port whose buffer this output could share.
    info.inPlacePair = ::clap::invalidId;
    return true;
}

bool ClapPluginWrapper::getNotePortInfo (std::uint32_t index, bool isInput, ::clap::NotePortInfo& info) const
{
    if (! isInput || index != 0)
        return false;

    info = {};
    info.id = 0;
    // Both dialects end up in the same midiBuffer, through addNoteEvent and addMidiEvent.
    info.supportedDialects = ::clap::noteDialectClap | ::clap::noteDialectMidi;
    info.preferredDialect = ::clap::noteDialectClap;
    copyText ("Notes", info.name, sizeof (info.name));
    return true;
}

//==============================================================================
juce::AudioProcessorParameter* ClapPluginWrapper::findParameter (::clap::Id id) const noexcept
{
    // An id is a position in parameters, so the order fixed in init must stay as it is. Ids are
    // unsigned, and this one comparison turns every unknown id into null.
    return id < parameters.size() ? parameters[id] : nullptr;
}

bool ClapPluginWrapper::getParameterInfo (std::uint32_t index, ::clap::ParamInfo& info) const
{
    auto* parameter = findParameter (index);

    if (parameter == nullptr)
        return false;

    info = {};
    info.id = index;
    info.flags = ::clap::paramIsAutomatable;

    // With a range of 0 to 1, stepped leaves only the two values off and on.
    if (parameter == bypassParameter)
        info.flags |= ::clap::paramIsStepped | ::clap::paramIsBypass;

    // A cookie would come back with the host's events as a shortcut; here the lookup goes by id
    // alone.
    info.cookie = nullptr;
    // getName limits characters while copyText limits bytes, so a name with multi-byte characters
    // may be shortened a second time.
    copyText (parameter->getName ((int) sizeof (info.name) - 1), info.name, sizeof (info.name));
    // JUCE's normalised range is used unchanged, so values pass between host and parameter without
    // scaling.
    info.minValue = 0.0;
    info.maxValue = 1.0;
    info.defaultValue = parameter->getDefaultValue();
    return true;
}

bool ClapPluginWrapper::valueToText (::clap::Id id, double value, char* buffer, std::uint32_t capacity) const
{
    auto* parameter = findParameter (id);

    if (parameter == nullptr || buffer == nullptr || capacity == 0)
        return false;

    // A value outside the range is shown as its nearest end: 1.5 gives the text for 1.0. The
    // parameter is asked for at most 50 characters, and the host's capacity may cut that further.
    copyText (parameter->getText ((float) juce::jlimit (0.0, 1.0, value), 50), buffer, capacity);
    return true;
}

bool ClapPluginWrapper::textToValue (::clap::Id id, const char* text, double& value) const
{
    auto* parameter = findParameter (id);

    if (parameter == nullptr || text == nullptr)
        return false;

    // Parsed text can lie outside the range, so it is clamped like a value from the host.
    value = juce::jlimit (0.0, 1.0, (double) parameter->getValueForText (juce::String::fromUTF8 (text)));
    return true;
}

// Moves parameter changes both ways when no block does it. Only value events are taken; notes have
// no block to sound in and are passed over.
void ClapPluginWrapper::flush (const ::clap::InputEvents* in, const ::clap::OutputEvents* out)
{
    if (in != nullptr)
    {
        const auto count = in->size (in);

        // The size is checked before the cast, so an event shorter than the struct it claims to be
        // is skipped.
        for (std::uint32_t i = 0; i < count; ++i)
            if (const auto* header = in->get (in, i); header != nullptr && header->spaceId == ::clap::coreEventSpaceId
                                                      && header->type == ::clap::eventParamValue
                                                      && header->size >= sizeof (::clap::EventParamValue))
                applyParameterEvent (*reinterpret_cast<const ::clap::EventParamValue*> (header));
    }

    if (out != nullptr)
        emitParameterChanges (*out);
}

//==============================================================================
bool ClapPluginWrapper::saveState (const ::clap::OStream& stream)
{
    juce::MemoryBlock data;
    processor->getStateInformation (data);

    const auto* bytes = static_cast<const char*> (data.getData());
    std::uint64_t written = 0;

    while (written < data.getSize())
    {
        // The stream may take less than it is offered, so the rest is offered again: a host taking
        // 4096 bytes at a time gets 10000 as 4096, 4096 and 1808.
        const auto result = stream.write (&stream, bytes + written, data.getSize() - written);

        // Zero counts as a refusal too; without progress the loop would never end.
        if (result <= 0)
        {
            log (::clap::logError,
                 "The host's stream refused the state after " + juce::String ((juce::int64) written) + " bytes.");
            return false;
        }

        written += (std::uint64_t) result;
    }

    return true;
}

bool ClapPluginWrapper::loadState (const ::clap::IStream& stream)
{
    juce::MemoryBlock data;
    char chunk[4096];

    for (;;)
    {
        // The result is a byte count, 0 at the end of the stream or negative on failure. All data
        // is gathered before the processor is touched, which is why a failed read leaves its state
        // as it was.
        const auto result = stream.read (&stream, chunk, sizeof (chunk));

        if (result < 0)
        {
            log (::clap::logError, "Reading the state failed; the current state is kept.");
            return false;
        }

        if (result == 0)
            break;

        // JUCE takes the size as an int, so the sum is checked before the chunk is added.
        if (data.getSize() + (std::size_t) result > (std::size_t) std::numeric_limits<int>::max())
        {
            log (::clap::logError, "The state is too large; the current state is kept.");
            return false;
        }

        data.append (chunk, (std::size_t) result);
    }

    // A processor with this interface says whether it accepted the data. setStateInformation
    // returns nothing, so the path below can only report success.
    if (auto* checked = dynamic_cast<orvane::StateRestoreExtensions*> (processor.get()))
    {
        if (checked->restoreStateInformation (data.getData(), (int) data.getSize()))
            return true;

        log (::clap::logError, "The state is not one of this plug-in's; the current state is kept.");
        return false;
    }

    processor->setStateInformation (data.getData(), (int) data.getSize());
    return true;
}

//==============================================================================
bool ClapPluginWrapper::isGuiApiSupported (const char* api, bool isFloating) noexcept
{
    // Only embedding in the host's window is offered, so floating windows are refused whatever
    // their api.
    return ! isFloating && api != nullptr && std::strcmp (api, nativeWindowApi) == 0;
}

bool ClapPluginWrapper::createGui (const char* api, bool isFloating)
{
    // Where no window can be made JUCE cannot put one anywhere, not even inside the host's.
    if (! isGuiApiSupported (api, isFloating) || editor != nullptr || ! processor->hasEditor()
        || ! orvane::windowsCanBeMade())
        return false;

    // JUCE leaves deleting the editor to its caller, so it is held here until destroyGui; while it
    // exists, a second createGui fails.
    editor.reset (processor->createEditorIfNeeded());

    if (editor == nullptr)
        return false;

    // Tells JUCE that the editor fills its whole area, so addToDesktop later makes a native window
    // without transparency.
    editor->setOpaque (true);
    // From here on, size changes arrive in componentMovedOrResized.
    editor->addComponentListener (this);

#if JUCE_LINUX
    // The host's timer and descriptor callbacks are handed to this loop while the editor exists.
    eventLoop = std::make_unique<ClapEventLoop> (host);
    eventLoop->attach();
#endif
    return true;
}

// Does nothing without an editor, so the destructor can call it whether or not the host already
// has.
void ClapPluginWrapper::destroyGui()
{
    if (editor != nullptr)
    {
        // Removed first, so that no size change during teardown turns into a request to the host.
        editor->removeComponentListener (this);
        editor.reset();
        x11::flushDisplay();
    }

#if JUCE_LINUX
    // Released after the editor; timer or descriptor calls that still arrive find null and are
    // ignored.
    eventLoop.reset();
#endif
}

bool ClapPluginWrapper::getGuiSize (std::uint32_t& width, std::uint32_t& height) const
{
    if (editor == nullptr)
        return false;

    width = (std::uint32_t) editor->getWidth();
    height = (std::uint32_t) editor->getHeight();
    return true;
}

bool ClapPluginWrapper::canResizeGui() const
{
    return editor != nullptr && editor->isResizable();
}

bool ClapPluginWrapper::getGuiResizeHints (::clap::GuiResizeHints& hints) const
{
    if (editor == nullptr)
        return false;

    hints = {};
    // The editor has a single resizable setting, so both directions share it.
    hints.canResizeHorizontally = hints.canResizeVertically = editor->isResizable();

    if (auto* constrainer = editor->getConstrainer();
        constrainer != nullptr && constrainer->getFixedAspectRatio() > 0.0)
    {
        constexpr double ratioScale = 10000.0;
        hints.preserveAspectRatio = true;
        // CLAP takes the ratio as two integers, so JUCE's width-to-height number is scaled by
        // 10000: 16:9, about 1.7778, becomes 17778 to 10000.
        hints.aspectRatioWidth = (std::uint32_t) juce::roundToInt (constrainer->getFixedAspectRatio() * ratioScale);
        hints.aspectRatioHeight = (std::uint32_t) ratioScale;
    }

    return true;
}

// Answers which size the editor would take without changing it. An editor without a constrainer
// accepts the size as given.
bool ClapPluginWrapper::adjustGuiSize (std::uint32_t& width, std::uint32_t& height) const
{
    if (! canResizeGui())
        return false;

    if (auto* constrainer = editor->getConstrainer())
    {
        // Both sides are capped at 65536 before the cast, since a very large unsigned value would
        // not fit in an int.
        juce::Rectangle<int> bounds (0, 0, (int) juce::jmin (width, 1u << 16), (int) juce::jmin (height, 1u << 16));
        // The four flags name the dragged edges as top, left, bottom and right. Only the bottom
        // and right ones move, so the corner stays at 0, 0 and just the size is corrected.
        constrainer->checkBounds (bounds, editor->getLocalBounds(), {}, false, false, true, true);
        width = (std::uint32_t) bounds.getWidth();
        height = (std::uint32_t) bounds.getHeight();
    }

    return true;
}

bool ClapPluginWrapper::setGuiSize (std::uint32_t width, std::uint32_t height)
{
    if (editor == nullptr)
        return false;

    // Comes before the check below because adjustGuiSize fails for an editor that cannot be
    // resized, yet asking for its present size should succeed.
    if ((std::int64_t) width == editor->getWidth() && (std::int64_t) height == editor->getHeight())
        return true;

    // Only a size the editor would answer to adjust_size is taken; any other changes nothing.
    auto adjustedWidth = width, adjustedHeight = height;

    // With a minimum width of 400, a request for 300 is adjusted to 400, no longer matches and is
    // refused.
    if (! adjustGuiSize (adjustedWidth, adjustedHeight) || adjustedWidth != width || adjustedHeight != height)
        return false;

    // setSize calls componentMovedOrResized before it returns; the flag marks that call as the
    // host's doing, and the setter restores it at the end of the scope.
    const juce::ScopedValueSetter<bool> settingSize (settingGuiSize, true);
    editor->setSize ((int) width, (int) height);
    x11::flushDisplay();
    return true;
}

bool ClapPluginWrapper::setGuiParent (const ::clap::Window& window)
{
    auto* parent = nativeParentOf (window);

    if (editor == nullptr || parent == nullptr)
        return false;

    // The window is attached hidden and appears when setGuiVisible is called with true.
    editor->setVisible (false);
    // Style 0 asks for no title bar or frame, as the window sits inside the host's.
    editor->addToDesktop (0, parent);
    x11::flushDisplay();
    // Without a peer no native window was made, so the host is told that embedding failed.
    return editor->getPeer() != nullptr;
}

bool ClapPluginWrapper::setGuiVisible (bool shouldBeVisible)
{
    // The peer comes from setGuiParent, so showing or hiding fails until that has succeeded.
    if (editor == nullptr || editor->getPeer() == nullptr)
        return false;

    // The host sees the window come or go before the call returns, not at the next X event.
    editor->setVisible (shouldBeVisible);
    x11::flushDisplay();
    return true;
}

// JUCE calls this for moves as well; a move that leaves the size alone asks nothing of the host.
void ClapPluginWrapper::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // A size the editor chose itself is asked of the host; sizes the host set are not echoed.
    if (wasResized && ! settingGuiSize && hostGui != nullptr && hostGui->requestResize != nullptr)
        hostGui->requestResize (&host, (std::uint32_t) component.getWidth(), (std::uint32_t) component.getHeight());
}

//==============================================================================
void ClapPluginWrapper::applyParameterEvent (const ::clap::EventParamValue& event)
{
    auto* parameter = findParameter (event.paramId);

    // Comparisons with NaN are false, so jlimit would let it through to the processor; values that
    // are not finite are dropped first.
    if (parameter == nullptr || ! std::isfinite (event.value))
        return;

    const auto value = (float) juce::jlimit (0.0, 1.0, event.value);

    // An unchanged value is not set again, which spares the listeners a needless round.
    if (parameter->getValue() == value)
        return;

    // setValueNotifyingHost calls audioProcessorParameterChanged on this thread before it returns;
    // that method compares against this pointer and drops the echo. The setter then puts the
    // former pointer back.
    const juce::ScopedValueSetter<const juce::AudioProcessorParameter*> fromHost (applyingHostChange, parameter);
    parameter->setValueNotifyingHost (value);
}

void ClapPluginWrapper::readInputEvents (const ::clap::InputEvents& events, int numFrames)
{
    // Parameter values take effect at the start of the block they arrive in; splitting the block
    // at every change would cost more than it gains at the block sizes hosts use. Notes and MIDI
    // keep their sample offsets.
    const auto count = events.size (&events);
    // An empty block gives 0 and not -1, which would become a huge number in the unsigned
    // comparison below.
    const auto lastFrame = juce::jmax (0, numFrames - 1);

    for (std::uint32_t i = 0; i < count; ++i)
    {
        const auto* header = events.get (&events, i);

        // Type numbers have their core meaning only in the core space; another space may use the
        // same numbers for something else.
        if (header == nullptr || header->spaceId != ::clap::coreEventSpaceId)
            continue;

        // Keeps late events inside the block: with 512 frames, an event at 600 is placed at 511.
        const auto offset = (int) juce::jmin (header->time, (std::uint32_t) lastFrame);
        // Each event states its own size; it must cover the whole struct before the header is cast
        // to it.
        const auto fits = [header] (std::size_t size)
        {
            return header->size >= size;
        };

        switch (header->type)
        {
            case ::clap::eventNoteOn:
            case ::clap::eventNoteOff:
            case ::clap::eventNoteChoke:
                if (fits (sizeof (::clap::EventNote)))
                    addNoteEvent (*reinterpret_cast<const ::clap::EventNote*> (header), offset);
                break;

            case ::clap::eventMidi:
                if (fits (sizeof (::clap::EventMidi)))
                    addMidiEvent (*reinterpret_cast<const ::clap::EventMidi*> (header), offset);
                break;

            case ::clap::eventParamValue:
                if (fits (sizeof (::clap::EventParamValue)))
                    applyParameterEvent (*reinterpret_cast<const ::clap::EventParamValue*> (header));
                break;

            case ::clap::eventTransport:
                if (fits (sizeof (::clap::EventTransport)))
                    playHead.update (reinterpret_cast<const ::clap::EventTransport*> (header));
                break;

            default: break;
        }
    }
}

void ClapPluginWrapper::addNoteEvent (const ::clap::EventNote& event, int sampleOffset)
{
    // CLAP uses -1 for "any" port, channel or key, so only values above the ranges are refused
    // here.
    if (event.portIndex > 0 || event.channel >= numMidiChannels || event.key > 127)
        return;

    const auto firstChannel = event.channel < 0 ? 0 : (int) event.channel;
    // A wildcard channel becomes one message for each of the 16 channels.
    const auto lastChannel = event.channel < 0 ? numMidiChannels - 1 : (int) event.channel;
    // A velocity that is not finite counts as 0, because it could not be rounded to a MIDI value.
    const auto velocity = juce::jlimit (0.0, 1.0, std::isfinite (event.velocity) ? event.velocity : 0.0);

    for (auto channel = firstChannel; channel <= lastChannel; ++channel)
    {
        const auto midiChannel = channel + 1;

        if (event.header.type == ::clap::eventNoteOn)
        {
            // Starting a note needs a definite key, so a wildcard is ignored here. MIDI reads a
            // note-on with velocity 0 as a note-off, so 0 to 1 is mapped to 1 to 127: 0.0 gives 1,
            // 0.5 gives 64 and 1.0 gives 127.
            if (event.key >= 0)
                midiBuffer.addEvent (
                    juce::MidiMessage::noteOn (midiChannel, event.key,
                                               (juce::uint8) (1 + juce::roundToInt (velocity * 126.0))),
                    sampleOffset);
        }
        else if (event.key < 0)
        {
            // All sound off asks for immediate silence, which suits a choke; all notes off lets
            // the notes go through their release.
            midiBuffer.addEvent (event.header.type == ::clap::eventNoteChoke
                                     ? juce::MidiMessage::allSoundOff (midiChannel)
                                     : juce::MidiMessage::allNotesOff (midiChannel),
                                 sampleOffset);
        }
        else
        {
            // Zero is a valid release velocity, so the full range of 0 to 127 is used. MIDI has no
            // choke for a single key, so a choke is sent as a note-off with velocity 0.
            const auto releaseVelocity =
                event.header.type == ::clap::eventNoteChoke ? 0 : juce::roundToInt (velocity * 127.0);
            midiBuffer.addEvent (juce::MidiMessage::noteOff (midiChannel, event.key, (juce::uint8) releaseVelocity),
                                 sampleOffset);
        }
    }
}

void ClapPluginWrapper::addMidiEvent (const ::clap::EventMidi& event, int sampleOffset)
{
    const auto status = event.data[0];

    // Channel and system-common messages only; sysex arrives as its own event kind.
    if (event.portIndex != 0 || status < 0x80 || status == 0xf0 || status == 0xf7)
        return;

    // The length depends on the status byte: 0x90 gives 3 and 0xc0 gives 2. The clamp keeps the
    // copy within the event's three data bytes.
    const auto length = juce::MidiMessage::getMessageLengthFromFirstByte (status);
    midiBuffer.addEvent (event.data, juce::jlimit (1, 3, length), sampleOffset);
}

//==============================================================================
void ClapPluginWrapper::queueParameterChange (ParameterChange change)
{
    // A full queue loses this change, so the flag makes the next emitParameterChanges send all
    // current values.
    if (! parameterChanges.push (change))
        resendAllValues = true;

    // While processing, the next block carries the change; otherwise the host is asked to flush.
    if (! processing && hostParams != nullptr && hostParams->requestFlush != nullptr)
        hostParams->requestFlush (&host);
}

// Called from process and flush. The queue keeps no sample times, so events leave with time 0.
void ClapPluginWrapper::emitParameterChanges (const ::clap::OutputEvents& out)
{
    const auto pushValue = [&out] (std::uint32_t index, double value)
    {
        const auto event = ::clap::makeParamValueEvent (0, index, value);
        return out.tryPush (&out, &event.header);
    };

    bool refused = false;
    ParameterChange change;

    // The queue is emptied even after a refusal, since the current values sent below replace the
    // older ones in it.
    while (parameterChanges.pop (change))
    {
        if (change.kind == ParameterChange::Kind::value)
        {
            refused |= ! pushValue (change.index, change.value);
        }
        else
        {
            ::clap::EventParamGesture event {};
            const auto type = change.kind == ParameterChange::Kind::gestureBegin ? ::clap::eventParamGestureBegin
                                                                                 : ::clap::eventParamGestureEnd;
            event.header = { sizeof (event), 0, ::clap::coreEventSpaceId, (std::uint16_t) type, 0 };
            event.paramId = change.index;
            refused |= ! out.tryPush (&out, &event.header);
        }
    }

    // After an overflow or a refused event, the host gets every current value instead.
    if (refused)
        resendAllValues = true;

    // The flag is cleared before sending, so an overflow meanwhile sets it again. A value refused
    // here also sets it, which leaves the resend to the next process or flush.
    if (resendAllValues.exchange (false))
        for (std::uint32_t i = 0; i < parameters.size(); ++i)
            if (! pushValue (i, parameters[i]->getValue()))
                resendAllValues = true;
}

void ClapPluginWrapper::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    // JUCE's index is the position in getParameters, which init copied in order, so it serves
    // directly as the CLAP id.
    if (index >= 0 && (std::size_t) index < parameters.size() && parameters[(std::size_t) index] != applyingHostChange)
        queueParameterChange ({ ParameterChange::Kind::value, (std::uint32_t) index, (double) newValue });
}

void ClapPluginWrapper::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    // The 0.0 is only a filler: for gestures emitParameterChanges reads just the kind and the
    // index.
    if (index >= 0 && (std::size_t) index < parameters.size())
        queueParameterChange ({ ParameterChange::Kind::gestureBegin, (std::uint32_t) index, 0.0 });
}

void ClapPluginWrapper::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (index >= 0 && (std::size_t) index < parameters.size())
        queueParameterChange ({ ParameterChange::Kind::gestureEnd, (std::uint32_t) index, 0.0 });
}

// Can run on any thread, so it only sets flags and requests a callback, which CLAP permits from
// any thread; onMainThread does the telling.
void ClapPluginWrapper::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    bool needsCallback = false;

    // exchange returns the former value, so a callback is requested only when the flag was not yet
    // set; otherwise one is already due.
    if (details.parameterInfoChanged)
        needsCallback = ! rescanPending.exchange (true);

    // The exchange must stand left of the || operator: the other way round, a change carrying both
    // details would skip it and the dirty flag would be lost.
    if (details.nonParameterStateChanged)
        needsCallback = ! dirtyPending.exchange (true) || needsCallback;

    if (needsCallback && host.requestCallback != nullptr)
        host.requestCallback (&host);
}

void ClapPluginWrapper::log (::clap::LogSeverity severity, const juce::String& message) const
{
    // The text belongs to message and is valid only until this call returns.
    if (hostLog != nullptr && hostLog->log != nullptr)
        hostLog->log (&host, severity, message.toRawUTF8());
}

//==============================================================================
const ::clap::PluginAudioPorts ClapPluginWrapper::audioPortsExtension {
    [] (const ::clap::Plugin*, bool isInput) -> std::uint32_t { return isInput ? 0 : 1; },
    [] (const ::clap::Plugin* p, std::uint32_t index, bool isInput, ::clap::AudioPortInfo* info)
    {
        return info != nullptr && from (p).getAudioPortInfo (index, isInput, *info);
    }
};

const ::clap::PluginNotePorts ClapPluginWrapper::notePortsExtension {
    [] (const ::clap::Plugin*, bool isInput) -> std::uint32_t { return isInput ? 1 : 0; },
    [] (const ::clap::Plugin* p, std::uint32_t index, bool isInput, ::clap::NotePortInfo* info)
    {
        return info != nullptr && from (p).getNotePortInfo (index, isInput, *info);
    }
};

// Entries are matched by position, as in all these tables: count, info, value, value to text, text
// to value, flush. Their order must follow the struct.
const ::clap::PluginParams ClapPluginWrapper::paramsExtension {
    [] (const ::clap::Plugin* p) { return from (p).getParameterCount(); },
    [] (const ::clap::Plugin* p, std::uint32_t index, ::clap::ParamInfo* info)
    { return info != nullptr && from (p).getParameterInfo (index, *info); },
    [] (const ::clap::Plugin* p, ::clap::Id id, double* value)
    {
        auto* parameter = from (p).findParameter (id);

        if (parameter == nullptr || value == nullptr)
            return false;

        *value = parameter->getValue();
        return true;
    },
    [] (const ::clap::Plugin* p, ::clap::Id id, double value, char* buffer, std::uint32_t capacity)
    { return from (p).valueToText (id, value, buffer, capacity); },
    [] (const ::clap::Plugin* p, ::clap::Id id, const char* text, double* value)
    { return value != nullptr && from (p).textToValue (id, text, *value); },
    [] (const ::clap::Plugin* p, const ::clap::InputEvents* in, const ::clap::OutputEvents* out)
    {
        from (p).flush (in, out);
    }
};

const ::clap::PluginState ClapPluginWrapper::stateExtension {
    [] (const ::clap::Plugin* p, const ::clap::OStream* stream)
    { return stream != nullptr && from (p).saveState (*stream); },
    [] (const ::clap::Plugin* p, const ::clap::IStream* stream)
    {
        return stream != nullptr && from (p).loadState (*stream);
    }
};

const ::clap::PluginLatency ClapPluginWrapper::latencyExtension { [] (const ::clap::Plugin*) -> std::uint32_t
                                                                  {
                                                                      return 0;
                                                                  } };

const ::clap::PluginTail ClapPluginWrapper::tailExtension { [] (const ::clap::Plugin*) -> std::uint32_t
                                                            {
                                                                return 0;
                                                            } };

// Scale requests are declined. Transient windows and titles concern floating windows, which
// isGuiApiSupported refuses, so those entries do nothing.
const ::clap::PluginGui ClapPluginWrapper::guiExtension {
    [] (const ::clap::Plugin*, const char* api, bool isFloating) { return isGuiApiSupported (api, isFloating); },
    [] (const ::clap::Plugin*, const char** api, bool* isFloating)
    {
        if (api == nullptr || isFloating == nullptr)
            return false;

        *api = nativeWindowApi;
        *isFloating = false;
        return true;
    },
    [] (const ::clap::Plugin* p, const char* api, bool isFloating) { return from (p).createGui (api, isFloating); },
    [] (const ::clap::Plugin* p) { from (p).destroyGui(); },
    [] (const ::clap::Plugin*, double) { return false; },
    [] (const ::clap::Plugin* p, std::uint32_t* width, std::uint32_t* height)
    { return width != nullptr && height != nullptr && from (p).getGuiSize (*width, *height); },
    [] (const ::clap::Plugin* p) { return from (p).canResizeGui(); },
    [] (const ::clap::Plugin* p, ::clap::GuiResizeHints* hints)
    { return hints != nullptr && from (p).getGuiResizeHints (*hints); },
    [] (const ::clap::Plugin* p, std::uint32_t* width, std::uint32_t* height)
    { return width != nullptr && height != nullptr && from (p).adjustGuiSize (*width, *height); },
    [] (const ::clap::Plugin* p, std::uint32_t width, std::uint32_t height)
    { return from (p).setGuiSize (width, height); },
    [] (const ::clap::Plugin* p, const ::clap::Window* window)
    { return window != nullptr && from (p).setGuiParent (*window); },
    [] (const ::clap::Plugin*, const ::clap::Window*) { return false; },
    [] (const ::clap::Plugin*, const char*) {},
    [] (const ::clap::Plugin* p) { return from (p).setGuiVisible (true); },
    [] (const ::clap::Plugin* p)
    {
        return from (p).setGuiVisible (false);
    }
};

#if JUCE_LINUX
const ::clap::PluginTimerSupport ClapPluginWrapper::timerExtension { [] (const ::clap::Plugin* p, ::clap::Id timerId)
                                                                     {
                                                                         // The host may still deliver a timer when no GUI
                                                                         // exists; without an event loop the call is ignored.
                                                                         if (auto& wrapper = from (p);
                                                                             wrapper.eventLoop != nullptr)
                                                                             wrapper.eventLoop->onTimer (timerId);
                                                                     } };

// The event flags are unused; the loop is told only which descriptor is ready.
const ::clap::PluginPosixFdSupport ClapPluginWrapper::posixFdExtension {
    [] (const ::clap::Plugin* p, int fd, std::uint32_t)
    {
        if (auto& wrapper = from (p); wrapper.eventLoop != nullptr)
            wrapper.eventLoop->onFd (fd);
    }
};
#endif
} // namespace quorvel::clap
