/*
 * Compares the last part of a path, folded to upper case for ASCII letters only, with a fixed list
 * of names.
 */
#include "BuiltInDatabases.h"

#include <array>
#include <string>

namespace {
// Keep new names in upper case, or the folded name can never match.
constexpr std::array<std::string_view, 5> BuiltInFiles = {
    "QUILLODRAWINGDB.PDB",  "QUILLODRAWINGMODELDB.PDB", "QUILLONOTEMODELDB.PDB",
    "QUILLOCATEGORYDB.PDB", "QUILLOALARMDB.PDB",
};
} // namespace

bool IsBuiltInDatabase(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\:");
    std::string name(cut == std::string_view::npos ? path : path.substr(cut + 1));
    for (char &c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (const std::string_view builtIn : BuiltInFiles)
        if (name == builtIn)
            return true;
    return false;
}
