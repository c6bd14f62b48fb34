/*
 * Stores a material's named colours and floats in fixed-size slot arrays and sends them to GL as
 * uniforms. SetShader fills in the shader's defaults, the setters change or append slots, and
 * Apply uploads them. Each slot caches its uniform location with the program it was looked up in:
 * -2 means not looked up yet, -1 that the program has no such uniform. Apply does not select the
 * program itself, so the caller must have made it current.
 */
#include "engine/render/Material.h"

#include <epoxy/gl.h>

#include "engine/log/Log.h"
#include "engine/platform/RenderDevice.h"
#include "engine/render/Shader.h"

namespace engine {

Material::Material(const Shader* shader, std::string name)
    : _shader(shader ? shader : &Shader::Lit()), _name(std::move(name)) {
    // The initialiser has already chosen the shader; this call is needed to add its default
    // properties.
    SetShader(_shader);
}

std::shared_ptr<Material> Material::Create(const Shader* shader, std::string name) {
    return std::make_shared<Material>(shader, std::move(name));
}

std::shared_ptr<Material> Material::CopyOf(const Material& source) {
    // The values, blend flags and name are copied, but both materials point to the same Shader,
    // which must outlive them.
    return std::make_shared<Material>(source);
}

void Material::SetShader(const Shader* shader) {
    _shader = shader ? shader : &Shader::Lit();
    // Only missing names get a default, so values set earlier survive. Slots that only the old
    // shader used also stay and keep counting towards kMaxProperties.
    for (const auto& c : _shader->DefaultColors())
        if (!HasColor(c.name)) SetColor(c.name, c.value);
    for (const auto& f : _shader->DefaultFloats())
        if (!HasFloat(f.name)) SetFloat(f.name, f.value);
    // Cached locations belong to the old shader's program; -2 makes the next Apply look them up
    // again.
    for (int i = 0; i < _colorCount; ++i) _colors[static_cast<std::size_t>(i)].location = -2;
    for (int i = 0; i < _floatCount; ++i) _floats[static_cast<std::size_t>(i)].location = -2;
}

int Material::FindColor(std::string_view name) const {
    for (int i = 0; i < _colorCount; ++i)
        if (_colors[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

int Material::FindFloat(std::string_view name) const {
    for (int i = 0; i < _floatCount; ++i)
        if (_floats[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

Color Material::GetColor(std::string_view name) const {
    int i = FindColor(name);
    return i >= 0 ? _colors[static_cast<std::size_t>(i)].value : Color::White();
}

void Material::SetColor(std::string_view name, const Color& value) {
    int i = FindColor(name);
    if (i < 0) {
        // Only a new name can hit this limit; names already present can still be changed when the
        // array is full.
        if (_colorCount == kMaxProperties) {
            Log::Warning("material %s: no room for colour property %.*s", _name.c_str(),
                         static_cast<int>(name.size()), name.data());
            return;
        }
        i = _colorCount++;
        _colors[static_cast<std::size_t>(i)].name.assign(name);
        _colors[static_cast<std::size_t>(i)].location = -2;
    }
    _colors[static_cast<std::size_t>(i)].value = value;
}

float Material::GetFloat(std::string_view name) const {
    int i = FindFloat(name);
    return i >= 0 ? _floats[static_cast<std::size_t>(i)].value : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    int i = FindFloat(name);
    if (i < 0) {
        if (_floatCount == kMaxProperties) {
            Log::Warning("material %s: no room for float property %.*s", _name.c_str(),
                         static_cast<int>(name.size()), name.data());
            return;
        }
        i = _floatCount++;
        _floats[static_cast<std::size_t>(i)].name.assign(name);
        _floats[static_cast<std::size_t>(i)].location = -2;
    }
    _floats[static_cast<std::size_t>(i)].value = value;
}

void Material::CopyPropertiesFrom(const Material& other) {
    for (int i = 0; i < other._colorCount; ++i) {
        const auto& c = other._colors[static_cast<std::size_t>(i)];
        // Slots are matched by name because the same property may sit at different indices in the
        // two materials. Names that this one lacks are skipped, not added.
        int j = FindColor(c.name);
        if (j >= 0) _colors[static_cast<std::size_t>(j)].value = c.value;
    }
    for (int i = 0; i < other._floatCount; ++i) {
        const auto& f = other._floats[static_cast<std::size_t>(i)];
        int j = FindFloat(f.name);
        if (j >= 0) _floats[static_cast<std::size_t>(j)].value = f.value;
    }
}

void Material::Apply() const {
    unsigned program = _shader->Program();
    if (!program) return;
    for (int i = 0; i < _colorCount; ++i) {
        const auto& c = _colors[static_cast<std::size_t>(i)];
        // Comparing the program as well catches a shader that now returns a different program id
        // than at the last Apply.
        if (c.location == -2 || c.program != program) {
            c.location = glGetUniformLocation(program, c.name.c_str());
            c.program = program;
        }
        // A location of -1 stays cached, so a uniform the program lacks is not searched for on
        // each draw.
        if (c.location >= 0) glUniform4f(c.location, c.value.r, c.value.g, c.value.b, c.value.a);
    }
    for (int i = 0; i < _floatCount; ++i) {
        const auto& f = _floats[static_cast<std::size_t>(i)];
        if (f.location == -2 || f.program != program) {
            f.location = glGetUniformLocation(program, f.name.c_str());
            f.program = program;
        }
        if (f.location >= 0) glUniform1f(f.location, f.value);
    }
}

}  // namespace engine
