// Window shaping through X11's SHAPE extension: FLTK 1.3 as Debian builds it leaves
// Fl_Window::shape() empty, so the launcher sets the bounding shape itself.
#include "WindowShape.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/extensions/shape.h>

namespace launcher {

bool SetWindowShape(Fl_Window* window, const std::vector<std::uint8_t>& bits, int w, int h) {
  if (!window->shown() || bits.size() < static_cast<size_t>((w + 7) / 8) * h) return false;
  int eventBase = 0, errorBase = 0;
  if (!XShapeQueryExtension(fl_display, &eventBase, &errorBase)) return false;
  Window xid = fl_xid(window);
  // XBM layout, as the mask is built: rows padded to whole bytes, least significant bit first.
  Pixmap mask = XCreateBitmapFromData(fl_display, xid, reinterpret_cast<const char*>(bits.data()),
                                      static_cast<unsigned>(w), static_cast<unsigned>(h));
  if (!mask) return false;
  XShapeCombineMask(fl_display, xid, ShapeBounding, 0, 0, mask, ShapeSet);
  XFreePixmap(fl_display, mask);
  XFlush(fl_display);
  return true;
}

} // namespace launcher
