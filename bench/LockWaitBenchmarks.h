#pragma once

namespace quorvel::bench
{
/** Benchmarks of the message thread's operations (state save and load, preset load, custom
    sample swap) while an audio thread renders under the callback lock; each reports the
    longest time the audio thread waited for the lock. */
void registerLockWaitBenchmarks();
} // namespace quorvel::bench
