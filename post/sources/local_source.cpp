// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/local_source.h"

#include "platform/host_file.h"
#include "platform/host_install.h"
#include "post/mail/charset.h"
#include "post/post_error.h"
#include "post/sources/eml_file_source.h"
#include "post/sources/maildir_source.h"
#include "post/sources/mbox_source.h"

namespace qx::post {

std::string SourceStep(const std::string& host_path) {
  return "Quelle " + Utf8ToCp437(host_path);
}

// The tests run from directory to plain file to mbox. What is left, any plain file not recognised
// as an mbox, is taken as a single message without a further look at its content.
std::unique_ptr<MailSource> LocalSourceFor(const std::string& host_path,
                                           LocalReading reading) {
  const std::string step = SourceStep(host_path);
  if (HostDirectoryExists(host_path)) {
    if (!MaildirSource::IsMaildir(host_path)) {
      throw PostError(
          step, "ein Verzeichnis, aber kein Maildir (weder new/ noch cur/)");
    }
    // Only the Maildir gets all of `reading`; the mbox gets just `in_place`, and the size limit
    // and the known keys have no effect there.
    return std::make_unique<MaildirSource>(host_path, std::move(reading));
  }
  // Must stand before IsMbox, so that only plain files get that far.
  if (!HostFileExists(host_path)) {
    // A device or FIFO is never read: it could block or never end.
    throw PostError(
        step,
        HostPathExists(host_path)
            ? "keine Datei und kein Verzeichnis (Ger\x84t, FIFO oder Socket)"
            : "nicht gefunden");
  }
  if (MboxSource::IsMbox(host_path))
    return std::make_unique<MboxSource>(host_path, reading.in_place);
  return std::make_unique<EmlFileSource>(host_path);
}

}  // namespace qx::post
