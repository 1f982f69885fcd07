#!/usr/bin/perl
# Draws the drawing editor's icons (resources/icons/drawing/*.svg) from the
# pixel maps they carry: each SVG holds its picture as a comment of 16 rows of
# 16 characters, one character a pixel of the 16 x 16 grid ('.' transparent,
# the others the colours below). Edit a map, then run
#     scripts/pixel-icons.pl resources/icons/drawing/*.svg
# and the paths of each file are drawn anew from it: every edge on a whole
# pixel, so that the icon is crisp at 16 px (1x) and 32 px (2x).
# A new icon starts as a file with the comment alone.
use strict;
use warnings;

my @palette = (
    ['#', '#263238'],    # outline
    ['k', '#000000'],    # black pixels of a drawing, ink
    ['w', '#FFFFFF'],    # white, paper
    ['G', '#CFD8DC'],    # light grey
    ['g', '#90A4AE'],    # grey: a mirrored copy
    ['d', '#546E7A'],    # dark grey
    ['y', '#FFCA28'],    # yellow
    ['o', '#F9A825'],    # dark yellow
    ['t', '#FFE0B2'],    # wood
    ['p', '#F48FB1'],    # pink
    ['P', '#D81B60'],    # dark pink
    ['l', '#90CAF9'],    # light blue
    ['b', '#1E88E5'],    # blue
    ['B', '#0D47A1'],    # dark blue
    ['r', '#E53935'],    # red
    ['c', '#BE0000'],    # Show Changes: now black
    ['q', '#FFAAAA'],    # Show Changes: now white
);
my %colour = map { $_->[0] => $_->[1] } @palette;
my $chars = join '', map { quotemeta $_->[0] } @palette;

# The pixels of one colour as rectangles: runs along each row, a run joined
# to the one below it where both start and end in the same columns.
sub rectangles {
    my ($rows, $char) = @_;
    my @rects;
    for my $y (0 .. $#$rows) {
        my $row = $rows->[$y];
        while ($row =~ /(\Q$char\E+)/g) {
            my ($x, $w) = ($-[1], length $1);
            my ($above) = grep { $_->[0] == $x && $_->[2] == $w && $_->[1] + $_->[3] == $y } @rects;
            if ($above) { $above->[3]++ } else { push @rects, [$x, $y, $w, 1] }
        }
    }
    return @rects;
}

for my $file (@ARGV) {
    open my $in, '<', $file or die "$file: $!\n";
    my $text = do { local $/; <$in> };
    close $in;
    my ($comment) = $text =~ /<!--(.*?)-->/s or die "$file: no pixel map\n";
    my @rows = grep { /^[.$chars]{16}$/ } map { s/^\s+|\s+$//gr } split /\n/, $comment;
    die "$file: the map has " . scalar(@rows) . " rows of 16 pixels, not 16\n" unless @rows == 16;

    my $svg = qq{<?xml version="1.0" encoding="UTF-8"?>\n}
        . qq{<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="16" height="16" viewBox="0 0 16 16">\n}
        . "  <!-- Drawn on whole pixels: one character a pixel (scripts/pixel-icons.pl).\n"
        . join('', map { "    $_\n" } @rows) . "  -->\n";
    for my $entry (@palette) {
        my @rects = rectangles(\@rows, $entry->[0]) or next;
        my $d = join ' ', map { "M$_->[0] $_->[1]h$_->[2]v$_->[3]h-$_->[2]z" } @rects;
        $svg .= qq{  <path fill="$entry->[1]" d="$d"/>\n};
    }
    $svg .= "</svg>\n";
    open my $out, '>', $file or die "$file: $!\n";
    print $out $svg;
    close $out or die "$file: $!\n";
}
