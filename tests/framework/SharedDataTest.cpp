// The shared skin images: the brightness and contrast formula, the process-wide instance, and
// the order in which requests are carried out and answered.
#include "SharedDataTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace quorvel::testing;

namespace
{
// Format and bounds are compared first, so an RGB image never equals an ARGB one showing the same
// colours, and the loops can read both images at the same coordinates. Two null images count as
// the same, because there is nothing to loop over.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// Takes the sets by value because forEach hands out non-const references. Copying a juce::Image
// only adds a reference to its pixels, so this is cheap and the caller's set keeps its own
// handles.
bool sameSets (SharedData::ImageSet a, SharedData::ImageSet b)
{
    std::vector<juce::Image> first, second;
    a.forEach ([&] (juce::Image& image) { first.push_back (image); });
    b.forEach ([&] (juce::Image& image) { second.push_back (image); });

    // Index i pairs the same image of both sets, since both lists were filled in the order forEach
    // visits them.
    for (size_t i = 0; i < first.size(); ++i)
        if (! samePixels (first[i], second[i]))
            return false;

    return true;
}

/** Names the completions in the order they ran. */
struct CompletionLog
{
    // The returned function keeps the bare log and event pointers, so both must outlive the
    // request it is passed to.
    std::function<void()> completion (const juce::String& name, juce::WaitableEvent* done = nullptr)
    {
        return [this, name, done]
        {
            {
                const std::scoped_lock lock (mutex);
                names.add (name);
            }

            // Signalled after the name is stored and the lock released, so a thread woken by the
            // event finds this name in joined() and does not have to wait for the mutex.
            if (done != nullptr)
                done->signal();
        };
    }

    juce::String joined()
    {
        const std::scoped_lock lock (mutex);
        return names.joinIntoString (",");
    }

    std::mutex mutex;
    // Guarded by mutex: completions add names on the worker while the test thread may be reading
    // them.
    juce::StringArray names;
};
} // namespace

TEST (BrightnessContrast, WorkedValuesAndClampingInRgbAndArgb)
{
    const struct
    {
        // The third row shows that contrast alone leaves 128 where it is, so contrast spreads
        // values around that point. Brightness then shifts it: 0.5 takes 128 to 192 and -0.5 takes
        // it to 64. Clamping shows where 250 ends at 255 and where 10 ends at 0.
        float brightness, contrast;
        juce::Colour before, after;
    } cases[] = {
        { 0.1f, 0.2f, juce::Colour (200, 100, 50), juce::Colour (224, 108, 49) },
        { 0.1f, 0.2f, juce::Colour (128, 128, 128), juce::Colour (140, 140, 140) },
        { 0.0f, 0.3f, juce::Colour (128, 128, 128), juce::Colour (128, 128, 128) },
        { 0.0f, 0.0f, juce::Colour (17, 99, 240), juce::Colour (17, 99, 240) },
        { 0.5f, 0.5f, juce::Colour (250, 128, 5), juce::Colour (255, 192, 9) },
        { -0.5f, 0.5f, juce::Colour (10, 128, 250), juce::Colour (0, 64, 244) },
        { -0.5f, -0.5f, juce::Colour (0, 255, 128), juce::Colour (0, 149, 64) },
    };

    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.brightness) + "/" + juce::String (c.contrast) + " "
                          + c.before.toDisplayString (false) + (format == juce::Image::RGB ? " RGB" : " ARGB"));
            const auto source = filledImage (c.before, format);
            const auto result = SharedData::applyBrightnessContrast (source, c.brightness, c.contrast);

            EXPECT_EQ (result.getFormat(), format);
            EXPECT_EQ (result.getPixelAt (3, 3), c.after);
            EXPECT_EQ (source.getPixelAt (3, 3), c.before) << "the source is left alone";
        }
    }
}

TEST (BrightnessContrast, AlphaIsNeverChanged)
{
    for (const auto alpha : { 0, 1, 128, 254, 255 })
    {
        SCOPED_TRACE (alpha);
        const auto source = filledImage (juce::Colour ((juce::uint8) 200, 100, 50, (juce::uint8) alpha));
        const auto result = SharedData::applyBrightnessContrast (source, 0.5f, 0.5f);
        // Only alpha is compared. JUCE stores ARGB pixels premultiplied, so at alpha 0 or 1 the
        // colour channels have lost too much precision to check.
        EXPECT_EQ (result.getPixelAt (0, 0).getAlpha(), alpha);
    }

    // A null image has no pixels to adjust and must come back null.
    EXPECT_FALSE (SharedData::applyBrightnessContrast ({}, 0.1f, 0.1f).isValid());
}

TEST (SharedData, AZeroPassRestoresTheStoredArt)
{
    SharedData data;
    const auto stored = SharedData::decodeEmbeddedImages();
    ASSERT_TRUE (sameSets (data.getImages(), stored));

    // Without a completion the call returns after its pass, so the next line can read the new
    // images at once. With one, as further down, the test has to wait to be answered.
    data.setBrightnessContrast (0.3f, -0.2f);
    const auto adjusted = data.getImages();
    EXPECT_FALSE (samePixels (adjusted.backgroundImage, stored.backgroundImage));
    EXPECT_TRUE (
        samePixels (adjusted.sliderImage, SharedData::applyBrightnessContrast (stored.sliderImage, 0.3f, -0.2f)));

    juce::WaitableEvent done;
    data.setBrightnessContrast (0.0f, 0.0f, [&] { done.signal(); });
    ASSERT_TRUE (done.wait (10000));
    EXPECT_TRUE (sameSets (data.getImages(), stored));
    // Copies of a juce::Image share pixel data, so this holds only while a pass builds new images
    // and leaves the published ones unwritten.
    EXPECT_FALSE (samePixels (adjusted.backgroundImage, stored.backgroundImage))
        << "copies taken before keep their pixels";
}

TEST (SharedData, TheArtIsDecodedWhenFirstNeededAndOnlyOnce)
{
    // A plain int will do here, because no request in this test carries a completion and so none
    // goes to the worker.
    int decodings = 0;
    SharedData data (
        [&decodings]
        {
            ++decodings;
            return smallArt();
        });
    EXPECT_EQ (decodings, 0) << "an instance that no editor reads costs no decoding";

    EXPECT_EQ (data.getImages().sliderImage.getPixelAt (0, 0), juce::Colour (200, 100, 50));
    data.getImages();
    EXPECT_EQ (decodings, 1);

    // A pass decodes afresh and its set is what readers see from then on.
    data.setBrightnessContrast (0.2f, 0.0f);
    EXPECT_EQ (decodings, 2);
    EXPECT_EQ (data.getImages().sliderImage.getPixelAt (0, 0), smallArtColourAfter (0.2f, 0.0f));
    EXPECT_EQ (decodings, 2);
}

TEST (SharedData, HoldersShareOneInstanceAndTheNextOneStartsUnadjusted)
{
    auto first = getSharedData();
    auto second = getSharedData();
    EXPECT_EQ (first.get(), second.get());

    first->setBrightnessContrast (0.25f, 0.1f);
    EXPECT_FALSE (sameSets (second->getImages(), SharedData::decodeEmbeddedImages()));

    // A weak pointer watches the instance without keeping it alive. It expires at the second
    // reset, which proves that getSharedData() holds no owning reference of its own.
    std::weak_ptr<SharedData> old = first;
    first.reset();
    EXPECT_FALSE (old.expired());
    second.reset();
    EXPECT_TRUE (old.expired());

    const auto next = getSharedData();
    EXPECT_TRUE (sameSets (next->getImages(), SharedData::decodeEmbeddedImages()));
}

TEST (SharedData, TwoQuickRequestsAreBothAnsweredInOrder)
{
    // The second request may arrive before or after the worker takes up the first, so a round may
    // need one pass or two. Repeating it gives both timings a chance, and the order and final
    // colour must be the same either way.
    for (int round = 0; round < 50; ++round)
    {
        SharedData data (smallArt);
        CompletionLog log;
        juce::WaitableEvent secondDone;

        data.setBrightnessContrast (0.1f, 0.0f, log.completion ("first"));
        data.setBrightnessContrast (0.2f, 0.0f, log.completion ("second", &secondDone));
        ASSERT_TRUE (secondDone.wait (10000));

        EXPECT_EQ (log.joined(), "first,second");
        EXPECT_EQ (data.getImages().buttonOnImage.getPixelAt (0, 0), smallArtColourAfter (0.2f, 0.0f));
    }
}

TEST (SharedData, RequestsWaitingTogetherShareOnePassWithTheLatestValuesAndAreAllAnswered)
{
    HeldArt art;
    // Atomic because the worker counts while the test thread reads.
    std::atomic<int> decodings { 0 };
    SharedData data (
        [&decodings, source = art.source()]
        {
            ++decodings;
            return source();
        });
    std::mutex mutex;
    juce::StringArray seen; // each completion's name and the colour it found published
    juce::WaitableEvent lastDone;

    const auto completion = [&] (const juce::String& name, bool last = false)
    {
        return [&, name, last]
        {
            {
                const std::scoped_lock lock (mutex);
                // Reading the images inside the completion records which pass was published at the
                // moment that request was answered.
                seen.add (name + " " + data.getImages().sliderImage.getPixelAt (0, 0).toDisplayString (false));
            }

            if (last)
                lastDone.signal();
        };
    };

    // The worker takes the first request and holds at the start of its pass; the next two wait
    // for it, the third replacing the second's values.
    data.setBrightnessContrast (0.1f, 0.0f, completion ("first"));
    // Until the worker has entered its pass, a further request could still replace the first one's
    // values, and the expected count of two passes would no longer hold.
    ASSERT_TRUE (art.entered.wait (10000));
    data.setBrightnessContrast (0.2f, 0.0f, completion ("second"));
    data.setBrightnessContrast (0.0f, 0.3f, completion ("third", true));

    art.release.signal();
    ASSERT_TRUE (lastDone.wait (10000));

    const auto first = smallArtColourAfter (0.1f, 0.0f).toDisplayString (false);
    const auto latest = smallArtColourAfter (0.0f, 0.3f).toDisplayString (false);
    const std::scoped_lock lock (mutex);
    EXPECT_EQ (seen.joinIntoString (","), "first " + first + ",second " + latest + ",third " + latest)
        << "the replaced request is answered after the pass that served the later one";
    EXPECT_EQ (decodings.load(), 2) << "two passes";
}

TEST (SharedData, ASynchronousRequestWaitsForThePassInProgress)
{
    HeldArt art;
    SharedData data (art.source());
    juce::WaitableEvent workerDone;

    data.setBrightnessContrast (0.1f, 0.0f, [&] { workerDone.signal(); });
    ASSERT_TRUE (art.entered.wait (10000));

    std::atomic<bool> returned { false };
    std::thread caller (
        [&]
        {
            data.setBrightnessContrast (-0.2f, 0.1f);
            returned = true;
        });

    // The pause gives the caller time to return wrongly. A slow thread start can hide such an
    // error but cannot make a correct run fail.
    juce::Thread::sleep (100);
    EXPECT_FALSE (returned.load()) << "the synchronous pass ran while the worker's pass held the images";

    // Must come before the join, since the caller cannot finish while the worker's pass is held.
    art.release.signal();
    caller.join();
    ASSERT_TRUE (workerDone.wait (10000)) << "the worker's completion still runs";
    // The synchronous pass runs last, so its -0.2 and 0.1 replace the worker's 0.1 and 0.0.
    EXPECT_EQ (data.getImages().standardKnobImage.getPixelAt (0, 0), smallArtColourAfter (-0.2f, 0.1f));
}

TEST (SharedData, AWaitingRequestRendersTheValuesOfASynchronousOneThatCameAfterIt)
{
    SharedData data (smallArt);
    juce::WaitableEvent inFirstCompletion, releaseFirst, secondDone;
    // Written by the worker before it signals secondDone and read here only after that wait, so it
    // needs no lock.
    juce::Colour seenBySecond;

    data.setBrightnessContrast (0.1f, 0.0f,
                                [&]
                                {
                                    inFirstCompletion.signal();
                                    // The limit keeps a failed assertion from blocking the worker
                                    // for good.
                                    releaseFirst.wait (10000);
                                });
    ASSERT_TRUE (inFirstCompletion.wait (10000));

    // The worker is busy answering the first request: the second waits for it, and a
    // synchronous request comes after it. The worker's pass then must not undo that one.
    data.setBrightnessContrast (0.3f, 0.0f,
                                [&]
                                {
                                    seenBySecond = data.getImages().backgroundImage.getPixelAt (0, 0);
                                    secondDone.signal();
                                });
    // Returns although the first completion is still blocked, so a completion must not run while
    // the worker holds what a synchronous pass needs.
    data.setBrightnessContrast (-0.2f, 0.0f);
    EXPECT_EQ (data.getImages().backgroundImage.getPixelAt (0, 0), smallArtColourAfter (-0.2f, 0.0f));

    releaseFirst.signal();
    ASSERT_TRUE (secondDone.wait (10000));
    // The second request asked for 0.3 but finds -0.2: a waiting request takes the latest values
    // when its pass starts, not those it was made with.
    EXPECT_EQ (seenBySecond, smallArtColourAfter (-0.2f, 0.0f));
    EXPECT_EQ (data.getImages().backgroundImage.getPixelAt (0, 0), smallArtColourAfter (-0.2f, 0.0f));
}

TEST (SharedData, DestructionWaitsForThePassWhichStopsAndStillAnswersEveryRequest)
{
    HeldArt art;
    auto data = std::make_unique<SharedData> (art.source());
    CompletionLog log;

    data->setBrightnessContrast (0.2f, 0.2f, log.completion ("taken"));
    ASSERT_TRUE (art.entered.wait (10000));
    data->setBrightnessContrast (0.1f, 0.0f, log.completion ("waiting"));

    std::atomic<bool> destroyed { false };
    // Destruction blocks until the held pass ends, so it runs on its own thread and leaves this
    // one free to look on and then release the pass.
    std::thread owner (
        [&]
        {
            data.reset();
            destroyed = true;
        });

    // Long past any time-out a killing stop would use.
    juce::Thread::sleep (300);
    EXPECT_FALSE (destroyed.load());
    EXPECT_EQ (log.joined(), "");

    art.release.signal();
    owner.join();
    // Safe to compare after the join: the destructor has returned by then, and both completions
    // must have run before it did, the taken request ahead of the waiting one.
    EXPECT_EQ (log.joined(), "taken,waiting");
}
