// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/write_access.h"

#include "platform/host_file.h"
#include "post/mail/charset.h"
#include "post/post_error.h"

namespace qx::post {

// Returns quietly when writing is allowed. Each other value of DirectoryWrite must set `why`: the
// message is built from it, and a null pointer there is undefined behaviour.
void RequireWritable(const std::string& step, const std::string& host_dir) {
  const char* why = nullptr;
  switch (HostDirectoryWrite(host_dir)) {
    case DirectoryWrite::kAllowed:
      return;
    case DirectoryWrite::kReadOnlyFileSystem:
      why = "Dateisystem schreibgesch\x81tzt";
      break;
    case DirectoryWrite::kDenied:
      why = "Zugriff verweigert";
      break;
  }
  throw PostError(step, std::string("nicht beschreibbar, ") + why + " (" +
                            Utf8ToCp437(host_dir) + ")");
}

}  // namespace qx::post
