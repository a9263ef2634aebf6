#include "console/runstate.h"

#include <memory>

#include "console/os.h"

namespace console {

runstate thisrun;

void runstate::reset() {
  for (const openfile& f : openfiles) os::closefd(f.fd);
  // Made anew in place: the references to its members (sysout, sysin)
  // name the new members, since the object is replaced by one of its type.
  std::destroy_at(this);
  std::construct_at(this);
}

}  // namespace console
