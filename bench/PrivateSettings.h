#pragma once
// For the benchmarks that run the window: the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, and a settings folder of the program's own
// (also the runtime folder Qt asks for when none is set), so that a run
// neither reads nor changes the user's settings. Call before the application
// is made; remove the folder at the end.

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>
#include <string>

#include <unistd.h>

inline std::filesystem::path UsePrivateSettingsFolder() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    namespace fs = std::filesystem;
    const fs::path config = fs::temp_directory_path() / ("quillo-bench-config-" + std::to_string(::getpid()));
    fs::create_directories(config);
    fs::permissions(config, fs::perms::owner_all, fs::perm_options::replace);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(config.string()));
    return config;
}
