#!/usr/bin/env python3
"""Writes store/fonts/PixelFonts.inc, the glyphs of the drawing editor's pixel
fonts, from the X11 bitmap fonts that Debian ships.

A developer's tool, run by hand when the fonts change; the build only reads
the file it writes (committed), so building needs no font package. Python's
standard library only, and pcf2bdf to read the PCF files:

    apt-get install xfonts-base xfonts-75dpi pcf2bdf
    scripts/make_pixel_fonts.py                 # writes store/fonts/PixelFonts.inc
    scripts/make_pixel_fonts.py --show body 'Größe 10 €'   # prints a text as rows

Each font keeps the 218 characters of Windows-1252 that are drawn (0x20-0x7E
and 0x80-0xFF, less the five undefined bytes and the controls), taken from the
ISO10646-1 fonts, which have all of them (the ISO8859-1 ones lack €, Œ, Š, ‘ ’
and the others of 0x80-0x9F). A glyph listed in DRAWN below replaces the
font's own. Every glyph is made to keep its ink within its advance (the few
whose ink reaches left of the origin or past the advance are widened), so that
a line's ink never leaves the sum of its advances.
"""

import argparse
import gzip
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, '..', 'store', 'fonts', 'PixelFonts.inc')
X11 = '/usr/share/fonts/X11'

# id, the name the user reads, the regular and the bold font (None: no bold),
# the Debian package and the licence, for the comments of the output.
FONTS = [
    dict(id='tiny', name='Tiny', regular='misc/4x6.pcf.gz', bold=None,
         source='Misc-Fixed 4x6 (xfonts-base)', licence='public domain'),
    dict(id='fixed', name='Fixed width', regular='misc/5x7.pcf.gz', bold=None,
         source='Misc-Fixed 5x7 (xfonts-base)', licence='public domain'),
    dict(id='body', name='Body text', regular='75dpi/helvR08.pcf.gz', bold='75dpi/helvB08.pcf.gz',
         source='Adobe Helvetica 8 px, medium and bold, 75 dpi (xfonts-75dpi)',
         licence='Adobe/DEC permissive licence (see resources/debian/copyright.in)'),
    dict(id='title', name='Title', regular='75dpi/helvR12.pcf.gz', bold='75dpi/helvB12.pcf.gz',
         source='Adobe Helvetica 12 px, medium and bold, 75 dpi (xfonts-75dpi)',
         licence='Adobe/DEC permissive licence (see resources/debian/copyright.in)'),
]

# The source fonts' notices, repeated in the output as their licences ask.
NOTICES = [
    'Misc-Fixed 4x6 and 5x7: "Public domain font.  Share and enjoy."',
    '',
    'Adobe Helvetica 8 and 12, 75 dpi:',
    'Copyright 1984-1989, 1994 Adobe Systems Incorporated.',
    'Copyright 1988, 1994 Digital Equipment Corporation.',
    '',
    'Adobe is a trademark of Adobe Systems Incorporated which may be',
    'registered in certain jurisdictions.',
    'Permission to use these trademarks is hereby granted only in',
    'association with the images described in this file.',
    '',
    'Permission to use, copy, modify, distribute and sell this software',
    'and its documentation for any purpose and without fee is hereby',
    'granted, provided that the above copyright notices appear in all',
    'copies and that both those copyright notices and this permission',
    'notice appear in supporting documentation, and that the names of',
    'Adobe Systems and Digital Equipment Corporation not be used in',
    'advertising or publicity pertaining to distribution of the software',
    'without specific, written prior permission.  Adobe Systems and',
    'Digital Equipment Corporation make no representations about the',
    'suitability of this software for any purpose.  It is provided "as',
    'is" without express or implied warranty.',
    '',
    'Helvetica is a trademark of Linotype-Hell AG and/or its subsidiaries.',
]

# Glyphs drawn here in place of a font's own, by font file and character:
# rows of '#' (ink) and '.', the baseline under the row marked with a trailing
# '_' (the rows after it descend); 'advance' the pixels to the next glyph.
# The grid's first column is the glyph's origin.
DRAWN = {
    # Helvetica 8's own are a C with two short bars inside it: here the bars
    # cross the C, as in the other fonts.
    ('helvR08.pcf.gz', 0x20AC): dict(advance=6, rows="""
        ...###
        ..#...
        .####.
        ..#...
        .####.
        ...###_
    """),
    # Helvetica 8's own single quotes are upright strokes like the apostrophe,
    # lower than its double quotes: here a turned comma and a comma, their
    # tops at the capitals' height as the straight quote's.
    ('helvR08.pcf.gz', 0x2018): dict(advance=3, rows="""
        ..#
        .#.
        .#.
        ...
        ...
        ..._
    """),
    ('helvR08.pcf.gz', 0x2019): dict(advance=3, rows="""
        ..#
        ..#
        .#.
        ...
        ...
        ..._
    """),
    # Helvetica 8's own Œ is two rows taller than the capitals and its œ a
    # row taller than the small letters: here O and E, o and e joined.
    ('helvR08.pcf.gz', 0x0152): dict(advance=8, rows="""
        ..######
        .#..#...
        .#..###.
        .#..#...
        .#..#...
        ..######_
    """),
    ('helvR08.pcf.gz', 0x0153): dict(advance=7, rows="""
        ..##.#.
        .#..#.#
        .#..###
        .#..#..
        ..##.##_
    """),
    ('helvB08.pcf.gz', 0x0152): dict(advance=9, rows="""
        .#######.
        ##.##....
        ##.####..
        ##.##....
        ##.##....
        .#######._
    """),
    ('helvB08.pcf.gz', 0x0153): dict(advance=8, rows="""
        .##.##..
        ##.##.#.
        ##.####.
        ##.##...
        .##.##.._
    """),
}


def windows1252():
    """The characters of Windows-1252 that are drawn, in byte order."""
    chars = []
    for byte in range(0x20, 0x100):
        try:
            ch = bytes([byte]).decode('cp1252')
        except UnicodeDecodeError:
            continue  # 0x81, 0x8D, 0x8F, 0x90, 0x9D
        if ch.isprintable() or ch == '\u00a0' or ch == '\u00ad':
            chars.append(ord(ch))
    return chars


def read_bdf(path):
    """The glyphs of a .pcf.gz font by code point, and its properties."""
    if not os.path.exists(path):
        sys.exit(f'{path} not found: apt-get install xfonts-base xfonts-75dpi')
    if not shutil.which('pcf2bdf'):
        sys.exit('pcf2bdf not found: apt-get install pcf2bdf')
    with tempfile.TemporaryDirectory() as tmp:
        pcf = os.path.join(tmp, 'font.pcf')
        bdf = os.path.join(tmp, 'font.bdf')
        with gzip.open(path, 'rb') as src, open(pcf, 'wb') as dst:
            dst.write(src.read())
        subprocess.run(['pcf2bdf', '-o', bdf, pcf], check=True)
        with open(bdf, encoding='latin-1') as f:
            lines = f.read().split('\n')
    glyphs, props = {}, {}
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith('STARTCHAR'):
            fields = {}
            i += 1
            while not lines[i].startswith('BITMAP'):
                key, *values = lines[i].split()
                fields[key] = values
                i += 1
            i += 1
            hexrows = []
            while not lines[i].startswith('ENDCHAR'):
                hexrows.append(lines[i].strip())
                i += 1
            w, h, xoff, yoff = map(int, fields['BBX'])
            ink = [[(int(r, 16) >> (len(r) * 4 - 1 - x)) & 1 for x in range(w)] for r in hexrows]
            glyphs[int(fields['ENCODING'][0])] = dict(
                advance=int(fields['DWIDTH'][0]), xoff=xoff, yoff=yoff, ink=ink)
        elif ' ' in line and not glyphs:
            key, value = line.split(' ', 1)
            props.setdefault(key, value.strip('"'))
        i += 1
    return glyphs, props


def drawn_glyph(drawing):
    rows = [r for r in drawing['rows'].split() if r]
    base = next(i for i, r in enumerate(rows) if r.endswith('_'))
    rows = [r.rstrip('_') for r in rows]
    ink = [[1 if ch == '#' else 0 for ch in r] for r in rows]
    return dict(advance=drawing['advance'], xoff=0, yoff=base + 1 - len(rows), ink=ink)


def normalised(glyph):
    """The glyph as (advance, left, ascent, ink rows): empty rows and columns
    trimmed, ascent the rows of ink above the baseline, ink within the advance."""
    ink = glyph['ink']
    rows = [y for y, r in enumerate(ink) if any(r)]
    if not rows:
        return dict(advance=glyph['advance'], left=0, ascent=0, rows=[], width=0, widened=0)
    cols = [x for x in range(len(ink[0])) if any(r[x] for r in ink)]
    trimmed = [r[cols[0]:cols[-1] + 1] for r in ink[rows[0]:rows[-1] + 1]]
    left = glyph['xoff'] + cols[0]
    height = len(ink)
    ascent = glyph['yoff'] + height - rows[0]  # rows above the baseline, from the top ink row
    advance = glyph['advance']
    widened = 0
    if left < 0:
        advance -= left
        widened -= left
        left = 0
    right = left + len(trimmed[0])
    if right > advance:
        widened += right - advance
        advance = right
    return dict(advance=advance, left=left, ascent=ascent, rows=trimmed,
                width=len(trimmed[0]), widened=widened)


def load_face(filename, chars):
    glyphs, props = read_bdf(os.path.join(X11, filename))
    face = {}
    for c in chars:
        key = (os.path.basename(filename), c)
        if key in DRAWN:
            g = drawn_glyph(DRAWN[key])
        elif c in glyphs:
            g = glyphs[c]
        else:
            sys.exit(f'{filename} has no glyph for U+{c:04X}; draw one in DRAWN')
        face[c] = normalised(g)
    return face, props


def replacement(face, ascent):
    """A box the size of the face's 'H': the glyph of a character the font lacks."""
    h = face[ord('H')]
    rows = []
    for y in range(h['ascent']):
        edge = y in (0, h['ascent'] - 1)
        rows.append([1 if edge or x in (0, h['width'] - 1) else 0 for x in range(h['width'])])
    return dict(advance=h['advance'], left=h['left'], ascent=h['ascent'], rows=rows,
                width=h['width'], widened=0)


def build(source, chars):
    faces = [load_face(source['regular'], chars)]
    if source['bold']:
        faces.append(load_face(source['bold'], chars))
    # The line: from the highest ink above the baseline to the lowest below,
    # and at least the font's own ascent and descent.
    ascent = max(max(int(props['FONT_ASCENT']) for _, props in faces),
                 max(g['ascent'] for face, _ in faces for g in face.values() if g['rows']))
    descent = max(max(int(props['FONT_DESCENT']) for _, props in faces),
                  max(len(g['rows']) - g['ascent'] for face, _ in faces for g in face.values() if g['rows']))
    result = dict(source, ascent=ascent, descent=descent, line_height=ascent + descent,
                  capital_height=faces[0][0][ord('H')]['ascent'], faces=[])
    for face, props in faces:
        widened = ''.join(chr(c) for c in chars if face[c]['widened'])
        result['faces'].append(dict(glyphs=face, replacement=replacement(face, ascent),
                                    font=props.get('FONT', ''), widened=widened))
    return result


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def write(fonts, chars, path):
    out = []
    out.append('// Generated by scripts/make_pixel_fonts.py from Debian\'s X11 bitmap fonts. Do not edit:')
    out.append('// change the script and run it again. Included by PixelText.cpp.')
    out.append('//')
    for font in fonts:
        out.append(f'// {font["name"]}: {font["source"]}; {font["licence"]}.')
    out.append('//')
    out.extend(('// ' + line).rstrip() for line in NOTICES)
    out.append('//')
    out.append('// A glyph: its character, advance, left column, top row (from the line\'s top),')
    out.append('// width, height, and its first row in the face\'s rows; a row\'s bit x is')
    out.append('// column x (the least significant bit the leftmost column).')
    for font in fonts:
        for index, face in enumerate(font['faces']):
            suffix = 'Bold' if index else 'Regular'
            name = font['id'].capitalize() + suffix
            rows = []
            entries = []
            for c in chars + [None]:
                g = face['glyphs'][c] if c is not None else face['replacement']
                top = font['ascent'] - g['ascent'] if g['rows'] else 0
                first = len(rows)
                for r in g['rows']:
                    value = sum(bit << x for x, bit in enumerate(r))
                    assert value < 1 << 16, (font['id'], c)
                    rows.append(value)
                assert 0 <= g['left'] and g['left'] + g['width'] <= g['advance']
                assert 0 <= top and top + len(g['rows']) <= font['line_height']
                if c is None:
                    label = 'replacement'
                elif c in (0x20, 0x5C, 0xA0, 0xAD):  # blank, or a backslash that would continue the comment
                    label = f'U+{c:04X}'
                else:
                    label = f'U+{c:04X} {chr(c)}'
                entries.append(f'    {{0x{c if c is not None else 0xFFFD:04X}, {g["advance"]}, {g["left"]}, {top}, '
                               f'{g["width"]}, {len(g["rows"])}, {first}}}, // {label}')
            out.append('')
            out.append(f'// {font["name"]}, {suffix.lower()}: {face["font"]}')
            if face['widened']:
                out.append(f'// widened to keep their ink within the advance: {face["widened"]}')
            out.append(f'constexpr std::uint16_t {name}Rows[] = {{')
            for i in range(0, len(rows), 12):
                out.append('    ' + ' '.join(f'0x{v:04X},' for v in rows[i:i + 12]))
            out.append('};')
            out.append(f'// The {len(chars)} characters in the order of their Windows-1252 bytes, then the replacement glyph.')
            out.append(f'constexpr TPackedGlyph {name}Glyphs[] = {{')
            out.extend(entries)
            out.append('};')
    out.append('')
    out.append('constexpr TPackedFont PackedFonts[] = {')
    for font in fonts:
        base = font['id'].capitalize()
        bold = f'{{{base}BoldGlyphs, {base}BoldRows}}' if font['bold'] else '{nullptr, nullptr}'
        out.append(f'    // {font["source"]}; {font["licence"]}.')
        out.append(f'    {{{c_string(font["id"])}, {c_string(font["name"])}, {font["line_height"]}, '
                   f'{font["ascent"]}, {font["capital_height"]},')
        out.append(f'     {{{base}RegularGlyphs, {base}RegularRows}}, {bold}}},')
    out.append('};')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


def show(font, text, bold):
    """Prints the text in the font as rows of '#' and '.', one line at a time."""
    face = font['faces'][1 if bold and len(font['faces']) > 1 else 0]
    for line in text.split('\n'):
        glyphs = [face['glyphs'].get(ord(ch), face['replacement']) for ch in line]
        width = sum(g['advance'] for g in glyphs)
        grid = [['.'] * width for _ in range(font['line_height'])]
        x = 0
        for g in glyphs:
            top = font['ascent'] - g['ascent']
            for y, row in enumerate(g['rows']):
                for cx, bit in enumerate(row):
                    if bit:
                        grid[top + y][x + g['left'] + cx] = '#'
            x += g['advance']
        for row in grid:
            print(''.join(row))


def write_png(path, grid, scale):
    """A one-bit picture as a PNG (black ink on white), each pixel scale x scale."""
    import struct
    import zlib
    height, width = len(grid), len(grid[0])
    raw = bytearray()
    for row in grid:
        line = bytearray([0])
        for bit in row:
            line += bytes([0 if bit else 255]) * scale
        raw += bytes(line) * scale

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack('>IIBBBBB', width * scale, height * scale, 8, 0, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def sheet(fonts, chars, path):
    """Every glyph of every face, 16 to a row in cells of the widest advance,
    the cells' origins marked by a dot on the line under each row."""
    blocks = []
    for font in fonts:
        for face in font['faces']:
            glyphs = [face['glyphs'][c] for c in chars] + [face['replacement']]
            cell = max(g['advance'] for g in glyphs) + 2
            rows = (len(glyphs) + 15) // 16
            height = font['line_height'] + 3
            grid = [[0] * (16 * cell) for _ in range(rows * height)]
            for i, g in enumerate(glyphs):
                x0, y0 = (i % 16) * cell, (i // 16) * height
                top = font['ascent'] - g['ascent']
                for y, row in enumerate(g['rows']):
                    for x, bit in enumerate(row):
                        if bit:
                            grid[y0 + top + y][x0 + g['left'] + x] = 1
                grid[y0 + font['line_height'] + 1][x0] = 1
                grid[y0 + font['line_height'] + 1][x0 + g['advance']] = 1
            blocks.append(grid)
    width = max(len(b[0]) for b in blocks)
    grid = [[0] * (width + 4) for _ in range(2)]
    for b in blocks:
        for row in b:
            grid.append([0, 0] + row + [0] * (width - len(row) + 2))
        grid.append([1] * (width + 4))
        grid.append([0] * (width + 4))
    write_png(path, grid, 4)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--show', nargs=2, metavar=('FONT', 'TEXT'),
                        help='print the text in the font instead of writing the file')
    parser.add_argument('--bold', action='store_true', help='with --show: the bold face')
    parser.add_argument('--sheet', metavar='PNG',
                        help='draw every glyph of every face into a PNG picture instead')
    parser.add_argument('--font', metavar='ID', help='with --sheet: only that font')
    parser.add_argument('--output', default=OUTPUT)
    args = parser.parse_args()
    chars = windows1252()
    assert len(chars) == 218, len(chars)
    sources = FONTS
    only = args.show[0] if args.show else args.font
    if only:
        sources = [s for s in FONTS if s['id'] == only]
        if not sources:
            sys.exit(f'no font {only}')
    fonts = [build(source, chars) for source in sources]
    for font in fonts:
        print(f'{font["id"]}: line height {font["line_height"]} (ascent {font["ascent"]}, descent '
              f'{font["descent"]}), capitals {font["capital_height"]}, advances '
              f'{sorted(set(g["advance"] for g in font["faces"][0]["glyphs"].values()))}', file=sys.stderr)
        for face in font['faces']:
            if face['widened']:
                print(f'  widened in {face["font"]}: {face["widened"]}', file=sys.stderr)
    if args.sheet:
        sheet(fonts, chars, args.sheet)
    elif args.show:
        show(fonts[0], args.show[1].replace('\\n', '\n'), args.bold)
    else:
        write(fonts, chars, args.output)


if __name__ == '__main__':
    main()
