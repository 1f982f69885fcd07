#include "QuilloApplication.h"
#include "strtst.h"

int main(int argc, char *argv[]) {
    TQuilloApplication app(argc, argv);
    TForm1 form;
    app.SetExceptionHandler([&form](const std::exception &error) { form.ShowException(error); });
    form.show();
    return app.exec();
}
