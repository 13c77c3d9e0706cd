#ifndef KINSPAN_OUTPUT_CAIRO_HANDLES_H_
#define KINSPAN_OUTPUT_CAIRO_HANDLES_H_

#include <cairo.h>

#include <memory>
#include <string>

namespace kinspan {

// Owners of cairo's surfaces and contexts, destroyed with them.
struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextDeleter>;

// A cairo write function that appends to the std::string `closure`.
inline cairo_status_t AppendToString(void* closure, const unsigned char* data,
                                     unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_CAIRO_HANDLES_H_
