// The shared skin images under load: requests racing the worker's end, and the process-wide
// instance taken and let go on many threads at once.
#include "SharedDataTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

#include <mutex>
#include <thread>
#include <vector>

using namespace quorvel::testing;

TEST (SharedDataStress, ManyRequestsWhilePassesRunNeverStrandACompletion)
{
    // Passes over tiny images end within microseconds. Every other request waits for its
    // completion and the next one follows at once, just as the worker decides whether to end;
    // the others come in bursts and may share a pass.
    SharedData data (smallArt);
    juce::Random random (15);
    std::mutex mutex;
    std::vector<int> answered;
    constexpr int numRequests = 1000;

    for (int i = 0; i < numRequests; ++i)
    {
        auto done = std::make_shared<juce::WaitableEvent>();
        data.setBrightnessContrast ((float) (i % 10) * 0.01f, 0.0f,
                                    [&, i, done]
                                    {
                                        {
                                            const std::scoped_lock lock (mutex);
                                            answered.push_back (i);
                                        }

                                        done->signal();

                                        // The worker then lingers a little, so that the next request
                                        // meets it at every point on its way to ending.
                                        const auto until = std::chrono::steady_clock::now()
                                                           + std::chrono::nanoseconds ((i * 7919) % 60000);

                                        while (std::chrono::steady_clock::now() < until)
                                            std::this_thread::yield();
                                    });

        if (i % 2 == 0 || i == numRequests - 1)
        {
            ASSERT_TRUE (done->wait (10000)) << "request " << i << " was never answered";
        }
        else if (random.nextInt (4) == 0)
            std::this_thread::sleep_for (std::chrono::microseconds (random.nextInt (200)));
    }

    const std::scoped_lock lock (mutex);
    ASSERT_EQ (answered.size(), (size_t) numRequests) << "every completion is called, replaced or not";
    EXPECT_EQ (answered.back(), numRequests - 1);

    for (size_t i = 1; i < answered.size(); ++i)
        ASSERT_LT (answered[i - 1], answered[i]) << "each completion once, in the order of the requests";

    EXPECT_EQ (data.getImages().steppedKnobImage.getPixelAt (0, 0),
               smallArtColourAfter ((float) ((numRequests - 1) % 10) * 0.01f, 0.0f));
}

TEST (SharedDataStress, InstancesTakenAndLetGoOnManyThreads)
{
    std::vector<std::thread> threads;
    std::atomic<int> failures { 0 };

    for (int t = 0; t < 6; ++t)
    {
        threads.emplace_back (
            [&failures, t]
            {
                for (int i = 0; i < 6; ++i)
                {
                    auto held = getSharedData();
                    auto again = getSharedData();

                    if (held != again || ! held->getImages().backgroundImage.isValid())
                        ++failures;

                    if ((t + i) % 3 == 0)
                        std::this_thread::sleep_for (std::chrono::milliseconds (5));
                }
            });
    }

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (failures.load(), 0);
}
