// A second process for the store tests, one that can be killed at will.
//
//   prefs_store_child write-frames <store>
//       Opens the store and, frame after frame, sets "frame<n>" = n, "slot0" to
//       "slot99" = n and "frame" = n, commits, then prints n on its own line
//       on standard output. The first frame is the stored "frame" + 1. Runs
//       until killed.
//   prefs_store_child hold <store>
//       Opens the store, prints "ready" and waits until killed.
//   prefs_store_child save <store>
//       Opens the store, saves "saved" = 1, prints "saved" and exits 0.
//
// A store that cannot be opened is reported on standard error, exit code 1.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/store/prefs_store.hpp"

namespace {

constexpr int kSlotCount = 100;

void report(std::string_view line) {
    // write(), not stdio: the line must be in the pipe before the next frame
    // starts, since the parent may kill us at any moment after.
    const std::string text = std::string(line) + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::_Exit(3);
}

[[noreturn]] void writeFrames(engine::PrefsStore& store) {
    for (int32_t frame = store.getInt("frame") + 1;; ++frame) {
        store.setInt(fmt::format("frame{}", frame), frame);
        for (int slot = 0; slot < kSlotCount; ++slot) store.setInt(fmt::format("slot{}", slot), frame);
        store.setInt("frame", frame);
        store.commit();
        report(std::to_string(frame));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s write-frames|hold|save <store>\n", argv[0]);
        return 2;
    }
    const std::string_view mode = argv[1];
    std::unique_ptr<engine::PrefsStore> store;
    try {
        store = engine::PrefsStore::open(argv[2]);
    } catch (const engine::StoreError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (mode == "write-frames") writeFrames(*store);
    if (mode == "save") {
        store->setInt("saved", 1);
        store->commit();
        report("saved");
        return 0;
    }
    if (mode == "hold") {
        report("ready");
        for (;;) ::pause();
    }
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
