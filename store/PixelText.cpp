/*
 * Draws text on the one-bit pictures in pixel fonts kept as packed bit rows. On first use fontSet
 * expands each entry of PackedFonts into a TBuiltInFont, whose TFace objects look glyphs up by
 * code point, and the set stays unchanged from then on. LayOutText walks the text to place lines
 * and caret columns from the glyphs' advances, then shifts them for the alignment. RenderText
 * calls it and draws each glyph at its caret, so both must choose the same font and weight and
 * count characters alike.
 */
#include "PixelText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace PixelText {

namespace {

// The glyphs as the generated data keeps them: bit rows, expanded into
// TGlyph once, when the fonts are first asked for.
struct TPackedGlyph {
    char32_t Character;
    std::int8_t Advance;
    std::int8_t Left;
    std::int8_t Top;
    std::int8_t Width;
    std::int8_t Height;
    // Index in the face's Rows of the glyph's top row; its other rows follow, Height in all.
    std::uint16_t FirstRow;
};

struct TPackedFace {
    const TPackedGlyph *Glyphs; // the 218 characters in the order of their bytes, then the replacement glyph
    const std::uint16_t *Rows;  // bit x of a row is the glyph's column x
};

struct TPackedFont {
    const char *Id;
    const char *Name;
    int LineHeight;
    int Ascent; // the baseline's row from the line's top
    int CapitalHeight;
    TPackedFace Regular;
    TPackedFace Bold; // Glyphs nullptr: the font has no bold
};

#include "fonts/PixelFonts.inc"

constexpr std::size_t CharacterCount = 218;

// Covers U+0000 to U+001F and U+007F to U+009F; the no-break space U+00A0 is an ordinary
// character.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

TGlyph expanded(const TPackedGlyph &packed, const std::uint16_t *rows) {
    TGlyph glyph;
    glyph.Advance = packed.Advance;
    glyph.Left = packed.Left;
    glyph.Top = packed.Top;
    glyph.Width = packed.Width;
    glyph.Height = packed.Height;
    glyph.Pixels.resize(static_cast<std::size_t>(glyph.Width * glyph.Height));
    for (int y = 0; y < glyph.Height; ++y) {
        // Bit 0 is the leftmost column: a row of 0b101 inks columns 0 and 2. Sixteen bits limit a
        // glyph to 16 columns.
        const std::uint16_t row = rows[packed.FirstRow + y];
        for (int x = 0; x < glyph.Width; ++x)
            glyph.Pixels[static_cast<std::size_t>(y * glyph.Width + x)] = ((row >> x) & 1u) != 0;
    }
    return glyph;
}

// One face (regular or bold): the glyphs of U+0000 to U+00FF by index, the
// 27 characters of Windows-1252 above U+00FF sorted for a binary search.
class TFace {
public:
    explicit TFace(const TPackedFace &packed) {
        for (std::size_t i = 0; i < CharacterCount; ++i) {
            const TPackedGlyph &p = packed.Glyphs[i];
            if (p.Character < Latin.size()) {
                Latin[p.Character] = expanded(p, packed.Rows);
                // Latin has an element for all 256 codes, so this flag tells a code the font has
                // from one left at the default.
                HasLatin[p.Character] = true;
            } else {
                Others.emplace_back(p.Character, expanded(p, packed.Rows));
            }
        }
        // Find's binary search needs this order. The packed glyphs come in byte order, which
        // differs above U+00FF: byte 0x80 is U+20AC, but 0x82 is U+201A.
        std::sort(Others.begin(), Others.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        Replacement = expanded(packed.Glyphs[CharacterCount], packed.Rows);
    }

    const TGlyph *Find(char32_t c) const {
        if (c < Latin.size())
            return HasLatin[c] ? &Latin[c] : nullptr;
        const auto it = std::lower_bound(Others.begin(), Others.end(), c,
                                         [](const auto &entry, char32_t key) { return entry.first < key; });
        return it != Others.end() && it->first == c ? &it->second : nullptr;
    }

    const TGlyph &Glyph(char32_t c) const {
        // Tested before the lookup, so that a control character takes no room instead of showing
        // the replacement box.
        if (isControl(c))
            return Control;
        const TGlyph *glyph = Find(c);
        return glyph ? *glyph : Replacement;
    }

private:
    std::array<TGlyph, 256> Latin;
    std::array<bool, 256> HasLatin{};
    std::vector<std::pair<char32_t, TGlyph>> Others; // in code point order
    TGlyph Replacement;
    TGlyph Control; // empty, no advance
};

class TBuiltInFont final : public TPixelFont {
public:
    explicit TBuiltInFont(const TPackedFont &packed)
        : Packed(packed), Regular(packed.Regular) {
        if (packed.Bold.Glyphs)
            Bold.emplace(packed.Bold);
    }

    std::string_view Id() const override { return Packed.Id; }
    std::string_view Name() const override { return Packed.Name; }
    int LineHeight() const override { return Packed.LineHeight; }
    int CapitalHeight() const override { return Packed.CapitalHeight; }
    bool HasBold() const override { return Packed.Bold.Glyphs != nullptr; }
    const TGlyph &Glyph(char32_t character, bool bold) const override {
        return (bold && Bold ? *Bold : Regular).Glyph(character);
    }
    bool Covers(char32_t character) const override {
        // Asks Find, not Glyph, as Glyph hides a miss behind the replacement. Only the regular
        // face is consulted.
        return !isControl(character) && Regular.Find(character) != nullptr;
    }

private:
    const TPackedFont &Packed;
    TFace Regular;
    std::optional<TFace> Bold; // none where the font has no bold
};

struct TFontSet {
    std::vector<TBuiltInFont> Storage;
    std::vector<const TPixelFont *> Pointers;

    TFontSet() {
        Storage.reserve(std::size(PackedFonts));
        for (const TPackedFont &packed : PackedFonts)
            Storage.emplace_back(packed);
        // Pointers holds addresses of elements of Storage, so they are taken only once the last
        // font is in place; growing the vector afterwards could leave them dangling.
        for (const TBuiltInFont &font : Storage)
            Pointers.push_back(&font);
    }
};

const TFontSet &fontSet() {
    static const TFontSet set; // built once, thread-safe
    return set;
}

} // namespace

const std::vector<const TPixelFont *> &Fonts() {
    return fontSet().Pointers;
}

const TPixelFont *FindFont(std::string_view id) {
    for (const TPixelFont *font : Fonts())
        if (font->Id() == id)
            return font;
    return nullptr;
}

const std::u32string &Windows1252Characters() {
    static const std::u32string characters = [] {
        std::u32string all;
        // The count ends the walk: the replacement glyph comes next in the array and is not one of
        // the characters.
        for (const TPackedGlyph *g = PackedFonts[0].Regular.Glyphs; all.size() < CharacterCount; ++g)
            all += g->Character;
        return all;
    }();
    return characters;
}

TTextLayout LayOutText(std::u32string_view text, const TTextStyle &style, int boxWidth) {
    const TPixelFont &font = style.Font ? *style.Font : *Fonts().front();
    const bool bold = style.Bold && font.HasBold();

    TTextLayout layout;
    layout.LineHeight = font.LineHeight();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        TTextLine line;
        line.Top = static_cast<int>(layout.Lines.size()) * layout.LineHeight;
        line.Carets.reserve(end - start + 1);
        int x = 0;
        line.Carets.push_back(0);
        for (std::size_t i = start; i < end; ++i) {
            x += font.Glyph(text[i], bold).Advance;
            line.Carets.push_back(x);
        }
        layout.Width = std::max(layout.Width, x);
        layout.Lines.push_back(std::move(line));
        // Tested after the line is stored, so an empty text gives one line with a single caret,
        // and a text ending in '\n' gives an empty last line.
        if (end == text.size())
            break;
        start = end + 1;
    }
    // The box can only widen the block: a longer line is neither wrapped nor cut, so 10 pixels of
    // text in a box of 6 stay 10 wide. No line is therefore wider than layout.Width below.
    layout.Width = std::max(layout.Width, boxWidth);
    layout.Height = static_cast<int>(layout.Lines.size()) * layout.LineHeight;

    // A second pass, because the widest line is known only now. Advances of 5 and 3 give carets 0,
    // 5, 8; aligned right in a width of 20, Left is 12 and the carets become 12, 17, 20.
    for (TTextLine &line : layout.Lines) {
        const int lineWidth = line.Carets.back();
        switch (style.Align) {
        case TAlign::Left:
            line.Left = 0;
            break;
        case TAlign::Centre:
            // An odd remainder puts the spare pixel on the right: 21 - 10 leaves 11, and Left is
            // 5.
            line.Left = (layout.Width - lineWidth) / 2;
            break;
        case TAlign::Right:
            line.Left = layout.Width - lineWidth;
            break;
        }
        for (int &caret : line.Carets)
            caret += line.Left;
    }
    return layout;
}

TRenderedText RenderText(std::u32string_view text, const TTextStyle &style, int boxWidth) {
    const TPixelFont &font = style.Font ? *style.Font : *Fonts().front();
    const bool bold = style.Bold && font.HasBold();

    TRenderedText rendered;
    rendered.Layout = LayOutText(text, style, boxWidth);
    PictureOps::TPixelBlock &ink = rendered.Ink;
    ink.Width = rendered.Layout.Width;
    ink.Height = rendered.Layout.Height;
    ink.Pixels.assign(static_cast<std::size_t>(ink.Width) * static_cast<std::size_t>(ink.Height), false);

    std::size_t start = 0;
    for (const TTextLine &line : rendered.Layout.Lines) {
        const std::size_t count = line.Carets.size() - 1;
        for (std::size_t i = 0; i < count; ++i) {
            const TGlyph &glyph = font.Glyph(text[start + i], bold);
            const int left = line.Carets[i] + glyph.Left;
            const int top = line.Top + glyph.Top;
            for (int y = 0; y < glyph.Height; ++y) {
                const int row = top + y;
                if (row < 0 || row >= ink.Height)
                    continue; // never: the glyphs lie within the line
                for (int x = 0; x < glyph.Width; ++x) {
                    const int column = left + x;
                    // A glyph's bitmap can start left of its origin or reach past its advance, so
                    // columns outside the block are dropped. Only inked pixels are written, so a
                    // glyph overlapping its neighbour does not erase it.
                    if (column >= 0 && column < ink.Width &&
                        glyph.Pixels[static_cast<std::size_t>(y * glyph.Width + x)])
                        ink.Pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(ink.Width) +
                                   static_cast<std::size_t>(column)] = true;
                }
            }
        }
        start += count + 1; // and the '\n'
    }
    return rendered;
}

} // namespace PixelText
