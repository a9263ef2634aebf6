// For harnesses that carry out many runs in one process: puts the run-wide
// state of the console back as it is at the start of a run. Not part of the
// program itself.
#pragma once

namespace console {

// sysin reads fd from a new line, sysout is as created (blank image, line 1,
// page length 60), the edit-overflow count is 0 and the location is the
// start of the program. The list of open data files is emptied by the end
// of each run (endrun and errorend), so a run that is cut short must end
// through one of them or close its data files itself.
void resetrun(int stdinfd);

}  // namespace console
