// export and create done: quillo-tool-pictures, the program that links the
// picture code.

#include "Commands.h"
#include "ModelFiles.h"
#include "QuilloCmp.h"

int RunExport(const CommandCall &call) {
    return ExportModel(call.arguments[0], call.arguments[1], call.force);
}

int RunCreate(const CommandCall &call) {
    // A new document in the editor is kind 3 too.
    return CreateModel(call.arguments[0], call.arguments.mid(1), call.kind == 0 ? int(fkModels) : call.kind,
                       call.picture);
}
