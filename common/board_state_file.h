// The board-state hand-over file: QUORAX writes it, QXBOARD reads and deletes it.
#pragma once

namespace qx {

// Fixed, in the root of drive C; it does not depend on InstallDir.
inline constexpr const char* kBoardStatePath = "C:\\QUORAX.tmp";

}  // namespace qx
