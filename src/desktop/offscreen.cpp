/*
 * Makes a framebuffer pair for drawing without a window, and copies finished pixels back into
 * memory as a picture. Drawing goes to a multisampled framebuffer, whose pixels glReadPixels
 * cannot fetch, so reading first blits them into a plain one of the same size. Reading the window
 * skips that blit and shares the fetch that follows it. Creating a target and reading from it both
 * leave framebuffer 0 bound, so a target has to be bound again before more is drawn into it.
 */
#include "desktop/offscreen.h"

#include <algorithm>

namespace el::desktop {
namespace {

// Reads whatever is bound as the read framebuffer, so callers bind their source first.
render::Picture ReadBound(render::PixelSize size) {
    render::Picture picture{size.width, size.height, {}};
    picture.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
    // Packs rows without gaps, as the buffer's size assumes; an alignment of 8 set elsewhere would
    // pad rows of odd width and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    // GL's rows run from the bottom; pictures are stored from the top.
    size_t row = static_cast<size_t>(size.width) * 4;
    // Stops at half the height, since going on would swap the rows back. With 5 rows, 0 and 4
    // change places, then 1 and 3, and row 2 stays.
    for (int y = 0; y < size.height / 2; ++y)
        std::swap_ranges(
            picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
            picture.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
            picture.rgba.begin() + static_cast<std::ptrdiff_t>((size.height - 1 - y) * row));
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;  // opaque picture
    return picture;
}

}  // namespace

std::expected<std::unique_ptr<OffscreenTarget>, std::string> OffscreenTarget::Create(
    render::PixelSize size) {
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
    t->_size = size;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    GLsizei samples = std::min(4, static_cast<int>(maxSamples));

    glGenRenderbuffers(1, &t->_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, t->_colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width, size.height);
    glGenRenderbuffers(1, &t->_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t->_depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.width,
                                     size.height);
    glGenFramebuffers(1, &t->_drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t->_drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->_depth);
    // The check looks at the framebuffer bound now, so its result is kept before the second one is
    // bound.
    bool drawOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenRenderbuffers(1, &t->_resolved);
    glBindRenderbuffer(GL_RENDERBUFFER, t->_resolved);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    glGenFramebuffers(1, &t->_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t->_resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->_resolved);
    bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Returning the error destroys `t`, and its destructor deletes the objects made so far.
    if (!drawOk || !resolveOk)
        return std::unexpected("cannot make an off-screen framebuffer of " +
                               std::to_string(size.width) + "x" + std::to_string(size.height));
    return t;
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &_drawFbo);
    glDeleteFramebuffers(1, &_resolveFbo);
    glDeleteRenderbuffers(1, &_colour);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteRenderbuffers(1, &_resolved);
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
}

render::Picture OffscreenTarget::Read() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    // Resolving samples needs source and target rectangles of equal size. Only colour is copied,
    // as the resolve framebuffer has no depth.
    glBlitFramebuffer(0, 0, _size.width, _size.height, 0, 0, _size.width, _size.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
    render::Picture picture = ReadBound(_size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return picture;
}

render::Picture ReadWindowPixels(render::PixelSize size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer's contents are undefined after a swap, so the pixels must be read before it.
    glReadBuffer(GL_BACK);
    return ReadBound(size);
}

}  // namespace el::desktop
