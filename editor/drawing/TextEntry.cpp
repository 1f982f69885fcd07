/*
 * Edits a text at its caret and lays it out again after each change of its characters or style, so
 * that the rectangles and caret moves can read positions from the latest layout. Caret moves turn
 * the text index into a line and column and back, and leave the layout alone. Lines are counted by
 * their line feeds and that count indexes the layout's lines, so the layout must hold a line for
 * each of them, even for an empty text.
 */
#include "TextEntry.h"

#include <algorithm>
#include <cstdlib>

using namespace PixelText;

TTextEntry::TTextEntry(TPixelPoint at, int boxWidth, bool black, const TTextStyle &style)
    : m_at(at), m_boxWidth(boxWidth), m_black(black), m_style(style) {
    Render();
}

void TTextEntry::SetStyle(const TTextStyle &style) {
    m_style = style;
    Render();
}

void TTextEntry::Render() {
    m_rendered = RenderText(m_text, m_style, m_boxWidth);
}

TPixelRect TTextEntry::Rect() const {
    const TTextLayout &layout = m_rendered.Layout;
    // A text without ink still covers one column, one line high, which leaves room for the caret.
    return {m_at.X, m_at.Y, std::max(layout.Width, 1), std::max(layout.Height, layout.LineHeight)};
}

TPixelRect TTextEntry::CaretRect() const {
    const auto [line, column] = LineOf(m_caret);
    const TTextLayout &layout = m_rendered.Layout;
    const TTextLine &l = layout.Lines[line];
    // The caret stands in the column before the character; at the block's right edge, on its last column.
    const int x = std::min(l.Carets[column], std::max(layout.Width - 1, 0));
    return {m_at.X + x, m_at.Y + l.Top, 1, layout.LineHeight};
}

std::pair<std::size_t, std::size_t> TTextEntry::LineOf(std::size_t index) const {
    std::size_t line = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i)
        if (m_text[i] == U'\n') {
            ++line;
            start = i + 1;
        }
    return {line, index - start};
}

// The line must exist: past the last one, the failed search plus 1 wraps round to index 0. A
// column beyond the line's end is cut to that end.
std::size_t TTextEntry::IndexOf(std::size_t line, std::size_t column) const {
    std::size_t index = 0;
    for (std::size_t l = 0; l < line; ++l)
        index = m_text.find(U'\n', index) + 1;
    // On the last line the search gives npos, the largest value, so the minimum is the text's
    // size.
    const std::size_t end = std::min(m_text.find(U'\n', index), m_text.size());
    return std::min(index + column, end);
}

bool TTextEntry::Insert(char32_t character) {
    if (m_text.size() >= MaxLength)
        return false;
    m_text.insert(m_caret, 1, character);
    ++m_caret;
    Render();
    return true;
}

bool TTextEntry::Backspace() {
    if (m_caret == 0)
        return false;
    m_text.erase(--m_caret, 1);
    Render();
    return true;
}

bool TTextEntry::Delete() {
    if (m_caret >= m_text.size())
        return false;
    m_text.erase(m_caret, 1);
    Render();
    return true;
}

bool TTextEntry::MoveCaret(TMove move) {
    const std::size_t before = m_caret;
    const auto [line, column] = LineOf(m_caret);
    const std::size_t lines = m_rendered.Layout.Lines.size();
    const auto toLine = [this, line = line, column = column](std::size_t target) {
        // The caret keeps its place across the lines: the nearest caret on the other line.
        const int x = m_rendered.Layout.Lines[line].Carets[column];
        const std::vector<int> &carets = m_rendered.Layout.Lines[target].Carets;
        std::size_t best = 0;
        // The strict comparison keeps the left caret on a tie: with carets at 0, 6 and 12 and x =
        // 9, the one at 6 wins.
        for (std::size_t c = 1; c < carets.size(); ++c)
            if (std::abs(carets[c] - x) < std::abs(carets[best] - x))
                best = c;
        return IndexOf(target, best);
    };
    switch (move) {
    case TMove::Left:
        m_caret = m_caret > 0 ? m_caret - 1 : 0;
        break;
    case TMove::Right:
        m_caret = std::min(m_caret + 1, m_text.size());
        break;
    case TMove::Up:
        m_caret = line > 0 ? toLine(line - 1) : IndexOf(line, 0);
        break;
    case TMove::Down:
        // On the last line, Down goes to its end; the text's size serves as a column no line
        // exceeds, which IndexOf cuts back.
        m_caret = line + 1 < lines ? toLine(line + 1) : IndexOf(line, m_text.size());
        break;
    case TMove::LineStart:
        m_caret = IndexOf(line, 0);
        break;
    case TMove::LineEnd:
        m_caret = IndexOf(line, m_text.size());
        break;
    case TMove::Start:
        m_caret = 0;
        break;
    case TMove::End:
        m_caret = m_text.size();
        break;
    }
    return m_caret != before;
}
