#pragma once
// Text in pixel fonts for the one-bit drawings: the built-in fonts (their
// glyphs kept here as data, drawn on whole pixels, never smoothed) and the
// laying out and drawing of a text in one of them, as plain functions beside
// the drawing operations, so that the drawing editor and the tool share them.
//
// A text is a sequence of Unicode code points; '\n' starts a new line. Every
// font has a glyph for each character of Windows-1252 (the handheld's text);
// a character it has none for is drawn as its replacement glyph (a box).

#include "PictureOps.h"

#include <string>
#include <string_view>
#include <vector>

namespace PixelText {

struct TGlyph {
    int Advance = 0; // pixels from this glyph's origin to the next one's
    int Left = 0;    // the bitmap's left column, from the origin
    int Top = 0;     // the bitmap's top row, from the line's top
    int Width = 0;
    int Height = 0;
    // Width x Height pixels, row by row, true where the glyph is inked.
    std::vector<bool> Pixels;
};

class TPixelFont {
public:
    virtual ~TPixelFont() = default;
    // A stable name for the settings file and the command line ("tiny", "fixed", "body", "title").
    virtual std::string_view Id() const = 0;
    // The name the user reads (in English; the window translates it).
    virtual std::string_view Name() const = 0;
    // Pixels from one line's top to the next line's top.
    virtual int LineHeight() const = 0;
    // The height of a capital letter, in pixels.
    virtual int CapitalHeight() const = 0;
    virtual bool HasBold() const = 0;
    // The glyph of a character (the replacement glyph where the font has none).
    virtual const TGlyph &Glyph(char32_t character, bool bold) const = 0;
    // Whether the font has a glyph of its own for the character.
    virtual bool Covers(char32_t character) const = 0;
};

// The built-in fonts, smallest first. Never empty.
const std::vector<const TPixelFont *> &Fonts();
// The font of that id, or nullptr when there is none.
const TPixelFont *FindFont(std::string_view id);

enum class TAlign { Left, Centre, Right };

struct TTextStyle {
    const TPixelFont *Font = nullptr; // nullptr: the first of Fonts()
    bool Bold = false;                // ignored where the font has no bold
    TAlign Align = TAlign::Left;
};

// Where a text's lines and characters lie within its block.
struct TTextLine {
    int Left = 0; // the line's first pixel column within the block (after alignment)
    int Top = 0;  // the line's top row within the block
    // The caret's column before each character of the line and after the
    // last one: one more entry than the line has characters, from Left.
    std::vector<int> Carets;
};

struct TTextLayout {
    int Width = 0;  // the block's width: the widest line, or the box's width when given
    int Height = 0; // the lines' count times the line height
    int LineHeight = 0;
    std::vector<TTextLine> Lines; // at least one, also for an empty text
};

// Lays out the text. With boxWidth > 0 the lines are aligned within that
// width (a selection's); otherwise within the widest line.
TTextLayout LayOutText(std::u32string_view text, const TTextStyle &style, int boxWidth = 0);

// The text drawn: Layout.Width x Layout.Height pixels, true where a glyph is
// inked (the text's colour), false where the picture beneath shows through.
struct TRenderedText {
    TTextLayout Layout;
    PictureOps::TPixelBlock Ink;
};
TRenderedText RenderText(std::u32string_view text, const TTextStyle &style, int boxWidth = 0);

} // namespace PixelText
