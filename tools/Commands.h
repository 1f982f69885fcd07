#pragma once
// The verbs of quillo-tool. main reads the options and finds the verb; each
// Command says what a right call of it looks like and does its work. A new
// verb is a new Command, added to the table in CommandTable.cpp.
//
// quillo-tool and quillo-tool-pictures hold the same table and run dump, info
// and convert alike (ReadVerbs.cpp, ConvertVerb.cpp). export and create, which
// handle pictures, are done by quillo-tool-pictures (PictureVerbs.cpp), to
// which quillo-tool hands them on (PictureVerbsHandedOn.cpp).

#include "PictureChoice.h"

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

#include <string>
#include <vector>

// A call that main has checked against its Command.
struct CommandCall {
    QStringList arguments{};                // after the verb
    int kind = 0;                           // --kind, or 0 when not given
    bool force = false;                     // --force
    TPictureChoice picture{};               // --fit and --dither
    std::vector<std::string> commandLine{}; // the tool's arguments as given, its own name first
};

struct Command {
    static constexpr int AnyNumber = -1;

    const char *name = nullptr;
    const char *usage = nullptr;   // the verb with its arguments, as the help lists it
    const char *summary = nullptr; // what it does, one paragraph, which the help wraps
    int leastArguments = 0;
    int mostArguments = 0; // or AnyNumber
    // The lowest kind --kind takes (the highest is always 4), or 0 when the
    // verb takes no --kind.
    int lowestKind = 0;
    bool takesForce = false;
    bool takesPictureChoice = false; // --fit and --dither
    // Returns the tool's exit status: 0 done, 1 a file could not be read or
    // written, having said why on standard error.
    int (*run)(const CommandCall &call) = nullptr;
};

// The verbs' work, each as a Command's run.
int RunDump(const CommandCall &call);
int RunInfo(const CommandCall &call);
int RunConvert(const CommandCall &call);
// The work of export and create, which handle pictures. The program that does
// it, quillo-tool-pictures, links Qt Gui; quillo-tool hands these two verbs to
// it, so that the other verbs start without loading Qt Gui.
int RunExport(const CommandCall &call);
int RunCreate(const CommandCall &call);

// The verb called name, or null.
const Command *FindCommand(QStringView name);

// The whole of --help: the usage, each verb's usage and summary and each
// option with its description, in two columns, no line wider than 79
// characters.
QString HelpText(const QList<QCommandLineOption> &options);

// The names of the verbs for which takes is true, in the help's order, as
// words: "convert and create", "dump, info, convert, export or create".
QString VerbsThat(bool (*takes)(const Command &), const QString &lastJoin);
