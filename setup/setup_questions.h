// SPDX-License-Identifier: GPL-3.0-or-later
// The setup questions: every value asked for in turn, each answer checked as
// it comes.
#pragma once

#include "common/dialogue.h"
#include "setup/setup_choices.h"

namespace qx {

enum class Answers { kComplete, kInputEnded };

// Asks for every value. The question shows the current value, which an
// empty answer keeps; a value in choices.unread shows none and must be
// answered. An answer that would be refused when the files are written (or
// a number outside what the question names, or an installation directory
// that does not exist) is said to be wrong and asked again. kInputEnded as
// soon as the dialogue's input ends; the choices are then half changed and
// must not be written. After kComplete, CheckSetupChoices finds nothing and
// choices.unread is empty.
Answers AskChoices(Dialogue& dialogue, SetupChoices& choices);

}  // namespace qx
