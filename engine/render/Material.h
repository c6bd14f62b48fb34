// A shader with named colour and float properties ("_Color", "_Opacity", ...) and its blend state.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

class Shader;

class Material {
public:
    static constexpr int kMaxProperties = 12;

    // Starts with the shader's properties at their defaults (the "Lit" shader when none is given).
    explicit Material(const Shader* shader = nullptr, std::string name = {});
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(const Shader* shader = nullptr, std::string name = {});
    // A new independent copy (a per-renderer material).
    static std::shared_ptr<Material> CopyOf(const Material& source);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const Shader& shader() const { return *_shader; }
    // Changing the shader keeps properties of the same name and adds the new shader's others.
    void SetShader(const Shader* shader);

    bool HasColor(std::string_view name) const { return FindColor(name) >= 0; }
    bool HasFloat(std::string_view name) const { return FindFloat(name) >= 0; }
    bool HasProperty(std::string_view name) const { return HasColor(name) || HasFloat(name); }
    // Unknown names read as white / 0 and log nothing; setting an unknown name adds it (up to the
    // capacity).
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    int ColorCount() const { return _colorCount; }
    const std::string& ColorName(int i) const { return _colors[static_cast<std::size_t>(i)].name; }
    int FloatCount() const { return _floatCount; }
    const std::string& FloatName(int i) const { return _floats[static_cast<std::size_t>(i)].name; }
    // Takes every property value of another material that this one also has.
    void CopyPropertiesFrom(const Material& other);

    // Blended, drawn after the opaque objects and sorted back to front.
    bool Transparent() const { return _transparent; }
    void SetTransparent(bool transparent) { _transparent = transparent; }
    // Both faces drawn (sails, flags, particles).
    bool DoubleSided() const { return _doubleSided; }
    void SetDoubleSided(bool doubleSided) { _doubleSided = doubleSided; }
    // Additive blending instead of alpha blending (transparent materials only).
    bool Additive() const { return _additive; }
    void SetAdditive(bool additive) { _additive = additive; }
    bool DepthWrite() const { return _depthWrite; }
    void SetDepthWrite(bool write) { _depthWrite = write; }

    // Sends the properties to the current GL program (renderer use).
    void Apply() const;

private:
    struct ColorSlot {
        std::string name;
        Color value;
        mutable int location = -2;
        mutable unsigned program = 0;
    };
    struct FloatSlot {
        std::string name;
        float value = 0.0f;
        mutable int location = -2;
        mutable unsigned program = 0;
    };
    int FindColor(std::string_view name) const;
    int FindFloat(std::string_view name) const;

    const Shader* _shader;
    std::string _name;
    std::array<ColorSlot, kMaxProperties> _colors{};
    std::array<FloatSlot, kMaxProperties> _floats{};
    int _colorCount = 0;
    int _floatCount = 0;
    bool _transparent = false;
    bool _doubleSided = false;
    bool _additive = false;
    bool _depthWrite = true;
};

}  // namespace engine
