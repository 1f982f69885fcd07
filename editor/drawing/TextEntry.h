#pragma once
// A text being typed on the drawing: its characters, the caret, and where it
// lies on the picture. The canvas turns keys into these edits and draws the
// text's ink over the picture beneath until the text is put down.

#include "PixelText.h"

#include <string>

class TTextEntry {
public:
    TTextEntry(TPixelPoint at, int boxWidth, bool black, const PixelText::TTextStyle &style);

    const std::u32string &Text() const { return m_text; }
    // The caret: the index of the character it stands before.
    std::size_t Caret() const { return m_caret; }
    // The text's top-left pixel on the picture.
    TPixelPoint At() const { return m_at; }
    void MoveTo(TPixelPoint at) { m_at = at; }
    bool Black() const { return m_black; }
    const PixelText::TTextStyle &Style() const { return m_style; }
    void SetStyle(const PixelText::TTextStyle &style);

    // The text laid out and drawn in its style (kept until the next edit).
    const PixelText::TRenderedText &Rendered() const { return m_rendered; }
    // The pixels the text's block covers on the picture (at least the caret's).
    TPixelRect Rect() const;
    // The caret as a column of pixels on the picture: its top pixel and height.
    TPixelRect CaretRect() const;

    // More than the drawing can show in the smallest font; a key held down stops typing there.
    static constexpr std::size_t MaxLength = 2048;

    // Edits; each returns whether anything changed.
    bool Insert(char32_t character);
    bool NewLine() { return Insert(U'\n'); }
    bool Backspace();
    bool Delete();
    enum class TMove { Left, Right, Up, Down, LineStart, LineEnd, Start, End };
    bool MoveCaret(TMove move);

private:
    void Render();
    // The line and column of a text index.
    std::pair<std::size_t, std::size_t> LineOf(std::size_t index) const;
    std::size_t IndexOf(std::size_t line, std::size_t column) const;

    std::u32string m_text;
    std::size_t m_caret = 0;
    TPixelPoint m_at;
    int m_boxWidth = 0;
    bool m_black = true;
    PixelText::TTextStyle m_style;
    PixelText::TRenderedText m_rendered;
};
