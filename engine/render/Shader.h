// A named GPU program with its material properties and their defaults; the built-in shaders live
// here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Shader {
public:
    struct ColorProperty {
        std::string name;
        Color value;
    };
    struct FloatProperty {
        std::string name;
        float value;
    };

    Shader(std::string name, const char* vertexSource, const char* fragmentSource,
           std::vector<ColorProperty> colors, std::vector<FloatProperty> floats);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    // Built-ins: "Lit" (flat lit vertex colours with fog), "Unlit" (vertex colours with fog),
    // "Particles" (soft round sprites). Null for an unknown name.
    static const Shader* Find(std::string_view name);
    static const Shader& Lit();
    static const Shader& Unlit();
    static const Shader& Particles();

    const std::string& Name() const { return _name; }
    const std::vector<ColorProperty>& DefaultColors() const { return _colors; }
    const std::vector<FloatProperty>& DefaultFloats() const { return _floats; }

    // GL program, compiled on first use in the current context; 0 without GL or on a compile error.
    unsigned Program() const;
    int UniformLocation(const char* name) const;
    // The renderer's uniforms in the current program, looked up when it was compiled.
    const StandardUniforms& Uniforms() const {
        Program();
        return _uniforms;
    }
    // The version line and precision header shared by every built-in program: GL 3.3 core by
    // default, GLSL ES 3.00 for an OpenGL ES 3.0 context (the bodies are written to suit both).
    static std::string Preamble();
    static void SetTargetEs(bool es) { _targetEs = es; }
    static bool TargetEs() { return _targetEs; }

private:
    static inline bool _targetEs = false;
    std::string _name;
    const char* _vertex;
    const char* _fragment;
    std::vector<ColorProperty> _colors;
    std::vector<FloatProperty> _floats;
    mutable unsigned _program = 0;
    mutable unsigned _generation = 0;
    mutable bool _failed = false;
    mutable StandardUniforms _uniforms;
};

// Compiles and links a program from GLSL bodies (the preamble is added); 0 and one log line on
// failure.
unsigned CompileProgram(const char* label, const char* vertexBody, const char* fragmentBody);

}  // namespace engine
