#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() const {
    // GL names mean something only in the generation that made them; deleting old ones later could
    // hit unrelated objects that reuse the numbers.
    if (_fbo && RenderDevice::Available() && _generation == RenderDevice::Generation()) {
        glDeleteFramebuffers(1, &_fbo);
        glDeleteTextures(1, &_color);
        if (_depth) glDeleteRenderbuffers(1, &_depth);
    }
    _fbo = _color = _depth = 0;
}

void RenderTexture::Create(int width, int height, int depthBits) {
    Release();
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    _depthBits = depthBits;
    _cpu.Resize(_width, _height);
}

bool RenderTexture::Bind() const {
    if (!RenderDevice::Available() || _width <= 0) return false;
    if (_generation != RenderDevice::Generation()) {
        // The old names are dropped without deleting them, so the block below builds a fresh set.
        _fbo = _color = _depth = 0;
        _generation = RenderDevice::Generation();
    }
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        glGenTextures(1, &_color);
        glBindTexture(GL_TEXTURE_2D, _color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete when sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
        if (_depthBits > 0) {
            glGenRenderbuffers(1, &_depth);
            glBindRenderbuffer(GL_RENDERBUFFER, _depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("render texture %dx%d: framebuffer incomplete", _width, _height);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Clearing the names makes the next Bind try again from the start.
            Release();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    return true;
}

bool RenderTexture::ReadPixels(Image& out) const {
    if (_width <= 0 || _height <= 0) return false;
    out.Resize(_width, _height);
    if (!RenderDevice::Available() || !_fbo) {
        if (_cpu.Width() == _width && _cpu.Height() == _height) out.Pixels() = _cpu.Pixels();
        return true;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, out.Data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends inwards: with 5 rows, 0 and 4, then 1 and 3, while row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        std::uint8_t* a = out.Data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = out.Data() + static_cast<std::size_t>(_height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

}  // namespace engine
