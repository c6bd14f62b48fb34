/*
 * Tests material properties: the set a shader supplies, names added later, and the fallback for
 * missing ones. It also checks who sees a change when renderers share a material:
 * SetSharedMaterial makes them look at one object, while GetMaterial gives a renderer a copy of
 * its own until a shared one is set again.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace {

using engine::Color;
using engine::Material;

TEST(Material, StartsWithItsShadersPropertiesAndAddsNewOnes) {
    Material m(&engine::Shader::Lit(), "Sea");
    EXPECT_TRUE(m.HasColor("_Color"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Opacity"), 1.0f);
    EXPECT_FALSE(m.HasFloat("_Glow"));
    m.SetFloat("_Glow", 0.25f);
    m.SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(m.GetColor("_Color"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Reading a missing colour gives white and doesn't fail.
    EXPECT_EQ(m.GetColor("_Missing"), Color::White());
    for (int i = 0; i < 40; ++i)
        m.SetFloat("_P" + std::to_string(i), 1.0f);  // over capacity: refused, no crash
    // The loop offers 40 more names than the material already holds. The count must stay within
    // the limit, and _Opacity must keep its value, so the overflow doesn't push out or overwrite
    // older properties.
    EXPECT_LE(m.FloatCount(), Material::kMaxProperties);
    EXPECT_FLOAT_EQ(m.GetFloat("_Opacity"), 1.0f);
}

TEST(Material, SharedMaterialsChangeTogetherAndRendererCopiesStandAlone) {
    engine::Scene scene;
    auto shared = Material::Create(nullptr, "Mountains");
    auto& a = scene.CreateObject("A").AddComponent<engine::MeshRenderer>();
    auto& b = scene.CreateObject("B").AddComponent<engine::MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    shared->SetColor("_Color", Color(1, 0, 0, 1));
    EXPECT_EQ(a.SharedMaterial()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b.SharedMaterial(), a.SharedMaterial());

    // The first GetMaterial call makes the copy and later calls return the same pointer. From here
    // on a and b no longer share a material.
    Material* own = a.GetMaterial();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a.GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(own->color(), Color(1, 0, 0, 1)) << "the copy starts from the shared values";
    // Changes one side each way: the copy's opacity must not reach the shared material, and the
    // shared colour must not reach the copy, though b still sees it.
    own->SetFloat("_Opacity", 0.5f);
    shared->SetColor("_Color", Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(shared->GetFloat("_Opacity"), 1.0f);
    EXPECT_EQ(own->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b.SharedMaterial()->color(), Color(0, 1, 0, 1));

    // Giving the renderer a shared material again drops its copy.
    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.SharedMaterial(), shared.get());
    EXPECT_NE(a.GetMaterial(), shared.get());
}

TEST(Material, CopyPropertiesTakesOnlyNamesBothHave) {
    Material from(&engine::Shader::Lit());
    from.SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
    // Exists only in the source material, so copying must skip it and not add it to the target.
    from.SetFloat("_Only", 3.0f);
    Material to(&engine::Shader::Unlit());
    to.CopyPropertiesFrom(from);
    EXPECT_EQ(to.color(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(to.HasFloat("_Only"));
}

}  // namespace
