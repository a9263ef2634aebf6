// The state of a run that outlives any one call: standard output and
// standard input, the edit-overflow count, the data files that are open,
// the location that error reports name and the colours last shown. Each is
// a member of one object, and reset() makes that object anew, so that a
// piece of state added as a member is put back with the rest and none can
// be left out. The subsystems keep their own functions (openfiles::add,
// editoverflow::count, setlocation, the screen's colour notes); only the
// values live here.
//
// Nothing here takes storage from the heap when the run starts: the state
// is made before main, where nothing may allocate.
#pragma once

#include <csignal>
#include <cstdint>
#include <list>
#include <string>

#include "console/infile.h"
#include "console/printfile.h"
#include "console/runerror.h"

namespace console {

inline constexpr int standardlinelength = 132;

// A data file that is open: its name for the end of the run, and its
// descriptor.
struct openfile {
  std::string filename;
  int fd;
};

// The text and background colours last sent to the terminal, as the
// select graphic rendition codes that set them; 0 where the terminal's own
// colour is. The screen notes and composes them (screen/shownrendition.h);
// they are plain values here, below the screen, so that the one owner of
// the run's state can hold them. A signal handler reads them, hence the
// volatile sig_atomic_t.
struct showncolours {
  volatile std::sig_atomic_t text = 0;
  volatile std::sig_atomic_t background = 0;
};

struct runstate {
  // sysout is made before sysin, as the two files are opened.
  printfile sysout{"sysout", 1, standardlinelength};
  infile sysin{"sysin", 0, standardlinelength};
  std::uint32_t editoverflows = 0;
  std::list<openfile> openfiles;  // newest first
  keptext location{"start of the program"};
  showncolours colours;

  // Back to the state at the start of a run, for a harness that runs many
  // sessions in one process: the data files still open are closed, and the
  // whole state is made anew in place (sysin reads descriptor 0 from a new
  // line, sysout is as created; a line it held unwritten is dropped).
  void reset();
};

// The state of the run in this process.
extern runstate thisrun;

// Standard output and standard input (console/standardfiles.h).
inline printfile& sysout = thisrun.sysout;
inline infile& sysin = thisrun.sysin;

}  // namespace console
