// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window.h"
#include "post/commands/cli.h"

// Starts the post office program, passing RunQxpost the function that opens windows.
int main(int argc, char** argv) {
  return qx::post::RunQxpost(argc, argv, qx::OpenWindow);
}
