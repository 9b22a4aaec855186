// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgn/qxpgn_cli.h"
#include "post/mail/received_text.h"

// A mail is decoded as the post office decodes it before QUORAX reads it.
int main(int argc, char** argv) {
  return qx::pgn::RunQxpgn(argc, argv, qx::post::ReceivedText);
}
