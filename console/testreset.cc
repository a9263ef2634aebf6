#include "console/testreset.h"

#include <memory>

#include "console/editoverflow.h"
#include "console/runerror.h"
#include "console/standardfiles.h"

namespace console {

void resetrun(int stdinfd) {
  // The print file has no way to go back to its first page, so it is made
  // anew in place, exactly as the run's start makes it.
  std::destroy_at(&sysout);
  std::construct_at(&sysout, "sysout", 1, standardlinelength);
  sysin.attach(stdinfd);
  editoverflow::reset();
  setlocation("start of the program");
}

}  // namespace console
