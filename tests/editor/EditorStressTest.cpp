// Skin re-renders that end while, or after, their editor closes: the rebuild must find no window
// and touch nothing (also run under ThreadSanitizer).
#include "EditorTestSupport.h"

using namespace quorvel::testing;

TEST_F (EditorTest, RendersOutlivingTheirEditorDoNothing)
{
    juce::Random random (17);

    for (int round = 0; round < 30; ++round)
    {
        openEditor();
        processor->brightness = (float) random.nextInt ({ -30, 31 }) / 100.0f;
        processor->contrast = (float) random.nextInt ({ -30, 31 }) / 100.0f;
        window().regenerateImages();

        // Close mid-pass, right after it, or let it finish now and then.
        guitest::pumpMessages (random.nextInt (25));

        if (round % 5 == 4)
        {
            ASSERT_TRUE (guitest::pumpUntil ([this] { return ! window().loadingOverlay.isVisible(); }, 30000));
            EXPECT_EQ (window().titleLabels.size(), 3);
        }

        closeEditor();
    }

    // Whatever the last passes post is delivered to no window.
    processor->getSkin().setBrightnessContrast (0.0f, 0.0f);
    guitest::pumpMessages (200);

    openEditor();
    const auto unadjusted = SharedData::decodeEmbeddedImages().backgroundImage;
    EXPECT_EQ (window().background.getImage().getPixelAt (300, 300).getARGB(),
               unadjusted.getPixelAt (300, 300).getARGB());
}
