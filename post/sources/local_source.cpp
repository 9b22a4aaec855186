#include "post/sources/local_source.h"

#include "platform/host_file.h"
#include "platform/host_install.h"
#include "post/charset.h"
#include "post/post_error.h"
#include "post/sources/eml_file_source.h"
#include "post/sources/maildir_source.h"
#include "post/sources/mbox_source.h"

namespace qx::post {

std::unique_ptr<MailSource> LocalSourceFor(const std::string& host_path) {
  if (HostDirectoryExists(host_path)) {
    if (!MaildirSource::IsMaildir(host_path)) {
      throw PostError("Quelle", Utf8ToCp437(host_path) + " ist kein Maildir (weder new/ noch cur/)");
    }
    return std::make_unique<MaildirSource>(host_path);
  }
  if (!HostFileExists(host_path)) throw PostError("Quelle", Utf8ToCp437(host_path) + " nicht gefunden");
  if (MboxSource::IsMbox(host_path)) return std::make_unique<MboxSource>(host_path);
  return std::make_unique<EmlFileSource>(host_path);
}

}  // namespace qx::post
