#pragma once
// What quillo-tool prints about a loaded store, as JSON text (UTF-8).

#include <string>

class TQuilloDrawingDB;

// {"kind", "entryIndex", "entries": [{ordinal, headerValue, name, imageNumber, text}], "pictures": [hex]}
std::string DumpJson(const TQuilloDrawingDB &db);
// {"kind", "entries", "drawings", "notes", "pictures"}
std::string InfoJson(const TQuilloDrawingDB &db);
