/*
 * Holds the GLSL bodies of the built-in shaders and turns bodies into linked GL programs on
 * demand. A shader stores only source pointers and property defaults when constructed; its first
 * Program() call under a render device generation prepends the preamble, compiles, links and looks
 * up the renderer's uniforms. The program, uniform table and failure flag are cached together and
 * belong to that generation, so a change of generation starts the process again. The target set by
 * SetTargetEs is read at compile time and must be chosen before then.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/platform/RenderDevice.h"

namespace engine {

namespace {

// The fog factor of a point: 0 up to the fog's start distance, 1 at its end.
const char* kFogFactor = R"(
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
uniform float uFogEnabled;
float FogFactor(vec3 world) {
    float d = distance(world, uCameraPosition);
    return clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0) * uFogEnabled;
}
)";

// Lighting and fog are worked out per vertex: the meshes are flat shaded (every vertex of a
// triangle has its face's normal), so the result is the same as per pixel at a fraction of the
// cost. Only the normal's facing of the light is passed on: the fragment stage lights whichever
// face it draws (the back one of double-sided materials too) from it, and the fewer values a
// vertex hands on, the cheaper each triangle is to set up.
std::string LitVertex() {
    return std::string(kFogFactor) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uLightDirection;
out float vFacing;
out vec4 vColor;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vFacing = dot(n, -uLightDirection);
    vColor = aColor;
    vFog = FogFactor(world.xyz);
    gl_Position = uViewProjection * world;
}
)";
}

// The sign flip lights the face being drawn: a back face with vFacing -0.6 gets lit 0.6, while a
// front face with the same value gets 0 and keeps only ambient light. Emission is added after the
// lighting but before the fog mix, so distant glowing surfaces fade into the fog too.
std::string LitFragment() {
    return R"(
in float vFacing;
in vec4 vColor;
in float vFog;
uniform vec4 uLightColor;
uniform vec4 uAmbientColor;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Opacity;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor * _Color;
    float lit = max(gl_FrontFacing ? vFacing : -vFacing, 0.0);
    vec3 light = uAmbientColor.rgb + uLightColor.rgb * lit;
    vec3 rgb = base.rgb * light + _EmissionColor.rgb;
    fragColor = vec4(mix(rgb, uFogColor.rgb, vFog * uFogColor.a), base.a * _Opacity);
}
)";
}

// Takes no normal, but keeps position and colour at the same attribute locations as the lit vertex
// stage.
std::string UnlitVertex() {
    return std::string(kFogFactor) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec4 vColor;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = aColor;
    vFog = FogFactor(world.xyz);
    gl_Position = uViewProjection * world;
}
)";
}

// Fog changes only the colour, not the alpha, so a fully fogged transparent surface still blends
// by its own opacity.
std::string UnlitFragment() {
    return R"(
in vec4 vColor;
in float vFog;
uniform vec4 _Color;
uniform float _Opacity;
uniform float _Fog;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor * _Color;
    fragColor = vec4(mix(base.rgb, uFogColor.rgb, vFog * uFogColor.a * _Fog), base.a * _Opacity);
}
)";
}

// Particles are drawn as points, one vertex each: aUv.x carries the diameter in world units and
// uPointScale turns a diameter at clip depth 1 into pixels. Colour, opacity and fog are settled per
// point, so the fragment stage only shapes the disc.
std::string ParticleVertex() {
    // There is no model matrix, so positions must already be in world space. With a diameter of
    // 0.5 and uPointScale 800, a point at w 100 is 4 pixels wide; at w 800 it would be 0.5, so it
    // is drawn at 1 pixel with its alpha multiplied by 0.25.
    return std::string(kFogFactor) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
uniform float uPointScale;
uniform vec4 _Color;
uniform float _Opacity;
uniform vec4 uFogColor;
flat out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    float pixels = aUv.x * uPointScale / max(gl_Position.w, 0.0001);
    vec4 c = aColor * _Color;
    // A point is never drawn smaller than one pixel, so one that would cover less fades instead.
    float a = c.a * _Opacity * min(pixels * pixels, 1.0);
    vColor = vec4(mix(c.rgb, uFogColor.rgb, FogFactor(aPosition) * uFogColor.a), a);
    gl_PointSize = max(pixels, 1.0);
}
)";
}

// r is 0 at the centre of the point and 1 at the middle of its edges. With _Softness 0.35 the disc
// is solid up to r 0.65 and fades out at 1. The 0.001 floor keeps the two smoothstep edges apart,
// as equal edges are undefined in GLSL. _Round 0 leaves the full square.
std::string ParticleFragment() {
    return R"(
flat in vec4 vColor;
uniform float _Softness;
uniform float _Round;
out vec4 fragColor;
void main() {
    float r = length(gl_PointCoord * 2.0 - 1.0);
    float disc = 1.0 - smoothstep(1.0 - max(_Softness, 0.001), 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * mix(1.0, disc, _Round));
}
)";
}

// Member order matters: the shaders keep the raw c_str() pointers, so the strings must be declared
// first, to be built before the shaders and destroyed after them. Changing a string later could
// leave its shader with a dangling pointer.
struct BuiltIns {
    std::string litVertex = LitVertex();
    std::string litFragment = LitFragment();
    std::string unlitVertex = UnlitVertex();
    std::string unlitFragment = UnlitFragment();
    std::string particleVertex = ParticleVertex();
    std::string particleFragment = ParticleFragment();
    Shader lit{"Lit",
               litVertex.c_str(),
               litFragment.c_str(),
               {{"_Color", Color::White()}, {"_EmissionColor", Color(0, 0, 0, 0)}},
               {{"_Opacity", 1.0f}}};
    Shader unlit{"Unlit",
                 unlitVertex.c_str(),
                 unlitFragment.c_str(),
                 {{"_Color", Color::White()}},
                 // _Fog scales how much the fog covers it (0 for what hangs beyond the fog).
                 {{"_Opacity", 1.0f}, {"_Fog", 1.0f}}};
    Shader particles{"Particles",
                     particleVertex.c_str(),
                     particleFragment.c_str(),
                     {{"_Color", Color::White()}},
                     {{"_Opacity", 1.0f}, {"_Softness", 0.35f}, {"_Round", 1.0f}}};
};

// Built on first use and kept until program exit, so pointers and references handed out by Find,
// Lit, Unlit and Particles stay valid while the program runs.
BuiltIns& Shaders() {
    static BuiltIns b;
    return b;
}

// Returns a shader object the caller must delete, or 0 after logging the driver's message, cut to
// fit the 1024-byte buffer.
unsigned CompileStage(GLenum type, const std::string& source, const char* label) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("shader %s (%s) does not compile: %s", label,
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// GLSL requires the version line before any other code, so this goes in front of each body.
// Programs already compiled are not rebuilt when the target changes.
std::string Shader::Preamble() {
    return _targetEs ? "#version 300 es\nprecision highp float;\n"
                     : "#version 330 core\nprecision highp float;\n";
}

// Needs a current GL context once the device is available; without a device it returns 0 and logs
// nothing. The caller owns the returned program.
unsigned CompileProgram(const char* label, const char* vertexBody, const char* fragmentBody) {
    if (!RenderDevice::Available()) return 0;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, Shader::Preamble() + vertexBody, label);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, Shader::Preamble() + fragmentBody, label);
    // Both stages have been tried by now, so errors in either are logged in one attempt; whichever
    // stage did compile must be freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: GL frees it when the program goes, so no separate
    // stage handles need to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("shader %s does not link: %s", label, log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// The source pointers are stored, not copied, and are read again at every compile, so the text
// must outlive the shader. No GL call is made here.
Shader::Shader(std::string name, const char* vertexSource, const char* fragmentSource,
               std::vector<ColorProperty> colors, std::vector<FloatProperty> floats)
    : _name(std::move(name)),
      _vertex(vertexSource),
      _fragment(fragmentSource),
      _colors(std::move(colors)),
      _floats(std::move(floats)) {}

// A program made under another generation is not deleted, because its number may mean nothing, or
// a different object, in the present context.
Shader::~Shader() {
    if (_program && RenderDevice::Available() && _generation == RenderDevice::Generation())
        glDeleteProgram(_program);
}

// Names must match exactly, including case. The returned shader is shared and must not be deleted.
const Shader* Shader::Find(std::string_view name) {
    BuiltIns& b = Shaders();
    if (name == b.lit.Name()) return &b.lit;
    if (name == b.unlit.Name()) return &b.unlit;
    if (name == b.particles.Name()) return &b.particles;
    return nullptr;
}
const Shader& Shader::Lit() {
    return Shaders().lit;
}
const Shader& Shader::Unlit() {
    return Shaders().unlit;
}
const Shader& Shader::Particles() {
    return Shaders().particles;
}

unsigned Shader::Program() const {
    if (!RenderDevice::Available()) return 0;
    // The old handle is dropped without a GL delete, and the failure flag is cleared so that a
    // shader that failed before gets another try.
    if (_generation != RenderDevice::Generation()) {
        _program = 0;
        _failed = false;
        _generation = RenderDevice::Generation();
    }
    if (!_program && !_failed) {
        _program = CompileProgram(_name.c_str(), _vertex, _fragment);
        // Remembering the failure stops a broken shader from being recompiled and logged again on
        // every call.
        _failed = _program == 0;
        // Resets the table first, so a failed compile does not leave locations from an earlier
        // program behind.
        _uniforms = StandardUniforms{};
        if (_program) {
            auto at = [&](const char* name) { return glGetUniformLocation(_program, name); };
            // A uniform the program lacks, such as uNormalMatrix in the unlit one, gets -1, which
            // glUniform calls silently ignore. One table can therefore serve differing programs.
            _uniforms.viewProjection = at("uViewProjection");
            _uniforms.model = at("uModel");
            _uniforms.normalMatrix = at("uNormalMatrix");
            _uniforms.cameraPosition = at("uCameraPosition");
            _uniforms.fogColor = at("uFogColor");
            _uniforms.fogRange = at("uFogRange");
            _uniforms.fogEnabled = at("uFogEnabled");
            _uniforms.lightDirection = at("uLightDirection");
            _uniforms.lightColor = at("uLightColor");
            _uniforms.ambientColor = at("uAmbientColor");
            _uniforms.pointScale = at("uPointScale");
        }
    }
    return _program;
}

// Asks the driver on every call, unlike the cached Uniforms(), and compiles the program first if
// needed. Gives -1 both for an unknown name and when there is no program.
int Shader::UniformLocation(const char* name) const {
    unsigned p = Program();
    return p ? glGetUniformLocation(p, name) : -1;
}

}  // namespace engine
