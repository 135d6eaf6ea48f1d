#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

/** The skin images that every plug-in instance in the process shares, and the worker thread
    that re-renders them with a brightness and contrast adjustment.

    There is one per process (getSharedData); each processor holds it for its whole life. A
    request with a completion runs on the worker thread while an editor shows its loading veil;
    requests that arrive while a pass runs are carried out together by the next pass of the same
    thread, with the latest values asked for, and each of their completions is called after it.
    The image set is replaced whole under a lock; readers take copies, which share the pixels
    and stay valid after a later pass. The stored art is decoded when it is first needed (the
    first read or pass), so hosts that make instances without ever opening an editor pay
    nothing for it.

    A completion runs on the worker thread and must not own this object (no shared reference
    to it): the last release would then happen on the worker, which cannot wait for itself.
*/
class SharedData : private juce::Thread
{
public:
    struct ImageSet
    {
        juce::Image backgroundImage;
        juce::Image buttonOnImage;
        juce::Image buttonOffImage;
        juce::Image standardKnobImage;
        juce::Image steppedKnobImage;
        juce::Image sliderImage;

        template <typename Function>
        void forEach (Function&& function)
        {
            for (auto* image : { &backgroundImage, &buttonOnImage, &buttonOffImage, &standardKnobImage,
                                 &steppedKnobImage, &sliderImage })
                function (*image);
        }
    };

    /** Where the stored art comes from; every pass starts from a fresh set of it. */
    using ArtSource = std::function<ImageSet()>;

    /** The embedded skin images, decoded afresh (no image cache, so every set is independent). */
    static ImageSet decodeEmbeddedImages();

    explicit SharedData (ArtSource source = decodeEmbeddedImages);
    ~SharedData() override;

    /** Copies of the current images; any thread. The first call decodes the stored art unless a
        pass has already published a set. */
    ImageSet getImages() const;

    /** Re-renders the images from the stored art with the brightness and contrast (each
        expected in -0.5 to 0.5). With a completion the call returns at once and the pass runs
        on the worker thread, which then calls the completion once. The worker's next pass uses
        the latest values of any request, a synchronous one included, so requests still waiting
        when a newer one arrives share its pass and their completions are called after it.
        Without a completion the pass runs on the calling thread, after any pass in progress,
        and the call returns once it is published.
    */
    void setBrightnessContrast (float brightness, float contrast, std::function<void()> onRendered = {});

    /** A copy of the image with the adjustment applied to every pixel's red, green and blue;
        alpha is kept. */
    static juce::Image applyBrightnessContrast (const juce::Image& source, float brightness, float contrast);

private:
    void run() override;
    void startWorker();
    void render (float brightness, float contrast, bool stopsOnExit);

    static std::optional<juce::Image> adjust (const juce::Image& source, float brightness, float contrast,
                                              const std::function<bool()>& shouldStop);

    const ArtSource artSource;

    // Guards the image set, the latest values, the waiting completions and workerActive; held
    // only for hand-overs.
    mutable juce::CriticalSection requestLock;
    mutable std::optional<ImageSet> images; // none until the first read or pass
    float latestBrightness = 0.0f, latestContrast = 0.0f; // of the latest request of either kind
    std::vector<std::function<void()>> waitingCompletions; // in the order of their requests
    bool workerActive = false; // from a start decision until the worker decides to end

    // Held by a pass from decoding to publishing, so that passes never overlap.
    mutable juce::CriticalSection renderLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedData)
};

/** The process's SharedData: the live one, or a new one (unadjusted) once every holder let go. */
std::shared_ptr<SharedData> getSharedData();
