#include "console/standardfiles.h"

namespace console {

void prompt(std::string_view text) {
  sysout.breakouttext(text);
  sysin.inimage();
}

}  // namespace console
