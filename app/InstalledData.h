// Where the program finds its data: beside itself when it was installed (`cmake --install`, the
// Debian package), else in the build tree it was built in.
#pragma once

#include "content/Content.h"

namespace App {

/// The folders to read: <program's folder>/<TJ_INSTALLED_DATA>/resources and .../baked (bin/ ->
/// share/tinyjobs/) when that folder is there, else the build tree's. The program's folder is
/// SDL's base path (on Linux, from /proc/self/exe), so a link to the program or another working
/// directory changes nothing. Logs the choice ("Data: ..."), and an error when the chosen folders
/// hold no baked data (pictures and sounds are then missing and the game plays on).
Content::DataFolders FindData();

}  // namespace App
