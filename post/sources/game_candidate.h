// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a raw mail may hold a game or an invitation, decided without
// decoding the mails that plainly cannot: the markers as they stand, or a
// text part in base64 or quoted-printable, which is decoded to see.
#pragma once

#include <string_view>

namespace qx::post {

// True when the mail holds the game block's or the invitation's marker in
// its raw bytes, or when it has a text part, an attached mail or an
// attached reply file in an encoding that may hide one and its decoded
// text holds a game or an invitation.
bool MayHoldGame(std::string_view raw);

// The first half of MayHoldGame, which decodes nothing and is safe on any
// thread: the markers as they stand. (Decoding uses converters shared by the
// process, so it stays on one thread.)
bool HoldsMarker(std::string_view raw);

// Whether the raw mail has a part of type text/* or message/* (or without
// a type), or a reply file ("*.msd") of any type, in base64 or
// quoted-printable: the mail header and every part's header are looked at.
// Exposed for tests.
bool HasEncodedText(std::string_view raw);

// Whether a text (a part's header, an IMAP BODYSTRUCTURE) names a reply
// file as QUORAX writes them: ".msd" in any case.
bool NamesReplyFile(std::string_view text);

}  // namespace qx::post
