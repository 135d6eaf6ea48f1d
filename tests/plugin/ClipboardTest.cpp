// The state through the real system clipboard (needs a display).
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace quorvel::testing;

TEST (SystemClipboard, CopyThenPasteRestoresTheState)
{
    auto source = std::make_unique<QuorvelProcessor>();
    setParameter (*source, decay, 0.2f);
    setParameter (*source, gain, 0.4f);
    source->setLimiter (true);
    source->copyPresetToClipboard();

    EXPECT_TRUE (juce::SystemClipboard::getTextFromClipboard().contains ("<Quorvel_SETTINGS"));

    // Nothing sets this second processor's values directly, so the checks below see only what the
    // paste brought across.
    auto target = std::make_unique<QuorvelProcessor>();
    target->pastePresetFromClipboard();
    EXPECT_FLOAT_EQ (target->getParameters()[decay]->getValue(), 0.2f);
    EXPECT_FLOAT_EQ (target->getParameters()[gain]->getValue(), 0.4f);
    EXPECT_TRUE (target->isLimiterOn());

    // Overwrites the copied state with text that is no state. Pasting it has to leave the earlier
    // paste in place, so decay still reads 0.2.
    juce::SystemClipboard::copyTextToClipboard ("not a state");
    target->pastePresetFromClipboard();
    EXPECT_FLOAT_EQ (target->getParameters()[decay]->getValue(), 0.2f);
}
