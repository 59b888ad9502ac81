// countersteer_make_sounds: fills a sound cache folder with every generated
// clip (only the missing or stale ones), for listening to the generators
// during development or for preparing a cache ahead of the first run.
//
//   countersteer_make_sounds <cache folder>

#include <chrono>
#include <cstdio>
#include <exception>

#include "content/audio/clip_cache.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <cache folder>\n", argv[0]);
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const content::audio::CacheReport report = content::audio::generateAll(argv[1]);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        for (const auto& name : report.generated) std::printf("generated  %s\n", name.c_str());
        for (const auto& name : report.reused) std::printf("up to date %s\n", name.c_str());
        std::printf("%zu generated, %zu reused in %.2f s\n", report.generated.size(), report.reused.size(), elapsed.count());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "countersteer_make_sounds: %s\n", e.what());
        return 1;
    }
}
