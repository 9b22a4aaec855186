// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/eml_file_source.h"

#include "platform/host_file.h"

namespace qx::post {

// An empty read hands over nothing; the empty source marks the bytes as whole.
void EmlFileSource::Fetch(const MailTaker& take) {
  const std::string raw = ReadHostFile(path_);
  if (!raw.empty()) take({raw, raw.size(), {}});
}

}  // namespace qx::post
