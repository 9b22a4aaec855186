// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text sent as "format=flowed": soft line breaks joined back into the
// lines the writer typed.
#pragma once

#include <string>
#include <vector>

namespace qx::post {

enum class DelSp { kNo, kYes };

// Unflows lines (without line ends): a line ending in a blank continues on
// the next line of the same quote depth; one leading blank of space-stuffing
// is removed. Lines of a game data block, from its begin line to the line
// starting with "***" that ends it, are always taken as whole lines: their
// trailing blanks (the announcement line " 0 ") are part of the record.
std::vector<std::string> Unflow(const std::vector<std::string>& lines,
                                DelSp del_sp);

}  // namespace qx::post
