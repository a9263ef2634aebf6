// One run of the program, from start-up to the closing lines on standard
// error, as main carries it out.
#pragma once

#include "app/runsettings.h"

namespace quantelo {

// How a run ended: the exit status for the system, and the number of the
// error that ended it (0 after the normal end).
struct runoutcome {
  int status;
  int error;
};

// Installs the signal handlers, creates what the whole run shares, runs
// the menus until the answer 0 at the main menu or an error, and ends the
// run: after an error the terminal is reset and the report written. Nothing
// is written after the closing lines. The run's state is what a process
// starts with; a harness that runs a second session in the same process
// puts it back first (console::runstate::reset).
runoutcome runsession(const runsettings& chosen = {});

// For the program's own run, before runsession; a harness that runs
// sessions in its own process leaves it out. From then on an allocation
// that fails ends the run with the memory report (error 49) and status 1;
// an exception that nothing can catch (std::terminate) ends it with its
// report, or with one of its own when it is not the program's, and status
// 1. At a terminal the attributes are reset first, as for every report.
void installlastresorts();

}  // namespace quantelo
