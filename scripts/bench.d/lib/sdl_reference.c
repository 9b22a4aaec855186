/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The smallest window that does what quorax's does on a key: the hints, the
   window and renderer flags of platform/window/window.cpp, a 640x350
   streaming texture scaled to the largest 4:3 rectangle of the window, a
   first black picture, a present on every exposure. Each key fills a square
   of the picture in the other of two colours and presents at once. */
#include <SDL.h>
#include <stdint.h>

static SDL_Renderer *renderer;
static SDL_Texture *texture;
static uint32_t pixels[640 * 350];

static void Present(void) {
  SDL_UpdateTexture(texture, NULL, pixels, 640 * (int)sizeof(uint32_t));
  int w, h;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  int pw = w, ph = w * 3 / 4;
  if (ph > h) {
    ph = h;
    pw = h * 4 / 3;
  }
  const SDL_Rect dest = {(w - pw) / 2, (h - ph) / 2, pw, ph};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, NULL, &dest);
  SDL_RenderPresent(renderer);
}

int main(void) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  int w = 640, h = 480;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 1000 &&
      usable.h >= 800) {
    w = 960;
    h = 720;
  }
  SDL_Window *window = SDL_CreateWindow(
      "QXREF", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window == NULL) return 1;
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == NULL)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == NULL) return 1;
  SDL_SetWindowMinimumSize(window, 320, 240);
  SDL_ShowWindow(window);
  SDL_StartTextInput();
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_STREAMING, 640, 350);
  if (texture == NULL) return 1;
  for (int i = 0; i < 640 * 350; ++i) pixels[i] = 0xFF000000u;
  Present();
  int lit = 0;
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      Present();
    } else if (event.type == SDL_KEYDOWN) {
      /* A board square around (220, 237), where the move's piece appears. */
      lit = !lit;
      for (int y = 222; y < 253; ++y)
        for (int x = 190; x < 251; ++x)
          pixels[y * 640 + x] = lit ? 0xFFFFFFFFu : 0xFF0000AAu;
      Present();
    }
  }
  return 0;
}
