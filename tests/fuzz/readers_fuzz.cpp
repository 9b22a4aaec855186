// Fuzz target: the item, number and line readers over arbitrary file bytes,
// and the configuration and settings readers over the same bytes.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "common/config.h"
#include "common/settings.h"
#include "common/text_reader.h"
#include "platform/run_error.h"

namespace {

std::string Drive() {
  static std::string drive = [] {
    std::string pattern = "/tmp/qxfuzz.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) abort();
    ::setenv("QUORAX_DRIVE_C", pattern.c_str(), 1);
    return pattern;
  }();
  return drive;
}

void Put(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream(Drive() + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses the order of reads; the rest is the file.
  uint8_t plan = size > 0 ? data[0] : 0;
  const uint8_t* file = size > 0 ? data + 1 : data;
  size_t file_size = size > 0 ? size - 1 : 0;
  Put("FUZZ.TXT", file, file_size);
  Put("Quorax.cfg", file, file_size);
  Put("QRXSETUP.SET", file, file_size);

  try {
    qx::TextReader reader("C:\\FUZZ.TXT");
    for (int i = 0; i < 64 && !reader.AtEnd(); ++i) {
      switch ((plan >> (i % 4 * 2)) & 3) {
        case 0: reader.ReadItem(); break;
        case 1: reader.ReadNumber(); break;
        default: reader.ReadLine(); break;
      }
    }
  } catch (const qx::RunError&) {
  }
  for (qx::ConfigReader mode :
       {qx::ConfigReader::kQuorax, qx::ConfigReader::kQxboard, qx::ConfigReader::kQxstart}) {
    try {
      qx::ReadConfig(mode);
    } catch (const qx::RunError&) {
    }
  }
  try {
    qx::ReadSettings("C:\\");
  } catch (const qx::RunError&) {
  }
  return 0;
}
