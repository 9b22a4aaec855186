/* SPDX-License-Identifier: GPL-3.0-or-later */
/* keytime SCRIPT PROGRAM [ARG...]: starts PROGRAM on the X display and goes
   through the steps of SCRIPT, one a line, timing how soon the screen shows
   what each timed step waits for. "Shows" is seen by the X server itself:
   XDamage on the root window reports each drawing into the program's window
   (a present is one rectangle of the whole window; mapping and exposing it
   draw nothing, its background is None), and the pixels are then read back
   with XGetImage, since an intermediate picture draws as much as the last.
   A step's time runs from just before the key is sent (XTestFakeKeyEvent)
   to the damage after which the pixels are right. Steps:
     start NAME                 exec PROGRAM; time to its window's first
                                picture (window named NAME); "start MS"
     sleep MS                   sleep
     settle MS                  until the window went MS ms undrawn
     key KEYSYM                 press and release
     learn LABEL KEYSYM         the key, then settle 150: LABEL is what the
                                key changed (those pixels, as they are now)
     time LABEL KEYSYM          the key; until the pixels of LABEL are as
                                learned; "LABEL MS"
     time-pixel LABEL KEYSYM X Y RRGGBB
                                the key; until pixel X,Y of the 640x350
                                picture has the colour; "LABEL MS"
   Results go to standard output; a failure is one line on standard error
   and exit code 1. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static Display *display;
static Window root;
static int damage_event;
static pid_t child;
static Window window;
static int win_x, win_y, win_w, win_h;
static double last_damage_ms; /* when the window was last drawn into */

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void Fail(const char *format, ...) {
  va_list args;
  va_start(args, format);
  fputs("keytime: ", stderr);
  vfprintf(stderr, format, args);
  fputc('\n', stderr);
  va_end(args);
  if (child > 0) kill(child, SIGTERM);
  exit(1);
}

/* A changed set of window pixels and the values they must show. */
typedef struct {
  char name[64];
  int x0, y0, x1, y1; /* bounding box in window coordinates, inclusive */
  int count;
  int *xs, *ys;
  unsigned long *values;
} Change;

static Change changes[16];
static int change_count;

static Change *FindChange(const char *name) {
  for (int i = 0; i < change_count; ++i)
    if (strcmp(changes[i].name, name) == 0) return &changes[i];
  return NULL;
}

static void SetBox(Change *c) {
  c->x0 = c->y0 = 1 << 30;
  c->x1 = c->y1 = -1;
  for (int i = 0; i < c->count; ++i) {
    if (c->xs[i] < c->x0) c->x0 = c->xs[i];
    if (c->ys[i] < c->y0) c->y0 = c->ys[i];
    if (c->xs[i] > c->x1) c->x1 = c->xs[i];
    if (c->ys[i] > c->y1) c->y1 = c->ys[i];
  }
}

static int Intersects(const XRectangle *r, int x0, int y0, int x1, int y1) {
  return r->x <= win_x + x1 && r->x + r->width > win_x + x0 &&
         r->y <= win_y + y1 && r->y + r->height > win_y + y0;
}

/* Handles the events Xlib holds; returns the time of the last damage that
   touched the box (window coordinates), or 0. */
static double HandleEvents(int x0, int y0, int x1, int y1) {
  double touched = 0;
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != damage_event + XDamageNotify || window == 0) continue;
    const XDamageNotifyEvent *n = (const XDamageNotifyEvent *)&event;
    if (!Intersects(&n->area, 0, 0, win_w - 1, win_h - 1)) continue;
    last_damage_ms = NowMs();
    if (Intersects(&n->area, x0, y0, x1, y1)) touched = last_damage_ms;
  }
  return touched;
}

/* Waits up to ms for the display connection to be readable. */
static void WaitDisplay(double ms) {
  if (XPending(display)) return;
  if (ms < 0) ms = 0;
  struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
  poll(&fd, 1, (int)(ms + 0.999));
}

static void Sleep(double ms) {
  const double until = NowMs() + ms;
  for (double now; (now = NowMs()) < until;) {
    WaitDisplay(until - now);
    HandleEvents(0, 0, -1, -1);
  }
}

static void Settle(double quiet_ms) {
  const double limit = NowMs() + 15000;
  if (last_damage_ms == 0) last_damage_ms = NowMs();
  for (double now; (now = NowMs()) < last_damage_ms + quiet_ms;) {
    if (now > limit) Fail("the window never went %.0f ms undrawn", quiet_ms);
    WaitDisplay(last_damage_ms + quiet_ms - now);
    HandleEvents(0, 0, -1, -1);
  }
}

static KeyCode Code(const char *name) {
  const KeySym sym = XStringToKeysym(name);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
  if (code == 0) Fail("no key %s", name);
  return code;
}

static void Press(KeyCode code, Bool down) {
  XTestFakeKeyEvent(display, code, down, CurrentTime);
  XFlush(display);
}

/* The window's pixels (from the root: no compositor, the screen itself). */
static XImage *Grab(int x, int y, int w, int h) {
  XImage *image =
      XGetImage(display, root, win_x + x, win_y + y, (unsigned)w, (unsigned)h,
                AllPlanes, ZPixmap);
  if (image == NULL) Fail("XGetImage failed");
  return image;
}

static int Shows(const Change *c) {
  XImage *image = Grab(c->x0, c->y0, c->x1 - c->x0 + 1, c->y1 - c->y0 + 1);
  int ok = 1;
  for (int i = 0; i < c->count && ok; ++i)
    ok = XGetPixel(image, c->xs[i] - c->x0, c->ys[i] - c->y0) == c->values[i];
  XDestroyImage(image);
  return ok;
}

/* Sends the key and returns the ms until the screen shows c. */
static double TimeKey(const char *key, const Change *c) {
  const KeyCode code = Code(key);
  HandleEvents(0, 0, -1, -1);
  const double start = NowMs();
  Press(code, True);
  double shown = 0;
  while (shown == 0) {
    const double now = NowMs();
    if (now > start + 3000) {
      Press(code, False);
      Fail("%s: the screen did not show %s within 3 s", key, c->name);
    }
    WaitDisplay(start + 3000 - now);
    const double touched = HandleEvents(c->x0, c->y0, c->x1, c->y1);
    if (touched != 0 && Shows(c)) shown = touched;
  }
  Press(code, False);
  return shown - start;
}

static void Learn(const char *name, const char *key) {
  if (change_count == 16) Fail("too many changes");
  Change *c = &changes[change_count];
  XImage *before = Grab(0, 0, win_w, win_h);
  const KeyCode code = Code(key);
  Press(code, True);
  Press(code, False);
  last_damage_ms = NowMs();
  Settle(150);
  XImage *after = Grab(0, 0, win_w, win_h);
  int n = 0;
  for (int y = 0; y < win_h; ++y)
    for (int x = 0; x < win_w; ++x)
      n += XGetPixel(before, x, y) != XGetPixel(after, x, y);
  if (n == 0) Fail("%s changed nothing on the screen", key);
  snprintf(c->name, sizeof c->name, "%s", name);
  c->xs = malloc(sizeof(int) * (size_t)n);
  c->ys = malloc(sizeof(int) * (size_t)n);
  c->values = malloc(sizeof(unsigned long) * (size_t)n);
  c->count = 0;
  for (int y = 0; y < win_h; ++y) {
    for (int x = 0; x < win_w; ++x) {
      const unsigned long v = XGetPixel(after, x, y);
      if (XGetPixel(before, x, y) == v) continue;
      c->xs[c->count] = x;
      c->ys[c->count] = y;
      c->values[c->count++] = v;
    }
  }
  SetBox(c);
  XDestroyImage(before);
  XDestroyImage(after);
  ++change_count;
}

/* The window's pixel that shows pixel (x, y) of the 640x350 picture, which
   the window scales to the largest 4:3 rectangle that fits, centred. */
static void PicturePixel(int x, int y, int *wx, int *wy) {
  int w = win_w, h = win_w * 3 / 4;
  if (h > win_h) {
    h = win_h;
    w = win_h * 4 / 3;
  }
  *wx = (win_w - w) / 2 + (int)((x + 0.5) * w / 640);
  *wy = (win_h - h) / 2 + (int)((y + 0.5) * h / 350);
}

/* Starts the program and waits for its window's first picture. */
static double Start(char **argv, const char *name) {
  HandleEvents(0, 0, -1, -1);
  const double start = NowMs();
  child = fork();
  if (child < 0) Fail("fork failed");
  if (child == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  for (;;) {
    if (NowMs() > start + 10000) Fail("no window %s within 10 s", name);
    WaitDisplay(100);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && window == 0 &&
          event.xmap.event == root) {
        char *title = NULL;
        if (XFetchName(display, event.xmap.window, &title) && title &&
            strcmp(title, name) == 0) {
          XWindowAttributes a;
          XGetWindowAttributes(display, event.xmap.window, &a);
          window = event.xmap.window;
          win_x = a.x;
          win_y = a.y;
          win_w = a.width;
          win_h = a.height;
          /* No window manager: the keys go where the pointer is. */
          XWarpPointer(display, None, root, 0, 0, 0, 0, win_x + win_w / 2,
                       win_y + win_h / 2);
          XFlush(display);
        }
        if (title) XFree(title);
      } else if (event.type == damage_event + XDamageNotify && window != 0) {
        const XDamageNotifyEvent *n = (const XDamageNotifyEvent *)&event;
        if (Intersects(&n->area, 0, 0, win_w - 1, win_h - 1)) {
          last_damage_ms = NowMs();
          return last_damage_ms - start;
        }
      }
    }
  }
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fputs("usage: keytime SCRIPT PROGRAM [ARG...]\n", stderr);
    return 2;
  }
  FILE *script = fopen(argv[1], "r");
  if (script == NULL) Fail("cannot read %s", argv[1]);
  display = XOpenDisplay(NULL);
  if (display == NULL) Fail("no display");
  int error_base, test_event, major, minor;
  if (!XDamageQueryExtension(display, &damage_event, &error_base))
    Fail("the X server has no DAMAGE extension");
  if (!XTestQueryExtension(display, &test_event, &error_base, &major, &minor))
    Fail("the X server has no XTEST extension");
  root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);
  HandleEvents(0, 0, -1, -1);

  char line[256];
  while (fgets(line, sizeof line, script)) {
    char step[32], a[64], b[64];
    int x, y;
    unsigned colour;
    double ms;
    if (sscanf(line, "%31s", step) != 1 || step[0] == '#') continue;
    if (sscanf(line, "start %63s", a) == 1) {
      printf("start %.3f\n", Start(argv + 2, a));
    } else if (sscanf(line, "sleep %lf", &ms) == 1) {
      Sleep(ms);
    } else if (sscanf(line, "settle %lf", &ms) == 1) {
      Settle(ms);
    } else if (sscanf(line, "key %63s", a) == 1) {
      Press(Code(a), True);
      Press(Code(a), False);
    } else if (sscanf(line, "learn %63s %63s", a, b) == 2) {
      Learn(a, b);
    } else if (sscanf(line, "time-pixel %63s %63s %d %d %x", a, b, &x, &y,
                      &colour) == 5) {
      Change c = {.count = 1};
      snprintf(c.name, sizeof c.name, "%s", a);
      int wx, wy;
      PicturePixel(x, y, &wx, &wy);
      unsigned long value = colour;
      c.xs = &wx;
      c.ys = &wy;
      c.values = &value;
      SetBox(&c);
      printf("%s %.3f\n", a, TimeKey(b, &c));
    } else if (sscanf(line, "time %63s %63s", a, b) == 2) {
      const Change *c = FindChange(a);
      if (c == NULL) Fail("%s was not learned", a);
      printf("%s %.3f\n", a, TimeKey(b, c));
    } else {
      Fail("unknown step: %s", line);
    }
    fflush(stdout);
  }
  if (child > 0) {
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
  }
  return 0;
}
