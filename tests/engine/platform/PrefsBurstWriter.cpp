// Child of the kill test: pl_prefs_burst_writer DIR PREFIX COUNT
// Sets PREFIX<i> = i for i in 0..COUNT-1 and, after each SetInt returns, writes "i\n" to stdout
// with a raw write() so a reported index never sits in a buffer when the process is killed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/PreferenceStore.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DIR PREFIX COUNT\n", argv[0]);
        return 2;
    }
    pl::PreferenceStore store(argv[1]);
    if (!store.IsOpen()) return 1;
    const std::string prefix = argv[2];
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        if (!store.SetInt(prefix + std::to_string(i), i)) return 1;
        const std::string line = std::to_string(i) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
    return 0;
}
