#pragma once
// What quillo-tool says, and where: results on standard output, every
// complaint on standard error after "quillo-tool: ".

#include "QuilloCmp.h"

#include <QString>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

// Says message on standard error. The bytes of a std::string go out as they
// are (they may be a path the system gave); a QString goes out as UTF-8.
void fail(std::string_view message);
inline void fail(const char *message) {
    fail(std::string_view(message));
}
void fail(const QString &message);

// What the tool says of an error, in one line: the store's and the files'
// errors as ToolLine words them (a model file that cannot be read names the
// file and why), any other error its own message.
QString ErrorLine(const std::exception &error);

// Writes text to standard output and returns the tool's exit status: 0, or 1
// after saying why when standard output could not take all of it (a full disk,
// a reader that went away), so that a script never takes half a dump for the
// whole.
int writeOut(std::string_view text);

// Standard output taken piece by piece: text is added to Buffer(), which goes
// out once it holds 64 KiB, so that a long output (a dump of 185 MB of
// pictures is 370 MB of text) is never held whole. A write that fails throws
// std::runtime_error with the reason, so that the work stops there.
class TToolOut {
public:
    std::string &Buffer() { return m_buffer; }
    // Writes what Buffer() holds when it is full, or always when all is true.
    void Flush(bool all);

private:
    std::string m_buffer;
};

// A name that was cut, beside what is kept of it.
struct TCutName {
    QString whole;
    QString kept;
};

// Lists on standard error, after heading, each name beside what is kept of it,
// both within double quotes (what is kept may end in a blank) and shortened as
// messages shorten names. Says nothing when names is empty.
void listCutNames(const QString &heading, const std::vector<TCutName> &names);

// Lists on standard error the names of db's entries that a file of that kind
// cut to its name field, each beside what the file keeps. Says nothing when
// every name fits.
void listCutNames(const TQuilloDrawingDB &db, TFileKind kind);

// Saves db as a model file of that kind at out, as the editor saves, then
// lists the names the kind cut. Returns the tool's exit status: 0, or 1 after
// saying why nothing was written.
int saveModel(const TQuilloDrawingDB &db, TFileKind kind, const QString &out);
