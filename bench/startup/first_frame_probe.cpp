// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a program under test with LD_PRELOAD (never linked into our programs):
// notes the moment the program's first frame goes to the X server. Qt's X11 backing
// store hands a painted frame over with one of the three calls below; the first call
// of any of them writes the monotonic clock and the processor time the process has used,
// in nanoseconds, as one line to the file descriptor named by FIRST_FRAME_FD, then the
// real call runs. With FIRST_FRAME_EXIT set the program ends there, which profiles just
// the start (perf stat, valgrind --tool=callgrind).
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::atomic<bool> noted{false};

void note_first_frame() {
  if (noted.exchange(true)) return;
  const char* fd_text = std::getenv("FIRST_FRAME_FD");
  const int fd = fd_text != nullptr ? std::atoi(fd_text) : -1;
  timespec now{}, cpu{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%lld %lld\n",
                              static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                              static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
  if (n > 0 && fd >= 0) (void)!write(fd, line, static_cast<size_t>(n));
  // For profiling the start alone (perf stat, callgrind): end at the first frame.
  if (std::getenv("FIRST_FRAME_EXIT") != nullptr) _exit(0);
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

// The X protocol library's types as its header declares them, written out so that the
// probe builds without that header.
struct xcb_connection_t;
struct xcb_void_cookie_t {
  unsigned int sequence;
};
using xcb_drawable_t = uint32_t;
using xcb_gcontext_t = uint32_t;

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, uint32_t shmseg, uint32_t offset) {
  using F = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t,
                                  uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, int16_t,
                                  int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t);
  static const F next = real<F>("xcb_shm_put_image");
  note_first_frame();
  return next(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
              dst_x, dst_y, depth, format, send_event, shmseg, offset);
}

struct xcb_image_t;
xcb_void_cookie_t xcb_image_put(xcb_connection_t* conn, xcb_drawable_t draw, xcb_gcontext_t gc,
                                xcb_image_t* image, int16_t x, int16_t y, uint8_t left_pad) {
  using F = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, xcb_image_t*,
                                  int16_t, int16_t, uint8_t);
  static const F next = real<F>("xcb_image_put");
  note_first_frame();
  return next(conn, draw, gc, image, x, y, left_pad);
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src, xcb_drawable_t dst,
                                xcb_gcontext_t gc, int16_t src_x, int16_t src_y, int16_t dst_x,
                                int16_t dst_y, uint16_t width, uint16_t height) {
  using F = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_drawable_t, xcb_gcontext_t,
                                  int16_t, int16_t, int16_t, int16_t, uint16_t, uint16_t);
  static const F next = real<F>("xcb_copy_area");
  note_first_frame();
  return next(c, src, dst, gc, src_x, src_y, dst_x, dst_y, width, height);
}

}  // extern "C"
