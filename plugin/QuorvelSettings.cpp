// Moves the product's settings between the settings files and the processor.
#include "QuorvelProcessor.h"

void QuorvelProcessor::loadGlobalSettings()
{
    settings.loadGlobalSettingsXml();
    leftHandedMouse = settings.getGlobalBool ("BV-LHMouse", false);
    darkTheme = settings.getGlobalBool ("BV-DarkTheme", false);
    accelerateGui = settings.getGlobalBool ("BV-AccelerateGUI", false);

    settings.loadProductSettingsXml();
    windowSize = juce::jlimit (0.5, 2.0, settings.getDouble ("WindowSize", 1.0));
    setCustomSamplesFolder (
        settings.getString ("CustomSamplePath", settings.getCustomSamplesFolder().getFullPathName()));
    brightness = (float) juce::jlimit (-0.5, 0.5, settings.getDouble ("Brightness", 0.0));
    contrast = (float) juce::jlimit (-0.5, 0.5, settings.getDouble ("Contrast", 0.0));

    useGlobalSettings = settings.getBool ("UseGlobalSettings", false);

    if (! useGlobalSettings)
        return;

    setTuned (settings.getBool ("Tuned", false));
    setVelocityEnabled (settings.getBool ("Velocity", false));
    setVelocityCurve (settings.getInt ("Dynamic"));
    setOneShot (settings.getBool ("OneShot", true));
    setRoundRobin (settings.getBool ("RoundRobin", true));
}

bool QuorvelProcessor::saveGlobalSettings()
{
    settings.loadProductSettingsXml();
    settings.setDouble ("WindowSize", juce::jlimit (0.5, 2.0, windowSize));
    settings.setString ("CustomSamplePath", getCustomSamplesFolder(), false);
    settings.setDouble ("Brightness", (double) brightness);
    settings.setDouble ("Contrast", (double) contrast);
    settings.setInt ("UseGlobalSettings", useGlobalSettings ? 1 : 0);
    settings.setInt ("Tuned", isTuned() ? 1 : 0);
    settings.setInt ("Velocity", isVelocityEnabled() ? 1 : 0);
    settings.setInt ("Dynamic", getVelocityCurve());
    settings.setInt ("OneShot", isOneShot() ? 1 : 0);
    settings.setInt ("RoundRobin", isRoundRobin() ? 1 : 0);
    return settings.saveProductSettingsXml();
}
