// SPDX-License-Identifier: GPL-3.0-or-later
// The scans of a received mail on arbitrary text: the invitation item scan,
// the DatFile line scan and the sender line never crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "controller/sender_address.h"
#include "formats/game_block.h"
#include "formats/mail_kind.h"
#include "platform/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view mail(reinterpret_cast<const char*>(data), size);
  try {
    qx::TextReader items = qx::TextReader::FromBytes(mail);
    if (qx::FindInvitation(items)) items.ReadItem();
  } catch (const qx::RunError& error) {
    if (error.number() != qx::ErrorNo::kInputPastEnd) abort();
  }
  try {
    qx::TextReader lines = qx::TextReader::FromBytes(mail);
    qx::FindDataBlock(lines);
    qx::TextReader sender = qx::TextReader::FromBytes(mail);
    qx::SenderAddress(sender);
  } catch (const qx::RunError& error) {
    if (error.number() != qx::ErrorNo::kInputPastEnd) abort();
  }
  return 0;
}
