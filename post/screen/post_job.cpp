// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/post_job.h"

#include "platform/console.h"
#include "platform/host_install.h"
#include "post/mail/charset.h"
#include "post/transport/credentials.h"

namespace qx::post {

bool PostJob::Start(const std::string& config_path,
                    const std::vector<std::string>& command) {
  if (running_) return false;
  lines_.clear();
  partial_.clear();
  status_ = -1;
  std::vector<std::string> args = {"--config", config_path};
  // A password typed on the screen goes to the job through a pipe, never
  // on its command line or in its environment.
  const std::string passwords = TypedPasswords();
  if (!passwords.empty()) args.emplace_back("--passwords-on-stdin");
  args.insert(args.end(), command.begin(), command.end());
  running_ = child_.Start(ProgramDirectory() + "/qxpost", args, passwords);
  return running_;
}

bool PostJob::Poll() {
  if (!running_) return false;
  partial_ += child_.ReadAvailable();
  for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
    // The run writes for a person, in the locale's character set.
    lines_.push_back(FromHostText(partial_.substr(0, end)));
    partial_.erase(0, end + 1);
  }
  int status = 0;
  if (!child_.Ended(status)) return false;
  if (!partial_.empty()) lines_.push_back(FromHostText(partial_));
  partial_.clear();
  status_ = status;
  running_ = false;
  return true;
}

char Spinner(unsigned step) { return "|/-\\"[step % 4]; }

}  // namespace qx::post
