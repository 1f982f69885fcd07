#pragma once
// The handheld application's own databases. A file under one of their names
// would replace that database when installed, so the editor never writes one.

#include <string_view>

// Whether the path's file name (what follows its last '/', '\' or ':') is one
// of the handheld's own database files, with a to z compared as upper case.
bool IsBuiltInDatabase(std::string_view path);
