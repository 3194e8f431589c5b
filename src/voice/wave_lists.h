#pragma once

// The wave names of the OSCILLATOR list, one list per wave bank. A wave is
// identified by its position alone: names repeat, and some carry a trailing
// blank, exactly as the module's lists show them.

#include <array>
#include <string_view>

namespace velto {

constexpr int WavesPerBank = 128;
using WaveList = std::array<std::string_view, WavesPerBank>;

namespace waves {

extern const WaveList bank0;  // fillWaveListBank0
extern const WaveList bank1;  // fillWaveListBank1

// Bank 1's list for bank 1, bank 0's for any other value of waveBank.
const WaveList& forBank(int bank);

// The list start-up fills waveList with before the first bank refill: bank 0's,
// except that position 89 reads "Violin 2".
WaveList startup();

}  // namespace waves
}  // namespace velto
