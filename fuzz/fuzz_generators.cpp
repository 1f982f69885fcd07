// Coverage-guided fuzzing of the template generators (libFuzzer): any
// parameters (they come from the settings file, and will come from the command
// line), any texts and any area. The ink must have the area's size within the
// drawing, and a generator drawn into a picture must change nothing outside
// the area; the sanitizers catch a read or write out of bounds.

#include "Generators.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void wrong(const char *what) {
    std::fprintf(stderr, "generators: %s\n", what);
    std::abort();
}

// The input read as numbers and texts; past its end, zeros.
class TInput {
public:
    TInput(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t Byte() {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }
    int Int() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | Byte();
        return static_cast<int>(value);
    }
    // Up to 255 characters, any code point up to U+10FFFF.
    std::u32string Text() {
        std::u32string text(Byte(), U'\0');
        for (char32_t &c : text) {
            std::uint32_t value = 0;
            for (int i = 0; i < 3; ++i)
                value = (value << 8) | Byte();
            c = static_cast<char32_t>(value % 0x110000);
        }
        return text;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
};

Generators::TGenerator generator(TInput &in) {
    using namespace Generators;
    switch (in.Byte() % 6) {
    case 0:
        return TLines{in.Int(), in.Int(), in.Int(), in.Int(), static_cast<TRuleStyle>(in.Int())};
    case 1:
        return TGrid{static_cast<TGridMode>(in.Int()),
                     in.Int(),
                     in.Int(),
                     in.Int(),
                     in.Int(),
                     in.Byte() % 2 == 1,
                     in.Int(),
                     in.Byte() % 2 == 1,
                     in.Int(),
                     in.Byte() % 2 == 1};
    case 2:
        return TDots{in.Int(), in.Int(), in.Int()};
    case 3:
        return TChecklist{in.Int(), in.Int(), in.Byte() % 2 == 1};
    case 4: {
        TCalendar calendar;
        calendar.Year = in.Int();
        calendar.Month = in.Int();
        calendar.FirstWeekday = in.Int();
        for (std::u32string &name : calendar.WeekdayNames)
            name = in.Text();
        calendar.Title = in.Text();
        const auto &fonts = PixelText::Fonts();
        calendar.Font = fonts[in.Byte() % fonts.size()];
        return calendar;
    }
    default:
        return TFrames{in.Int(), in.Int(), in.Int(), in.Byte() % 2 == 1, in.Int()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    TInput in(data, size);
    const TPixelRect area{in.Int(), in.Int(), in.Int(), in.Int()};
    const Generators::TGenerator parameters = generator(in);

    const TPixelRect inside = PictureOps::Clipped(area);
    const PictureOps::TPixelBlock ink = Generators::Generate(parameters, inside.Width, inside.Height);
    if (ink.Width != inside.Width || ink.Height != inside.Height ||
        ink.Pixels.size() != static_cast<std::size_t>(ink.Width) * static_cast<std::size_t>(ink.Height))
        wrong("the ink is not the area's size");

    TPicture picture{};
    if (Generators::Draw(picture, area, parameters) != inside)
        wrong("drawn into another area");
    const TPixelRect changed = PictureOps::Difference(TPicture{}, picture);
    if (!changed.Empty() && PictureOps::United(changed, inside) != inside)
        wrong("ink outside the area");
    return 0;
}
