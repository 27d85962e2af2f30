#pragma once
// Drawing off screen and reading pictures back, for screenshots.

#include <expected>
#include <memory>
#include <string>

#include "render/gl_util.h"
#include "render/picture.h"

namespace el::desktop {

/// A framebuffer of its own: multisampled colour and depth, resolved into a plain one on reading.
/// Owns its GL objects; needs a current context while it lives.
class OffscreenTarget {
public:
    /// The target, or the error when the driver cannot make it.
    static std::expected<std::unique_ptr<OffscreenTarget>, std::string> Create(
        render::PixelSize size);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// Makes this the framebuffer drawn into.
    void Bind() const;
    /// What was drawn, rows from the top.
    render::Picture Read() const;
    render::PixelSize size() const { return _size; }

private:
    OffscreenTarget() = default;

    render::PixelSize _size;
    GLuint _drawFbo = 0, _resolveFbo = 0;
    GLuint _colour = 0, _depth = 0, _resolved = 0;
};

/// Reads the back buffer of the window's framebuffer (bound as 0), rows from the top.
render::Picture ReadWindowPixels(render::PixelSize size);

}  // namespace el::desktop
