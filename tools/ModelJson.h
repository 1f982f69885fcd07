#pragma once
// What quillo-tool prints about a model file, as JSON text (UTF-8), made as
// the reader hands the file's records on (ModelRecords.h), so that neither
// command holds the file's pictures.

#include "QuilloCmp.h"

#include <string>

class TModelFile;
class TToolOut;

// {"kind", "entryIndex", "entries": [{ordinal, headerValue, name, imageNumber, text}], "pictures": [hex]},
// what a store that loaded the file holds, written to out as the file is read.
// The pictures come after every entry, so a file with pictures is read twice.
// Returns what the file lacked. Throws as TModelFile::Read, and when the file
// changed between the two readings; out then holds a part of the dump.
TLoadShortfall WriteDumpJson(TModelFile &file, TToolOut &out);

// {"kind", "entries", "drawings", "notes", "pictures"}, counted as the file is
// read; shortfall is set to what the file lacked. Throws as TModelFile::Read.
std::string InfoJson(TModelFile &file, TLoadShortfall &shortfall);
