// The interface's fonts: found through fontconfig, opened with SDL_ttf, glyphs rasterised once and
// cached.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/UIBitmap.h"

struct _TTF_Font;

namespace engine {

// Latin covers Latin and Cyrillic; the CJK faces share one font collection with regional glyph
// forms.
enum class FontFace { Latin = 0, SimplifiedChinese, TraditionalChinese, Japanese, Korean, Count };

// Which regional forms Han characters take when a text does not say by itself (kana or hangul).
enum class HanRegion { Auto = 0, SimplifiedChinese, TraditionalChinese, Japanese, Korean };

// One glyph's coverage at one pixel size: white text, alpha only. Rows run top to bottom and span
// the font's whole line height, so glyphs of one line share a top edge.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int advance = 0;
    int offsetX = 0;  // where the bitmap's left edge sits relative to the pen
    // The coverage, kept only while the glyph is not in the atlas (the atlas holds it otherwise).
    std::vector<std::uint8_t> alpha;
    // Where the glyph sits in the library's atlas (-1: not there, e.g. blank or the atlas full).
    int atlasX = -1;
    int atlasY = -1;
};

class FontLibrary {
public:
    // The glyph atlas: every glyph drawn so far, white with its coverage as alpha.
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 1024;
    // A full atlas doubles its height up to this, keeping the glyphs it holds where they are.
    static constexpr int kAtlasMaxHeight = 4096;

    struct Config {
        std::string latinFamily = "DejaVu Sans";
        std::array<std::string, 4> cjkFamilies = {"Noto Sans CJK SC", "Noto Sans CJK TC",
                                                  "Noto Sans CJK JP", "Noto Sans CJK KR"};
    };

    // The library the interface components use.
    static FontLibrary& Shared();

    FontLibrary();
    explicit FontLibrary(Config config);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // Finds the faces and opens the Latin one ahead of the first text, since starting fontconfig
    // is slow. Call it before any other use; it may run on another thread while nothing else
    // touches the library (the game runs it while its window opens).
    void Preload();

    bool HasFace(FontFace face) const;
    // Font file and family fontconfig found for a face; empty when it has none.
    const std::string& FacePath(FontFace face) const;
    const std::string& FaceFamily(FontFace face) const;

    // Han regional forms used when a text gives no hint of its own (the game sets it with the
    // language).
    void SetHanPreference(HanRegion region) { _hanPreference = region; }
    HanRegion HanPreference() const { return _hanPreference; }

    // The face that can show every character of the text. A text needing a face that is not
    // installed gets one warning line naming the package to install, and the Latin face.
    FontFace ChooseFace(std::string_view utf8, HanRegion hint = HanRegion::Auto);

    // Metrics in pixels at a pixel size; 0 when the face cannot be opened.
    int LineHeight(FontFace face, int pixelSize);
    int Ascent(FontFace face, int pixelSize);
    // The glyph, rasterised on first use and kept; nullptr when the face cannot be opened.
    const GlyphBitmap* Glyph(FontFace face, int pixelSize, char32_t codepoint);
    int Kerning(FontFace face, int pixelSize, char32_t left, char32_t right);
    bool Provides(FontFace face, char32_t codepoint);

    // Every glyph rasterised so far, each placed once; interface text draws its glyphs from here.
    const UIBitmap& Atlas() const { return _atlas; }
    // Row y of a glyph's coverage, one byte every `step` bytes: from the atlas, or from the glyph's
    // own pixels when it is not there.
    const std::uint8_t* CoverageRow(const GlyphBitmap& glyph, int y, int& step) const;
    // Glyphs rasterised so far (each once per face and pixel size).
    int GlyphRasterisations() const { return _glyphRasterisations; }

    // Warnings given so far about missing fonts (tests).
    int MissingFontWarnings() const { return _missingWarnings; }

private:
    struct FaceInfo {
        std::string path;
        std::string family;
        int index = 0;
    };
    // Per face and pixel size: the ASCII glyphs and kerning pairs looked up so far, so the layout
    // of a changing label (digits, a unit) skips the hash lookups and the font's kerning search.
    struct SizeCache {
        std::array<const GlyphBitmap*, 128> glyphs{};
        // 128 x 128, kNoKerning until looked up; a pair kerned by more than a byte holds is
        // looked up every time.
        std::vector<std::int8_t> kerning;
        int lineHeight = -1;  // -1 until looked up
        int ascent = -1;
    };
    static constexpr std::int8_t kNoKerning = INT8_MIN;
    SizeCache& CacheFor(FontFace face, int pixelSize);
    const GlyphBitmap* MakeGlyph(FontFace face, int pixelSize, char32_t codepoint);
    // The face's one open font, at whatever size it was last set to; nullptr when it cannot be
    // opened.
    _TTF_Font* Open(FontFace face);
    // The face's font set to a pixel size (it is switched only when the size differs).
    _TTF_Font* Open(FontFace face, int pixelSize);
    void Locate();
    void PlaceInAtlas(GlyphBitmap& glyph);
    // Doubles the atlas's height, keeping its pixels; false once it is at its largest.
    bool GrowAtlas();

    Config _config;
    bool _located = false;
    std::array<FaceInfo, static_cast<int>(FontFace::Count)> _faces;
    // One font a face, resized as texts ask: a font opened for every pixel size would hold its
    // own copy of the face's tables, hinting state and glyph cache.
    static constexpr std::size_t kFaceCount = static_cast<std::size_t>(FontFace::Count);
    std::array<_TTF_Font*, kFaceCount> _open{};
    std::array<bool, kFaceCount> _openTried{};
    std::array<int, kFaceCount> _openSize{};
    std::unordered_map<std::uint64_t, GlyphBitmap> _glyphs;
    HanRegion _hanPreference = HanRegion::SimplifiedChinese;
    bool _warnedCJK = false;
    bool _warnedOther = false;
    int _missingWarnings = 0;
    std::unordered_map<std::uint32_t, SizeCache> _sizeCaches;
    std::uint32_t _lastCacheKey = 0;
    SizeCache* _lastCache = nullptr;
    // One byte of coverage a pixel, drawn white.
    UIBitmap _atlas{UIBitmap::Channels::Alpha};
    int _atlasX = 0, _atlasY = 0, _atlasRowHeight = 0;
    bool _atlasFullLogged = false;
    int _glyphRasterisations = 0;
};

}  // namespace engine
