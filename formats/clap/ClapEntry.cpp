// The library's one exported symbol, its plug-in factory and the process-wide JUCE set-up.
#include "ClapPluginWrapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>

namespace
{
const char* const features[] = { QUORVEL_CLAP_FEATURE, nullptr };

const clap::PluginDescriptor descriptor {
    clap::version, QUORVEL_CLAP_ID, QUORVEL_CLAP_NAME, QUORVEL_CLAP_VENDOR, "", "", "", QUORVEL_CLAP_VERSION, "",
    features
};

// JUCE lives from the first init to the last deinit; both come from the host's main thread.
int initCount = 0;
std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceInitialiser;

bool entryInit (const char*)
{
    if (initCount++ == 0)
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
        juceInitialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    return true;
}

void entryDeinit()
{
    if (initCount > 0 && --initCount == 0)
        juceInitialiser.reset();
}

const clap::PluginFactory factory {
    [] (const clap::PluginFactory*) -> std::uint32_t { return 1; },
    [] (const clap::PluginFactory*, std::uint32_t index) -> const clap::PluginDescriptor*
    { return index == 0 ? &descriptor : nullptr; },
    [] (const clap::PluginFactory*, const clap::Host* host, const char* pluginId) -> const clap::Plugin*
    {
        if (initCount == 0 || host == nullptr || pluginId == nullptr || std::strcmp (pluginId, descriptor.id) != 0
            || ! clap::isVersionCompatible (host->clapVersion))
            return nullptr;

        // Plug-ins are created on the host's main thread, which drives JUCE's messages from then on.
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        return (new quorvel::clap::ClapPluginWrapper (*host, descriptor))->getPlugin();
    }
};

const void* entryGetFactory (const char* factoryId)
{
    return factoryId != nullptr && std::strcmp (factoryId, clap::pluginFactoryId) == 0 ? &factory : nullptr;
}
} // namespace

#if defined(_WIN32)
#define QUORVEL_CLAP_EXPORT __declspec (dllexport)
#else
#define QUORVEL_CLAP_EXPORT __attribute__ ((visibility ("default")))
#endif

extern "C" QUORVEL_CLAP_EXPORT const clap::PluginEntry clap_entry { clap::version, entryInit, entryDeinit, entryGetFactory };
