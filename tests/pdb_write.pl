#!/usr/bin/perl
# Writes a PDB file with Palm::PDB, a writer that knows nothing of this
# program: the given type and creator, an application info block and a sort
# info block when their hex is not "-", and one record per further argument.
#
#   perl pdb_write.pl FILE TYPE CREATOR APPINFO_HEX SORT_HEX RECORD_HEX...
use strict;
use warnings;

use Palm::PDB;
use Palm::Raw;

die "usage: perl pdb_write.pl FILE TYPE CREATOR APPINFO_HEX SORT_HEX RECORD_HEX...\n" unless @ARGV >= 5;
my ($file, $type, $creator, $appinfo, $sort, @records) = @ARGV;

my $pdb = Palm::Raw->new;
$pdb->{name}    = 'Models';
$pdb->{type}    = $type;
$pdb->{creator} = $creator;
$pdb->{appinfo} = pack('H*', $appinfo) if $appinfo ne '-';
$pdb->{sort}    = pack('H*', $sort) if $sort ne '-';
for my $hex (@records) {
    my $record = $pdb->append_Record;
    $record->{data} = pack('H*', $hex);
}
$pdb->Write($file) or die "cannot write $file\n";
