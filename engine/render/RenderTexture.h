// An off-screen colour target with a depth buffer that a camera renders into; its pixels can be
// read back.
#pragma once

#include "engine/render/Image.h"

namespace engine {

class RenderTexture {
public:
    RenderTexture() = default;
    RenderTexture(int width, int height, int depthBits = 24) { Create(width, height, depthBits); }
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture();

    void Create(int width, int height, int depthBits = 24);
    int Width() const { return _width; }
    int Height() const { return _height; }
    int DepthBits() const { return _depthBits; }

    // Copies the pixels (rows from the top) into the image, resizing it. Headless, the image holds
    // what the CPU fallback drew (the camera's clear colour).
    bool ReadPixels(Image& out) const;

    // Renderer use: binds the framebuffer (created on first use); false without GL.
    bool Bind() const;
    // Headless stand-in for the GPU colour buffer.
    Image& CpuPixels() { return _cpu; }

private:
    void Release() const;

    int _width = 0;
    int _height = 0;
    int _depthBits = 24;
    Image _cpu;
    mutable unsigned _fbo = 0, _color = 0, _depth = 0;
    mutable unsigned _generation = 0;
};

}  // namespace engine
