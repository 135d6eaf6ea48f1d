#include "SampleSets.h"

namespace samplegen
{
const std::array<SampleSet, 3>& getSampleSets()
{
    // The 808 set is the darkest and rings longest, the 909 set is brighter and shorter, the QV
    // set sits in between. Style fields: bursts (fewest, most), burst spacing and decay (ms),
    // burst band and tail band edges (Hz), tail level, tail decay time and tail end (s).
    static const std::array<SampleSet, 3> sets { {
        { "clap808",
          0x808c1a9ull,
          { 75837, 75884, 75843, 75842, 75853, 75835, 75838, 75838, 75842 },
          { false, true, true, false, true, false, true, false, false },
          { 3,
            4,
            { 7.0, 9.0 },
            { 1.6, 2.6 },
            { 750.0, 950.0 },
            { 2200.0, 2800.0 },
            { 550.0, 750.0 },
            { 2800.0, 3600.0 },
            { 0.16, 0.22 },
            { 0.14, 0.18 },
            { 1.05, 1.15 } } },
        { "clap909",
          0x909c1a9ull,
          { 43407, 43407, 43879, 43877, 43407, 43879, 43879, 43879, 43879 },
          { false, false, false, true, false, true, false, true, true },
          { 3,
            5,
            { 4.5, 6.0 },
            { 1.0, 1.8 },
            { 1100.0, 1500.0 },
            { 5000.0, 6500.0 },
            { 900.0, 1200.0 },
            { 4500.0, 5500.0 },
            { 0.12, 0.17 },
            { 0.085, 0.105 },
            { 0.66, 0.74 } } },
        { "clapQV",
          0x9fc1a9ull,
          { 44288, 44288, 44288, 44288, 44288, 44288, 44288, 44288, 44288 },
          { false, false, false, false, true, false, false, false, false },
          { 3,
            5,
            { 5.0, 6.5 },
            { 1.3, 2.2 },
            { 900.0, 1200.0 },
            { 3500.0, 4500.0 },
            { 700.0, 950.0 },
            { 3800.0, 4800.0 },
            { 0.14, 0.2 },
            { 0.11, 0.14 },
            { 0.8, 0.88 } } },
    } };

    return sets;
}
} // namespace samplegen
