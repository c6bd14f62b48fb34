// The machine's limit for the game's renderer: a bare program that uploads and draws a given number
// of flat-shaded triangles every frame in a window, tiling it once, and prints its frame rate, the
// time to its first frame and its heap allocations as one JSON line. bench/frame_pair runs it
// beside the game.
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Shader.h"

namespace {

// Set during static initialisation, before main starts, so the time to the first frame includes
// opening the window and compiling the shaders.
const auto gLaunch = std::chrono::steady_clock::now();

const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColor;
flat out vec3 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition, 0.5, 1.0);
}
)";

// With flat shading one vertex decides the colour of a triangle. Fill gives all three the same
// colour, so it doesn't matter which one that is.
const char* kFragment = R"(
flat in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Five floats, 20 bytes without padding. The attribute pointers in main rely on this order and
// size.
struct Vertex {
    float x, y;
    float r, g, b;
};

// Two triangles per cell of a grid that covers the screen; the grid sways a little every frame so
// every upload carries new positions.
void Fill(std::vector<Vertex>& out, int triangles, int width, int height, float t) {
    const int cells = std::max(1, triangles / 2);
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    // Picks the column count that makes cells about square on screen. For 5780 triangles at
    // 1280x720 there are 2890 cells, and the square root of 2890 * 1.78 is about 71.7, so 72
    // columns.
    int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(cells * aspect))));
    // Rounded up so that the last cells still get a row: 2890 cells in 72 columns need 41 rows, as
    // 40 would hold only 2880.
    int rows = std::max(1, (cells + columns - 1) / columns);
    out.clear();
    // At most 0.002 of clip space, which is about 1.3 pixels in a window 1280 wide.
    const float sway = 0.002f * std::sin(t);
    for (int c = 0; c < cells; ++c) {
        int i = c % columns, j = c / columns;
        float x0 = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(columns) + sway;
        float x1 = -1.0f + 2.0f * static_cast<float>(i + 1) / static_cast<float>(columns) + sway;
        float y0 = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(rows);
        float y1 = -1.0f + 2.0f * static_cast<float>(j + 1) / static_cast<float>(rows);
        // The remainder runs from 0 to 10, so the shade stays between 0.3 and 0.7. Cell (1, 1)
        // gives 20 % 11 = 9 and a shade of 0.66.
        float shade = 0.3f + 0.4f * static_cast<float>((i * 7 + j * 13) % 11) / 10.0f;
        // The two triangles share the diagonal from (x0, y0) to (x1, y1) and differ a little in
        // colour. Corners are repeated because the draw call uses no index buffer.
        out.push_back({x0, y0, 0.1f, shade, 0.7f});
        out.push_back({x1, y0, 0.1f, shade, 0.7f});
        out.push_back({x1, y1, 0.1f, shade, 0.7f});
        out.push_back({x0, y0, 0.2f, shade, 0.6f});
        out.push_back({x1, y1, 0.2f, shade, 0.6f});
        out.push_back({x0, y1, 0.2f, shade, 0.6f});
    }
    // An odd count leaves one triangle over.
    if (triangles % 2 == 1 && triangles > 1) {
        // Repeats the first triangle at the same place and depth, so it adds to the vertex load
        // without changing the picture.
        out.push_back(out[0]);
        out.push_back(out[1]);
        out.push_back(out[2]);
    }
}

bool ParseSize(const char* text, int& w, int& h) {
    return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    int triangles = 5780;
    double duration = 5.0;
    int width = 1280, height = 720;
    // --window looks at its value before stepping over it, so a size that cannot be read falls
    // through to the usage text, as does an option without a value.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--triangles" && hasValue)
            triangles = std::atoi(argv[++i]);
        else if (a == "--duration" && hasValue)
            duration = std::atof(argv[++i]);
        else if (a == "--window" && hasValue && ParseSize(argv[i + 1], width, height))
            ++i;
        else {
            std::fprintf(stderr,
                         "usage: bare_triangles [--triangles N] [--duration S] [--window WxH]\n");
            return 2;
        }
    }
    // atoi and atof give 0 for text that is not a number, so such values are refused here too.
    if (triangles < 1 || duration <= 0.0) {
        std::fprintf(stderr, "bare_triangles: --triangles and --duration must be positive\n");
        return 2;
    }

    engine::Window window;
    engine::WindowOptions options;
    options.title = "bare triangles";
    options.width = width;
    options.height = height;
    if (!window.Open(options)) return 2;
    // The drawable size in pixels can differ from the size asked for on a dense display; the
    // viewport and grid use the real one.
    const int w = window.DrawableWidth(), h = window.DrawableHeight();

    unsigned program = engine::CompileProgram("Bare", kVertex, kFragment);
    if (!program) return 1;
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));

    std::vector<Vertex> vertices;
    // Fill clears the vector but keeps its storage, so reserving here spares the frames from
    // growing it.
    vertices.reserve(static_cast<std::size_t>(triangles) * 3 + 3);
    long long frames = 0;
    double firstFrameMillis = 0.0;
    // The frame rate is counted from here and leaves out the setup, while the time to the first
    // frame counts from gLaunch.
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0.0;
    while (elapsed < duration && !window.QuitRequested()) {
        window.PollPlatform();
        Fill(vertices, triangles, w, h, static_cast<float>(elapsed));
        glViewport(0, 0, w, h);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.6f, 0.75f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        window.SwapBuffers();
        // Taken after the swap, so any wait for the display counts towards the frame.
        const auto now = std::chrono::steady_clock::now();
        if (frames++ == 0)
            firstFrameMillis = std::chrono::duration<double, std::milli>(now - gLaunch).count();
        elapsed = std::chrono::duration<double>(now - start).count();
    }
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    std::printf(
        "{\"triangles\":%d,\"frames\":%lld,\"seconds\":%.3f,\"fps\":%.2f,\"firstFrameMillis\":%.2f}"
        "\n",
        triangles, frames, elapsed, elapsed > 0.0 ? static_cast<double>(frames) / elapsed : 0.0,
        firstFrameMillis);
    return 0;
}
