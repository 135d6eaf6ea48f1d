// Moves the product's settings between the settings store and the processor.
#include "QuorvelProcessor.h"

// Maker-wide values are taken first, then the product's own, with the playing options last because
// they depend on a flag read on the way.
void QuorvelProcessor::loadGlobalSettings()
{
    const auto maker = settings.loadMakerSettings();
    leftHandedMouse = maker.leftHandedMouse;
    darkTheme = maker.darkTheme;
    accelerateGui = maker.accelerateGui;
    notificationsOnAtStart = maker.notifications;

    const auto product = settings.loadProductSettings();
    windowSize = product.windowSize;
    setCustomSamplesFolder (product.customSamplesFolder);
    brightness = product.brightness;
    contrast = product.contrast;

    // The skin is re-rendered here and now, before any editor of this instance opens.
    if (brightness != 0.0f || contrast != 0.0f)
        sharedData->setBrightnessContrast (brightness, contrast);

    // Set before the early return because applyStateXml reads this flag too: while it is on, a
    // loaded state leaves the playing options alone.
    useGlobalSettings = product.useGlobalSettings;

    if (! useGlobalSettings)
        return;

    setTuned (product.tuned);
    setVelocityEnabled (product.velocity);
    setVelocityCurve (product.dynamic);
    setOneShot (product.oneShot);
    setRoundRobin (product.roundRobin);
}

bool QuorvelProcessor::saveGlobalSettings()
{
    // Only the product's values are written, and the maker settings are not. The playing options
    // are stored even while useGlobalSettings is off; loading then skips them.
    SettingsStore::ProductSettings product;
    product.windowSize = windowSize;
    product.customSamplesFolder = getCustomSamplesFolder();
    product.brightness = brightness;
    product.contrast = contrast;
    product.useGlobalSettings = useGlobalSettings;
    product.tuned = isTuned();
    product.velocity = isVelocityEnabled();
    product.dynamic = getVelocityCurve();
    product.oneShot = isOneShot();
    product.roundRobin = isRoundRobin();
    return settings.saveProductSettings (product);
}
