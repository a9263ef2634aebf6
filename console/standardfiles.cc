#include "console/standardfiles.h"

namespace console {

// sysout is made before sysin, as the two files are opened.
printfile sysout("sysout", 1, standardlinelength);
infile sysin("sysin", 0, standardlinelength);

}  // namespace console
