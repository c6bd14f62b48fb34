/*
 * Chooses a language from a locale name and the Han glyph forms from a language. The locale is cut
 * at its codeset or modifier, lowercased and split into a language code and a rest; the rest
 * matters only for Chinese, where script and region decide between two records.
 */
#include "game/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/platform/SystemLocale.h"

namespace game {

namespace {

using Enums::Languages;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Traditional characters are written in Taiwan, Hong Kong and Macau, Simplified elsewhere; a
// script named in the locale ("zh-Hans-HK") decides over the region, and plain "zh" is read as
// Traditional.
Languages ChineseFor(std::string_view rest) {
    if (rest.empty()) return Languages::TraditionalChinese;
    bool traditionalRegion = false;
    // Walks the parts one by one. For "hans-hk" the first part returns Simplified before "hk" is
    // seen; for "hk" alone the loop ends with traditionalRegion set; "cn" sets nothing and gives
    // Simplified.
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find_first_of("_-"), rest.size());
        const std::string_view part = rest.substr(0, end);
        if (part == "hant") return Languages::TraditionalChinese;
        if (part == "hans") return Languages::SimplifiedChinese;
        if (part == "tw" || part == "hk" || part == "mo") traditionalRegion = true;
        // The last part has no separator after it, so the step is clamped: removing more than the
        // view holds is undefined.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return traditionalRegion ? Languages::TraditionalChinese : Languages::SimplifiedChinese;
}

}  // namespace

const std::array<Languages, 11>& Localization::AllLanguages() {
#define SWELLBOUND_LANGUAGE_ENTRY(name, value) Languages::name,
    // The size must match the macro's list: more entries fail to compile, fewer leave
    // value-initialized languages at the end.
    static const std::array<Languages, 11> all = {SWELLBOUND_LANGUAGES(SWELLBOUND_LANGUAGE_ENTRY)};
#undef SWELLBOUND_LANGUAGE_ENTRY
    return all;
}

Languages Localization::DefaultLanguage() {
    return LanguageForLocale(engine::SystemLocale());
}

Languages Localization::LanguageForLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 tags ("zh-Hant-TW") are read the same.
    const std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    // "de_AT.UTF-8" has become "de_at" here, which splits into "de" and "at" and gives German.
    // Without a separator the whole name is the language.
    const std::size_t split = name.find_first_of("_-");
    const std::string language = name.substr(0, split);
    const std::string rest = split == std::string::npos ? std::string() : name.substr(split + 1);
    struct Entry {
        const char* Code;
        Languages Language;
    };
    static constexpr Entry kLanguages[] = {
        {"de", Languages::German},   {"es", Languages::Spanish},    {"fr", Languages::French},
        {"it", Languages::Italian},  {"pt", Languages::Portuguese}, {"ko", Languages::Korean},
        {"ja", Languages::Japanese}, {"ru", Languages::Russian},
    };
    if (language == "zh") return ChineseFor(rest);
    for (const Entry& e : kLanguages)
        if (language == e.Code) return e.Language;
    // "c", "posix" and an empty name match no code and end here.
    return Languages::English;
}

engine::HanRegion HanRegionFor(Languages language) {
    switch (language) {
        case Languages::TraditionalChinese:
            return engine::HanRegion::TraditionalChinese;
        case Languages::SimplifiedChinese:
            return engine::HanRegion::SimplifiedChinese;
        case Languages::Japanese:
            return engine::HanRegion::Japanese;
        case Languages::Korean:
            return engine::HanRegion::Korean;
        default:
            return engine::HanRegion::Auto;
    }
}

}  // namespace game
