#!/usr/bin/perl
# Reads a PDB file with Palm::PDB, a reader that knows nothing of this program,
# and prints what it found as JSON: the header fields and every record's unique
# ID, attribute flags and data in hex. Palm::PDB dies on a record list whose
# offsets run backwards or past the end, and warns on two records at one offset.
#
#   perl pdb_check.pl FILE
use strict;
use warnings;

use JSON::PP;
use Palm::PDB;
use Palm::Raw;

die "usage: perl pdb_check.pl FILE\n" unless @ARGV == 1;

my $pdb = Palm::PDB->new;
$pdb->Load($ARGV[0]) or die "cannot load $ARGV[0]\n";

my @records;
for my $record (@{ $pdb->{records} }) {
    my $attributes = $record->{attributes};
    push @records, {
        id    => $record->{id},
        flags => join(',', sort grep { $attributes->{$_} } keys %$attributes),
        hex   => unpack('H*', $record->{data}),
    };
}

print JSON::PP->new->canonical->encode({
    name    => $pdb->{name},
    type    => $pdb->{type},
    creator => $pdb->{creator},
    version => $pdb->{version},
    ctime   => $pdb->{ctime},
    mtime   => $pdb->{mtime},
    count   => scalar @records,
    records => \@records,
}), "\n";
