// The signals of a run: what an interruption, a closed output pipe and a
// stop at the terminal do, and the reset of the terminal before an error
// report, so that the user's terminal is never left in the program's
// colours.
#pragma once

namespace quantelo {

// An interrupted run (SIGINT, SIGTERM, SIGHUP, SIGQUIT) resets the
// terminal's attributes before it ends, and a closed output pipe or a
// write beyond the file size limit is reported as a write error instead
// of killing the process (SIGPIPE and SIGXFSZ are ignored). When standard
// output is a terminal, Ctrl-Z (SIGTSTP) resets the attributes before the
// program stops, and SIGCONT sets its colours again. A signal that was
// ignored when the program started stays ignored.
void installsignalhandlers();

// Before an error report: on a terminal the attributes are reset and a new
// line is begun, so that the report and the shell after it stand in the
// terminal's own colours at the left margin. Output to a pipe or a file is
// left exactly as it is.
void resetterminalforreport();

}  // namespace quantelo
