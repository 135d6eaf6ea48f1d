#pragma once

namespace quorvel::bench
{
/** The load of the two settings files at a processor's start, for files with very many
    attributes (40,000 and 80,000): the time should grow in proportion to their number. */
void registerSettingsLoadBenchmarks();
} // namespace quorvel::bench
