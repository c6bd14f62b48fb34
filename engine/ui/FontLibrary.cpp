/*
 * Finds a font file for each face through fontconfig, opens it with SDL_ttf and turns glyphs into
 * coverage bitmaps packed into one growing atlas. The faces are located on first use, and each is
 * opened at most once; that single handle is resized as requests come in, so code that depends on
 * the size must go through the Open that takes one. Metrics, kerning and glyphs are cached per
 * face and size. ChooseFace picks one face for a whole text, falling back to Latin with a warning
 * when no other face is installed. Lookups change these caches without a lock.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr int kProbeSize = 16;

bool InitTtf() {
    // The static initialiser runs once, so a failed start is logged once and not tried again.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error("ui: SDL_ttf failed to start: %s", TTF_GetError());
        return false;
    }();
    return ok;
}

// Asks fontconfig for a family; accepts the answer only when it is that family (fontconfig
// otherwise answers with its nearest font, which may be any sans face).
bool FindFamily(const std::string& family, bool acceptSubstitute, std::string& path,
                std::string& foundFamily, int& index) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return false;
    // FcFontMatch expects a pattern that has been through both substitutions, the configured rules
    // and then the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FcChar8* name = nullptr;
        bool same = false;
        std::string first;
        // A font can carry several family names, for instance in different languages, so each is
        // compared, ignoring case. The first is kept to name a substitute.
        for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            if (n == 0) first = reinterpret_cast<const char*>(name);
            if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) same = true;
        }
        if (same || acceptSubstitute) {
            int idx = 0;
            // A collection file holds several fonts, and the index tells which one to open.
            if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) != FcResultMatch) idx = 0;
            // The strings belong to the match, so they are copied before it is destroyed.
            path = reinterpret_cast<const char*>(file);
            foundFamily = same ? family : first;
            index = idx;
            ok = true;
        }
    }
    FcPatternDestroy(match);
    return ok;
}

// The number indexes the per-face arrays and is the face part of the cache keys.
int FaceSlot(FontFace f) {
    return static_cast<int>(f);
}

FontFace FaceFor(HanRegion r) {
    switch (r) {
        case HanRegion::TraditionalChinese:
            return FontFace::TraditionalChinese;
        case HanRegion::Japanese:
            return FontFace::Japanese;
        case HanRegion::Korean:
            return FontFace::Korean;
        default:
            return FontFace::SimplifiedChinese;
    }
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : FontLibrary(Config{}) {}
FontLibrary::FontLibrary(Config config) : _config(std::move(config)) {}

FontLibrary::~FontLibrary() {
    // If SDL_ttf has already been shut down, for instance at program exit, its fonts must no
    // longer be passed to it.
    if (TTF_WasInit())
        for (TTF_Font* font : _open)
            if (font) TTF_CloseFont(font);
}

void FontLibrary::Locate() {
    if (_located) return;
    // Set before the search, so that a failed one is not repeated, and logged again, by each
    // lookup.
    _located = true;
    if (!FcInit()) {
        Log::Error("ui: fontconfig failed to start; interface text will not show");
        return;
    }
    FaceInfo& latin = _faces[0];
    // Asks for the exact family first and takes a substitute only for this face, since Latin is
    // the last resort of ChooseFace.
    if (!FindFamily(_config.latinFamily, false, latin.path, latin.family, latin.index)) {
        if (FindFamily(_config.latinFamily, true, latin.path, latin.family, latin.index))
            Log::Warning(
                "ui: font '%s' not found, using '%s'; install the Debian package fonts-dejavu-core",
                _config.latinFamily.c_str(), latin.family.c_str());
        else
            Log::Error(
                "ui: no font found for interface text; install the Debian package "
                "fonts-dejavu-core");
    }
    for (int i = 0; i < 4; ++i) {
        // Slot 0 is Latin, so family i goes to slot i + 1. A family that is not found leaves its
        // path empty, which HasFace reports and ChooseFace steps around.
        FaceInfo& f = _faces[static_cast<std::size_t>(i + 1)];
        FindFamily(_config.cjkFamilies[static_cast<std::size_t>(i)], false, f.path, f.family,
                   f.index);
    }
}

void FontLibrary::Preload() {
    Locate();
    // Takes the cost of the font search and the first file open now instead of at the first text.
    Open(FontFace::Latin, kProbeSize);
}

bool FontLibrary::HasFace(FontFace face) const {
    const_cast<FontLibrary*>(this)->Locate();
    return !_faces[static_cast<std::size_t>(FaceSlot(face))].path.empty();
}

const std::string& FontLibrary::FacePath(FontFace face) const {
    const_cast<FontLibrary*>(this)->Locate();
    return _faces[static_cast<std::size_t>(FaceSlot(face))].path;
}

const std::string& FontLibrary::FaceFamily(FontFace face) const {
    const_cast<FontLibrary*>(this)->Locate();
    return _faces[static_cast<std::size_t>(FaceSlot(face))].family;
}

TTF_Font* FontLibrary::Open(FontFace face) {
    Locate();
    const auto slot = static_cast<std::size_t>(FaceSlot(face));
    // After a failed attempt this returns null again without another try, so the error is logged
    // once per face.
    if (_openTried[slot]) return _open[slot];
    _openTried[slot] = true;
    const FaceInfo& info = _faces[slot];
    if (info.path.empty() || !InitTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(info.path.c_str(), kProbeSize, info.index);
    if (!font) {
        Log::Error("ui: cannot open font %s: %s", info.path.c_str(), TTF_GetError());
        return nullptr;
    }
    // Glyphs are positioned one by one; hinting stays on, kerning is applied by the layout.
    TTF_SetFontKerning(font, 0);
    _open[slot] = font;
    _openSize[slot] = kProbeSize;
    return font;
}

TTF_Font* FontLibrary::Open(FontFace face, int pixelSize) {
    TTF_Font* font = Open(face);
    if (!font) return nullptr;
    // CacheFor and MakeGlyph clamp to the same range; keep the three in step, or a cache entry
    // would hold results of another size.
    pixelSize = std::clamp(pixelSize, 1, 4095);
    int& size = _openSize[static_cast<std::size_t>(FaceSlot(face))];
    // Changing the size makes SDL_ttf drop its own cached glyphs, so an unchanged size is left
    // alone.
    if (size != pixelSize) {
        if (TTF_SetFontSize(font, pixelSize) != 0) {
            Log::Error("ui: cannot set font size %d: %s", pixelSize, TTF_GetError());
            return nullptr;
        }
        size = pixelSize;
    }
    return font;
}

bool FontLibrary::Provides(FontFace face, char32_t codepoint) {
    // Whether a glyph is there does not depend on the size.
    TTF_Font* font = Open(face);
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

// One character missing from Latin moves the whole text to another face, so a line does not mix
// fonts. The scan also notes which scripts occur, as the choice among the Han faces depends on
// them.
FontFace FontLibrary::ChooseFace(std::string_view text, HanRegion hint) {
    bool latinMissing = false, hangul = false, kana = false, cjk = false;
    char32_t firstMissing = 0;
    // No increment here: utf8::Next moves i past the character it returns.
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = utf8::Next(text, i);
        // Control characters and spaces draw nothing, so a font without them is no reason to
        // switch.
        if (c < 0x20 || utf8::IsSpace(c)) continue;
        if (utf8::IsHangul(c)) hangul = true;
        if (utf8::IsKana(c)) kana = true;
        if (utf8::IsCJK(c)) cjk = true;
        // Looks glyphs up only until the first one is missing; after that the loop goes on just
        // for the script flags.
        if (!latinMissing && !Provides(FontFace::Latin, c)) {
            latinMissing = true;
            firstMissing = c;
        }
    }
    if (!latinMissing) return FontFace::Latin;

    HanRegion region = hint;
    // An explicit hint wins. Otherwise Hangul decides before kana, so a text with both gets
    // Korean; Han characters alone do not tell the language and follow the stored preference.
    if (region == HanRegion::Auto)
        region = hangul ? HanRegion::Korean : (kana ? HanRegion::Japanese : _hanPreference);
    // The preference can be Auto too, and then Simplified Chinese is used.
    if (region == HanRegion::Auto) region = HanRegion::SimplifiedChinese;
    FontFace wanted = FaceFor(region);
    if (HasFace(wanted)) return wanted;
    for (FontFace f : {FontFace::SimplifiedChinese, FontFace::TraditionalChinese,
                       FontFace::Japanese, FontFace::Korean})
        if (HasFace(f)) return f;

    if (cjk) {
        // One warning for this kind of text and one for other characters, so text laid out again
        // and again does not fill the log.
        if (!_warnedCJK) {
            _warnedCJK = true;
            ++_missingWarnings;
            Log::Warning(
                "ui: no font for Chinese, Japanese or Korean text (U+%04X); install the Debian "
                "package "
                "fonts-noto-cjk. Showing it with %s.",
                static_cast<unsigned>(firstMissing), FaceFamily(FontFace::Latin).c_str());
        }
    } else if (!_warnedOther) {
        _warnedOther = true;
        ++_missingWarnings;
        Log::Warning("ui: no interface font shows U+%04X; showing it with %s",
                     static_cast<unsigned>(firstMissing), FaceFamily(FontFace::Latin).c_str());
    }
    return FontFace::Latin;
}

int FontLibrary::LineHeight(FontFace face, int pixelSize) {
    SizeCache& cache = CacheFor(face, pixelSize);
    // A negative value means not measured yet. A font that cannot be opened stores 0, which is
    // then returned without another try.
    if (cache.lineHeight < 0) {
        TTF_Font* font = Open(face, pixelSize);
        cache.lineHeight = font ? TTF_FontHeight(font) : 0;
    }
    return cache.lineHeight;
}

int FontLibrary::Ascent(FontFace face, int pixelSize) {
    SizeCache& cache = CacheFor(face, pixelSize);
    if (cache.ascent < 0) {
        TTF_Font* font = Open(face, pixelSize);
        cache.ascent = font ? TTF_FontAscent(font) : 0;
    }
    return cache.ascent;
}

FontLibrary::SizeCache& FontLibrary::CacheFor(FontFace face, int pixelSize) {
    // The size takes the low 16 bits and the face the bits above: slot 2 at 24 pixels gives 2 *
    // 65536 + 24 = 131096.
    const std::uint32_t key = (static_cast<std::uint32_t>(FaceSlot(face)) << 16) |
                              static_cast<std::uint32_t>(std::clamp(pixelSize, 1, 4095));
    // Consecutive calls mostly ask for the same face and size, and this spares them the map
    // lookup. The kept pointer relies on entries of _sizeCaches staying in place when others are
    // added.
    if (_lastCache && _lastCacheKey == key) return *_lastCache;
    _lastCacheKey = key;
    _lastCache = &_sizeCaches[key];
    return *_lastCache;
}

int FontLibrary::Kerning(FontFace face, int pixelSize, char32_t left, char32_t right) {
    // A left character of 0 stands for no neighbour, so there is nothing to kern.
    if (left == 0) return 0;
    std::int8_t* slot = nullptr;
    if (left < 128 && right < 128) {
        SizeCache& cache = CacheFor(face, pixelSize);
        // The table takes 16384 entries, so it is made only when a size is first asked for an
        // ASCII pair.
        if (cache.kerning.empty()) cache.kerning.assign(128 * 128, kNoKerning);
        // One row of 128 per left character: 'A' (65) before 'V' (86) is entry 65 * 128 + 86 =
        // 8406.
        slot = &cache.kerning[left * 128 + right];
        if (*slot != kNoKerning) return *slot;
    }
    TTF_Font* font = Open(face, pixelSize);
    int k = font ? TTF_GetFontKerningSizeGlyphs32(font, left, right) : 0;
    k = k > -1000 && k < 1000 ? k : 0;
    // Only values from -127 to 127 are stored. A kerning of -200 is returned as it is but asked of
    // the font each time.
    if (slot && k > INT8_MIN && k <= INT8_MAX) *slot = static_cast<std::int8_t>(k);
    return k;
}

const GlyphBitmap* FontLibrary::Glyph(FontFace face, int pixelSize, char32_t codepoint) {
    // ASCII glyphs have a direct slot per size; others go through the map in MakeGlyph.
    if (codepoint >= 128) return MakeGlyph(face, pixelSize, codepoint);
    SizeCache& cache = CacheFor(face, pixelSize);
    const GlyphBitmap*& slot = cache.glyphs[codepoint];
    // The reference stays good during the call because MakeGlyph does not go through CacheFor. A
    // null result leaves the slot empty, so the next request tries again.
    if (!slot) slot = MakeGlyph(face, pixelSize, codepoint);
    return slot;
}

const GlyphBitmap* FontLibrary::MakeGlyph(FontFace face, int pixelSize, char32_t codepoint) {
    pixelSize = std::clamp(pixelSize, 1, 4095);
    // The face sits from bit 56 up, the size from bit 32 and the code point in the low 32 bits, so
    // the three cannot overlap.
    std::uint64_t key = (static_cast<std::uint64_t>(FaceSlot(face)) << 56) |
                        (static_cast<std::uint64_t>(pixelSize) << 32) |
                        static_cast<std::uint64_t>(codepoint);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return &it->second;
    TTF_Font* font = Open(face, pixelSize);
    if (!font) return nullptr;

    GlyphBitmap g;
    int height = TTF_FontHeight(font);
    int ascent = TTF_FontAscent(font);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = advance;
    g.height = height;
    // Spaces and control characters keep their advance but get no bitmap and no room in the atlas.
    if (codepoint >= 0x20 && !utf8::IsSpace(codepoint)) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
        if (s) {
            // The surface's first row sits above the line's top when the glyph rises over the
            // ascent.
            int top = maxy > ascent ? maxy - ascent : 0;
            g.offsetX = minx < 0 ? minx : 0;
            g.width = s->w;
            g.alpha.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(height), 0);
            SDL_LockSurface(s);
            for (int y = 0; y < height; ++y) {
                // With an ascent of 12 and a glyph rising to 14, top is 2: row 0 of the bitmap
                // reads surface row 2, and the two rows above the line are cut off.
                int sy = y + top;
                // Rows the surface does not cover stay at zero coverage.
                if (sy < 0 || sy >= s->h) continue;
                // Rows are pitch bytes apart, which can be more than four times the width.
                const auto* row = static_cast<const std::uint8_t*>(s->pixels) + sy * s->pitch;
                for (int x = 0; x < g.width; ++x) {
                    Uint32 px = 0;
                    std::memcpy(&px, row + x * 4, 4);
                    Uint8 r, gg, b, a;
                    SDL_GetRGBA(px, s->format, &r, &gg, &b, &a);
                    // The glyph was rendered in white, so the alpha channel alone carries its
                    // shape.
                    g.alpha[static_cast<std::size_t>(y * g.width + x)] = a;
                }
            }
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
            ++_glyphRasterisations;
            // Has to run before the glyph goes into the map, since it sets the atlas position on
            // this local copy.
            PlaceInAtlas(g);
        }
    }
    // Callers and the ASCII slots keep this address, so _glyphs must not move or drop its entries.
    return &_glyphs.emplace(key, std::move(g)).first->second;
}

bool FontLibrary::GrowAtlas() {
    const int height = _atlas.CapacityHeight();
    // The height doubles each time; once the next doubling would pass the limit, the atlas stays
    // as it is.
    if (height * 2 > kAtlasMaxHeight) return false;
    // Reserving and clearing wipe the pixels, so the old ones are saved first. As the width does
    // not change, they go back to the same offsets and placed glyphs keep their coordinates.
    const std::vector<std::uint8_t> kept(
        _atlas.Pixels(), _atlas.Pixels() + static_cast<std::size_t>(height) *
                                               static_cast<std::size_t>(_atlas.Stride()));
    _atlas.Reserve(kAtlasWidth, height * 2);
    _atlas.Clear(kAtlasWidth, height * 2, 255, 255, 255, 0);
    std::copy(kept.begin(), kept.end(), _atlas.Pixels());
    _atlas.SetContentSize(kAtlasWidth, height * 2);
    _atlas.MarkChanged();
    return true;
}

void FontLibrary::PlaceInAtlas(GlyphBitmap& g) {
    if (g.width <= 0 || g.height <= 0) return;
    if (_atlas.CapacityWidth() == 0) {
        _atlas.Reserve(kAtlasWidth, kAtlasHeight);
        // No coverage yet; the atlas draws white, so filtering at glyph edges does not darken them.
        _atlas.Clear(kAtlasWidth, kAtlasHeight, 255, 255, 255, 0);
        _atlas.SetContentSize(kAtlasWidth, kAtlasHeight);
    }
    // Shelves from the top; a pixel of space around each glyph keeps neighbours from bleeding.
    if (_atlasX + g.width + 1 > kAtlasWidth) {
        _atlasX = 0;
        // The row height already includes one pixel of space. After a glyph 20 high it is 21, and
        // the next shelf starts 22 lower.
        _atlasY += _atlasRowHeight + 1;
        _atlasRowHeight = 0;
    }
    // May double more than once for a tall glyph. A glyph wider than the atlas is excluded, since
    // more height would not help it.
    while (g.width + 1 <= kAtlasWidth && _atlasY + g.height + 1 > _atlas.CapacityHeight() &&
           GrowAtlas()) {
    }
    if (g.width + 1 > kAtlasWidth || _atlasY + g.height + 1 > _atlas.CapacityHeight()) {
        if (!_atlasFullLogged)
            Log::Warning("ui: the glyph atlas (%dx%d) is full; new glyphs are not drawn",
                         kAtlasWidth, _atlas.CapacityHeight());
        _atlasFullLogged = true;
        // The glyph keeps its own bitmap and gets no atlas position, and the warning is logged
        // only once.
        return;
    }
    // A first glyph 10 wide fills columns 1 to 10 and moves _atlasX to 11; the next starts at
    // column 12, leaving 11 empty.
    g.atlasX = _atlasX + 1;
    g.atlasY = _atlasY + 1;
    for (int y = 0; y < g.height; ++y)
        std::copy_n(
            g.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width),
            g.width, _atlas.AlphaAt(g.atlasX, g.atlasY + y));
    _atlasX += g.width + 1;
    _atlasRowHeight = std::max(_atlasRowHeight, g.height + 1);
    _atlas.MarkChanged();
    // Swapping with an empty vector gives the memory back, which clear() need not do. From here on
    // the atlas holds the only copy of the coverage.
    std::vector<std::uint8_t>().swap(g.alpha);
}

// A negative atlasX marks a glyph that still has its own bitmap. step is the distance in bytes
// between neighbouring values, so callers must advance by it. y has to lie within the glyph's
// height, and the pointer should be used before another glyph is requested, since growing the
// atlas can move its pixels.
const std::uint8_t* FontLibrary::CoverageRow(const GlyphBitmap& g, int y, int& step) const {
    if (g.atlasX < 0) {
        step = 1;
        return g.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width);
    }
    step = _atlas.BytesPerPixel();
    return _atlas.AlphaAt(g.atlasX, g.atlasY + y);
}

}  // namespace engine
