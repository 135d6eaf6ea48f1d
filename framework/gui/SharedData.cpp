#include "SharedData.h"

#include "SkinData.h"

#include <mutex>

namespace
{
juce::Image decodePng (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}
} // namespace

SharedData::ImageSet SharedData::decodeEmbeddedImages()
{
    return { decodePng (SkinData::background_png, SkinData::background_pngSize),
             decodePng (SkinData::button_on_png, SkinData::button_on_pngSize),
             decodePng (SkinData::button_off_png, SkinData::button_off_pngSize),
             decodePng (SkinData::standard_knob_png, SkinData::standard_knob_pngSize),
             decodePng (SkinData::stepped_knob_png, SkinData::stepped_knob_pngSize),
             decodePng (SkinData::slider_png, SkinData::slider_pngSize) };
}

SharedData::SharedData (ArtSource source)
    : juce::Thread (juce::String (JucePlugin_Name) + "GraphicUpdate"),
      artSource (std::move (source))
{
}

SharedData::~SharedData()
{
    // A completion that owned this object would make the worker wait for itself here.
    jassert (! isThisTheCurrentThread());

    // Never stopThread with a time-out: it kills the thread when the time runs out. A pass
    // looks for the signal between rows, so the wait is short.
    signalThreadShouldExit();
    waitForThreadToExit (-1);
}

SharedData::ImageSet SharedData::getImages() const
{
    {
        const juce::ScopedLock lock (requestLock);

        if (images.has_value())
            return *images;
    }

    // The first reader decodes as a pass would: outside the request lock, never beside a pass.
    const juce::ScopedLock pass (renderLock);

    {
        const juce::ScopedLock lock (requestLock);

        if (images.has_value())
            return *images; // a pass published while this reader waited
    }

    auto decoded = artSource();
    const juce::ScopedLock lock (requestLock);
    images = decoded;
    return decoded;
}

void SharedData::setBrightnessContrast (float brightness, float contrast, std::function<void()> onRendered)
{
    const auto synchronous = onRendered == nullptr;
    bool mustStart = false;

    {
        // The worker's next pass takes the latest values, these too when this pass is synchronous.
        const juce::ScopedLock lock (requestLock);
        latestBrightness = brightness;
        latestContrast = contrast;

        if (! synchronous)
        {
            waitingCompletions.push_back (std::move (onRendered));
            mustStart = ! std::exchange (workerActive, true);
        }
    }

    if (synchronous)
        render (brightness, contrast, false);
    else if (mustStart)
        startWorker();
}

void SharedData::startWorker()
{
    // The previous worker may have decided to end and not be gone yet: it only has to return.
    waitForThreadToExit (-1);

    if (! startThread (juce::Thread::Priority::normal))
        run(); // no thread to be had: carry the requests out here rather than strand them
}

void SharedData::run()
{
    for (;;)
    {
        float brightness = 0.0f, contrast = 0.0f;
        std::vector<std::function<void()>> completions;

        {
            const juce::ScopedLock lock (requestLock);

            // Deciding to end under the lock that requests take means that a request either
            // reaches this loop or finds the worker ended and starts it again.
            if (waitingCompletions.empty())
            {
                workerActive = false;
                return;
            }

            brightness = latestBrightness;
            contrast = latestContrast;
            completions = std::exchange (waitingCompletions, {});
        }

        // Once this object is being destroyed there is no pass (or it is cut short and publishes
        // nothing), but every completion handed over is still called once, in request order.
        if (! threadShouldExit())
            render (brightness, contrast, true);

        for (auto& completion : completions)
            completion();
    }
}

void SharedData::render (float brightness, float contrast, bool stopsOnExit)
{
    const juce::ScopedLock pass (renderLock);
    const std::function<bool()> shouldStop = [this, stopsOnExit]
    {
        return stopsOnExit && threadShouldExit();
    };

    auto fresh = artSource();

    if (brightness != 0.0f || contrast != 0.0f)
    {
        bool stopped = false;

        fresh.forEach (
            [&] (juce::Image& image)
            {
                if (stopped)
                    return;

                if (auto adjusted = adjust (image, brightness, contrast, shouldStop))
                    image = std::move (*adjusted);
                else
                    stopped = true;
            });

        if (stopped)
            return; // the half-made set is dropped
    }

    const juce::ScopedLock lock (requestLock);
    images = std::move (fresh);
}

juce::Image SharedData::applyBrightnessContrast (const juce::Image& source, float brightness, float contrast)
{
    return *adjust (source, brightness, contrast, {});
}

std::optional<juce::Image> SharedData::adjust (const juce::Image& source, float brightness, float contrast,
                                               const std::function<bool()>& shouldStop)
{
    if (! source.isValid())
        return source;

    const auto contrastPercent = 100.0f * contrast;
    const auto factor = (contrastPercent + 255.0f) * 259.0f / ((259.0f - contrastPercent) * 255.0f);
    const auto offset = 128.0f * brightness;

    auto channel = [factor, offset] (juce::uint8 value)
    {
        const auto adjusted = ((float) value - 128.0f) * factor + 128.0f + offset;
        return adjusted > 0.0f ? (juce::uint8) std::min (adjusted, 255.0f) : (juce::uint8) 0;
    };

    auto result = source.createCopy();
    const juce::Image::BitmapData pixels (result, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        if (shouldStop && shouldStop())
            return std::nullopt;

        for (int x = 0; x < pixels.width; ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            pixels.setPixelColour (x, y,
                                   juce::Colour (channel (colour.getRed()), channel (colour.getGreen()),
                                                 channel (colour.getBlue()), colour.getAlpha()));
        }
    }

    return result;
}

std::shared_ptr<SharedData> getSharedData()
{
    // A mutex, not a spin lock: a second instance starting up waits asleep while the first
    // decodes. A weak reference stops resolving the moment the last holder lets go, so an
    // instance being destroyed is never handed out again.
    static std::mutex creation;
    static std::weak_ptr<SharedData> current;

    const std::scoped_lock lock (creation);

    if (auto existing = current.lock())
        return existing;

    auto created = std::make_shared<SharedData>();
    current = created;
    return created;
}
