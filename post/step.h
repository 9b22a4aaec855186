// SPDX-License-Identifier: GPL-3.0-or-later
// One step of a command: a run-time error inside it becomes a PostError
// that names the step, so every failure reads "step: cause".
#pragma once

#include <string>
#include <utility>

#include "platform/run_error.h"
#include "post/mail/charset.h"
#include "post/post_error.h"

namespace qx::post {

// "Datei nicht gefunden (/host/path)", code page 437.
inline std::string RunErrorText(const RunError& error) {
  std::string text = RunErrorMessageCp437(error.code());
  if (!error.detail().empty()) text += " (" + Utf8ToCp437(error.detail()) + ")";
  return text;
}

template <typename Body>
decltype(auto) InStep(const std::string& step, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const RunError& error) {
    throw PostError(step, RunErrorText(error));
  }
}

}  // namespace qx::post
