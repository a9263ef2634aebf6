#pragma once

namespace quantelo {

// An interrupted run resets the terminal's attributes before it ends, and
// a closed output pipe is reported as a write error instead of killing the
// process.
void installsignalhandlers();

}  // namespace quantelo
