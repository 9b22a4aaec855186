// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the top-level window with the given name to close, as a window
// manager's close button does (WM_DELETE_WINDOW). Exit code 1 when no such
// window is shown.  Usage: close_window NAME
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace {

bool HasName(Display* display, Window window, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) == 0 || title == nullptr)
    return false;
  const bool same = std::strcmp(title, name) == 0;
  XFree(title);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  Window root_return, parent;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root_return, &parent,
             &children, &count);
  int sent = 0;
  for (unsigned i = 0; i < count; ++i) {
    if (!HasName(display, children[i], argv[1])) continue;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = children[i];
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, children[i], False, NoEventMask, &event);
    ++sent;
  }
  if (children != nullptr) XFree(children);
  XCloseDisplay(display);
  return sent > 0 ? 0 : 1;
}
