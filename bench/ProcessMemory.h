#pragma once
// The process's memory as Linux reports it.

#include <cstdint>
#include <fstream>
#include <string>

// A "Vm...:  123 kB" line of /proc/self/status, in bytes; 0 when it is missing.
inline std::uint64_t StatusBytes(const char *field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::stoull(line.substr(prefix.size())) * 1024;
    return 0;
}
