/*
 * Collects screen-space quads during a frame and draws them in submission order with one shader.
 * Submissions go through Add, which stores each quad with the clip in force at that moment, so
 * later pushes and pops do not affect it. Flush creates the GL objects when needed, writes the
 * quads into a vertex buffer one fill at a time, and has DrawRuns split each fill into as few
 * draws as texture and clip changes allow. Textures are held as plain pointers, so they must stay
 * alive until Flush has run.
 */
#include "engine/render/QuadBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/platform/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Maps pixels with y down to clip space with y up: on a 1280 pixel wide screen x = 320 gives -0.5,
// and y = 0 gives 1, the top edge.
const char* kQuadVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;   // position relative to the centre, half size
layout(location = 4) in vec2 aStyle;   // corner radius, textured flag
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec2 vStyle;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vStyle = aStyle;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Rounding uses the signed distance d to the rounded outline, in pixels, faded over one pixel.
// With half size (50, 20) and radius 10, the middle of the right edge has q = (10, -10), so d = 0
// and alpha is halved; the corner has q = (10, 10), so d is about 4.1 and the pixel is discarded.
const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec2 vStyle;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vStyle.y > 0.5) c *= texture(uTexture, vUv);
    float r = vStyle.x;
    if (r > 0.0) {
        vec2 q = abs(vLocal.xy) - vLocal.zw + vec2(r);
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// The sum of the attribute sizes 2 + 2 + 4 + 4 + 2. The shader inputs, the sizes table in
// EnsureGpu and the writes in Flush must all change together with it.
constexpr int kFloatsPerVertex = 14;
// The GPU buffers hold this many quads; a frame with more draws them in turns, refilling them.
constexpr int kQuadsPerFill = 512;

struct GpuState {
    unsigned generation = 0;
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
    GLint screenLoc = -1, texLoc = -1;
};

GpuState& Gpu() {
    static GpuState g;
    return g;
}

// Runs at every non-empty Flush but builds only once per device generation. A new generation makes
// the old object names meaningless, so they are forgotten and everything is made again. A failed
// compile leaves program at 0, so the next Flush tries again.
bool EnsureGpu() {
    GpuState& g = Gpu();
    if (g.generation == RenderDevice::Generation() && g.program) return true;
    g = GpuState{};
    g.generation = RenderDevice::Generation();
    g.program = CompileProgram("Quad2D", kQuadVertex, kQuadFragment);
    if (!g.program) return false;
    g.screenLoc = glGetUniformLocation(g.program, "uScreen");
    g.texLoc = glGetUniformLocation(g.program, "uTexture");
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(kQuadsPerFill) * 4 * kFloatsPerVertex * sizeof(float),
                 nullptr, GL_STREAM_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[5] = {2, 2, 4, 4, 2};
    // Byte offsets come out as 0, 8, 16, 32 and 48 within a stride of 56.
    std::size_t offset = 0;
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
    }
    // Each fill starts at vertex 0, so one fixed index list serves them all. Quad 1 uses vertices
    // 4 to 7 and gets 4, 5, 6, 4, 6, 7.
    std::vector<std::uint32_t> idx(static_cast<std::size_t>(kQuadsPerFill) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(kQuadsPerFill); ++q) {
        std::uint32_t* o = &idx[q * 6];
        std::uint32_t v = q * 4;
        o[0] = v;
        o[1] = v + 1;
        o[2] = v + 2;
        o[3] = v;
        o[4] = v + 2;
        o[5] = v + 3;
    }
    // The vertex array records this binding, so it has to happen while the array is bound; Flush
    // then binds only the array to get the indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not overlap give zero width or height instead of a negative size, which
    // glScissor would reject.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

QuadBatch::QuadBatch() {
    _quads.reserve(kReservedQuads);
}

QuadBatch& QuadBatch::Main() {
    // Allocated once and never destroyed, so the reference stays valid even while other statics
    // are torn down at exit.
    static QuadBatch* batch = new QuadBatch();
    return *batch;
}

void QuadBatch::Add(const Texture* texture, const Rect& rect, const Rect& uv, const Color& color,
                    float radius) {
    if (_count >= kMaxQuads) {
        ++_dropped;
        return;
    }
    // Clear resets only _count, so slots from earlier frames are overwritten here and the vector
    // grows only past its previous peak.
    if (static_cast<std::size_t>(_count) == _quads.size()) _quads.emplace_back();
    Quad& q = _quads[static_cast<std::size_t>(_count++)];
    q.rect = rect;
    q.uv = uv;
    q.color = color;
    // Limits the radius to half the shorter side: a 100 by 20 rectangle asking for 30 gets 10.
    q.radius = std::max(0.0f, std::min(radius, std::min(rect.width, rect.height) * 0.5f));
    q.texture = texture;
    q.clipped = _clipDepth > 0;
    q.clip = q.clipped ? _clips[static_cast<std::size_t>(_clipDepth - 1)] : Rect{};
}

void QuadBatch::DrawRect(const Rect& rect, const Color& color, float cornerRadius) {
    Add(nullptr, rect, Rect::Unit(), color, cornerRadius);
}

void QuadBatch::DrawTexture(const Texture& texture, const Rect& rect, const Rect& uv,
                            const Color& tint, float cornerRadius) {
    Add(&texture, rect, uv, tint, cornerRadius);
}

void QuadBatch::PushClip(const Rect& rect) {
    if (_clipDepth >= kMaxClips) return;
    // Storing the intersection with the enclosing clip means the top entry alone describes the
    // whole nest.
    Rect r =
        _clipDepth > 0 ? Intersect(_clips[static_cast<std::size_t>(_clipDepth - 1)], rect) : rect;
    _clips[static_cast<std::size_t>(_clipDepth++)] = r;
}

void QuadBatch::PopClip() {
    if (_clipDepth > 0) --_clipDepth;
}

void QuadBatch::Clear() {
    _count = 0;
    _dropped = 0;
    _clipDepth = 0;
}

void QuadBatch::Flush(int screenWidth, int screenHeight) {
    if (_count == 0 || !RenderDevice::Available() || !EnsureGpu()) {
        // The batch is emptied even when nothing can be drawn, so quads do not pile up from frame
        // to frame.
        Clear();
        return;
    }
    GpuState& g = Gpu();
    glUseProgram(g.program);
    // At least 1, since the vertex shader divides by the screen size.
    glUniform2f(g.screenLoc, static_cast<float>(std::max(1, screenWidth)),
                static_cast<float>(std::max(1, screenHeight)));
    glUniform1i(g.texLoc, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up: half-transparent over
    // opaque stays at 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // With 1200 quads the fills hold 512, 512 and 176.
    for (int fill = 0; fill < _count; fill += kQuadsPerFill) {
        const int fillEnd = std::min(_count, fill + kQuadsPerFill);
        const GLsizeiptr bytes =
            static_cast<GLsizeiptr>(fillEnd - fill) * 4 * kFloatsPerVertex * sizeof(float);
        // The vertices are written straight into the buffer, with no copy of them kept here;
        // invalidating it lets a fill take fresh storage rather than wait for the draws before.
        auto* out = static_cast<float*>(glMapBufferRange(
            GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        if (!out) break;
        for (int i = fill; i < fillEnd; ++i) {
            const Quad& q = _quads[static_cast<std::size_t>(i)];
            const float hx = q.rect.width * 0.5f, hy = q.rect.height * 0.5f;
            const float tex = q.texture ? 1.0f : 0.0f;
            const float xs[4] = {q.rect.x, q.rect.XMax(), q.rect.XMax(), q.rect.x};
            const float ys[4] = {q.rect.y, q.rect.y, q.rect.YMax(), q.rect.YMax()};
            const float us[4] = {q.uv.x, q.uv.XMax(), q.uv.XMax(), q.uv.x};
            const float vs[4] = {q.uv.y, q.uv.y, q.uv.YMax(), q.uv.YMax()};
            // Corners run top-left, top-right, bottom-right, bottom-left, the order the index list
            // expects, and the values follow the attribute order.
            for (int k = 0; k < 4; ++k) {
                *out++ = xs[k];
                *out++ = ys[k];
                *out++ = us[k];
                *out++ = vs[k];
                *out++ = q.color.r;
                *out++ = q.color.g;
                *out++ = q.color.b;
                *out++ = q.color.a;
                *out++ = xs[k] - (q.rect.x + hx);
                *out++ = ys[k] - (q.rect.y + hy);
                *out++ = hx;
                *out++ = hy;
                *out++ = q.radius;
                *out++ = tex;
            }
        }
        glUnmapBuffer(GL_ARRAY_BUFFER);
        // These quads must be drawn before the next pass, which overwrites the same buffer.
        DrawRuns(fill, fillEnd, screenHeight);
    }
    // A clipped last run leaves the scissor on, which would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    Clear();
}

void QuadBatch::DrawRuns(int begin, int end, int screenHeight) {
    // Runs of quads that share a texture (solid quads fit any run) and a clip go out in one draw.
    int runStart = begin;
    const Texture* runTexture = nullptr;
    bool runClipped = false;
    Rect runClip{};
    auto flushRun = [&](int runEnd) {
        if (runEnd <= runStart) return;
        if (runClipped) {
            glEnable(GL_SCISSOR_TEST);
            // GL measures the scissor from the bottom-left, so the clip's lower edge is flipped:
            // on a 720 pixel high screen, y = 100 with height 50 starts at 570.
            glScissor(static_cast<GLint>(runClip.x),
                      static_cast<GLint>(screenHeight - runClip.YMax()),
                      static_cast<GLsizei>(runClip.width), static_cast<GLsizei>(runClip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (runTexture) runTexture->Bind();
        // Quad indices count from the start of the batch but the buffer starts at begin, hence the
        // subtraction: quad 515 in the fill from 512 starts at index 18.
        glDrawElements(GL_TRIANGLES, (runEnd - runStart) * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(runStart - begin) *
                                                     6 * sizeof(std::uint32_t)));
        runStart = runEnd;
    };
    for (int i = begin; i < end; ++i) {
        const Quad& q = _quads[static_cast<std::size_t>(i)];
        bool clipChange = q.clipped != runClipped || (q.clipped && !(q.clip == runClip));
        // A solid quad never forces a break, as its textured flag keeps the shader from sampling.
        // Solid, A, solid, B under one clip makes two draws: the first three quads, then B.
        bool texChange = q.texture && runTexture && q.texture != runTexture;
        if (i > runStart && (clipChange || texChange)) {
            flushRun(i);
            // The new run has no texture until one of its quads brings one, which may come after
            // several solid quads.
            runTexture = nullptr;
        }
        if (q.texture && !runTexture) runTexture = q.texture;
        runClipped = q.clipped;
        runClip = q.clip;
    }
    // The loop draws a run only when a later quad breaks it, so the last one is still pending
    // here.
    flushRun(end);
}

}  // namespace engine
