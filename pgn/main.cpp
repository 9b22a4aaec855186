// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgn/qxpgn_cli.h"

// Runs the qxpgn command and returns its result as exit code.
int main(int argc, char** argv) { return qx::pgn::RunQxpgn(argc, argv); }
