#include "post/cli.h"
#ifdef QX_HAVE_WINDOW
#include "platform/window/window.h"
#endif

namespace {

bool OpenTheWindow() {
#ifdef QX_HAVE_WINDOW
  return qx::OpenWindow();
#else
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) { return qx::post::RunQxpost(argc, argv, OpenTheWindow); }
