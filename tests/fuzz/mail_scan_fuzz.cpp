// The scans of a received mail on arbitrary text: the invitation item scan,
// the DatFile line scan and the sender line never crash.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "controller/message_file.h"
#include "controller/startup.h"
#include "platform/run_error.h"

namespace {

const std::string& MailPath() {
  static const std::string path =
      "/tmp/qx_mail_scan_fuzz." + std::to_string(::getpid()) + ".txt";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(MailPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), size);
  }
  try {
    qx::TextReader items(MailPath());
    if (qx::FindInvitation(items)) items.ReadItem();
  } catch (const qx::RunError&) {
  }
  try {
    qx::TextReader lines(MailPath());
    qx::FindDataBlock(lines);
    qx::SenderAddress(MailPath());
  } catch (const qx::RunError&) {
  }
  return 0;
}
