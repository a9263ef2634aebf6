// The text and background colours last sent to the terminal. They are
// noted where the colour sequences are written, outside the screen object,
// so that a signal handler can set them again after another program (the
// shell, while the calculator was stopped) has used the terminal. The
// codes are kept in the run's state (console::runstate::colours), which
// lies below the screen and so cannot know what they mean: their meaning
// is here. Every function here is async-signal-safe.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/sgr.h"

namespace quantelo::shownrendition {

// A select graphic rendition code that has just been written: 30 to 37
// set the text colour, 40 to 47 the background colour, 0 resets both to
// the terminal's own. Other codes change neither.
void noted(std::int32_t code);

// Room enough for what compose writes: two sequences.
inline constexpr std::size_t composedsize = 2 * sgr::longest;

// Puts into out the sequences that set the noted colours again, the
// background colour first as colr sends them, and returns their length:
// 0 when both are the terminal's own.
std::size_t compose(char (&out)[composedsize]);

// Back to the terminal's own colours, as code 0 does.
void forget();

}  // namespace quantelo::shownrendition
