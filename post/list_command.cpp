#include "platform/console.h"
#include "post/commands.h"
#include "post/mail_line.h"
#include "post/step.h"
#include "post/store.h"

namespace qx::post {

int ListCommand(const PostConfig&) {
  MailStore store = InStep("Postablage", [] { return MailStore::Open(); });
  // A fetch that was killed left mails the index did not know yet.
  InStep("Postablage", [&] { store.SaveIndex(); });
  for (const StoreEntry& entry : store.entries()) ConsoleLine(MailLine(entry));
  return 0;
}

}  // namespace qx::post
