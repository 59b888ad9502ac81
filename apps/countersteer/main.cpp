// countersteer: the game. `countersteer --help` lists the options.

#include <iostream>
#include <optional>
#include <sstream>
#include <utility>

#include <CLI/CLI.hpp>

#include "apps/countersteer/data_folder.hpp"
#include "apps/countersteer/game_app.hpp"
#include "engine/platform/platform_error.hpp"
#include "engine/store/store_errors.hpp"

namespace {

/// "1560x720" as (1560, 720); nothing for anything else or a size outside 16..16384.
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char x = 0;
    std::istringstream in(text);
    // "1560x720" reads as 1560, x and 720, and the last number runs into the end of the text,
    // which sets eof. "1560x" fails on the missing number, and "1560x720px" is refused because
    // text is left over.
    if (!(in >> width >> x >> height) || x != 'x' || !in.eof()) return std::nullopt;
    if (width < 16 || height < 16 || width > 16384 || height > 16384) return std::nullopt;
    return std::pair{width, height};
}

}  // namespace

// Options are bound to their variables, parsed, then completed with what depends on them, before
// GameApp takes its copy. The exit code is the parser's, 2 for a failed start, or whatever run()
// returns.
int main(int argc, char** argv) {
    CLI::App cli{"Countersteer: drift and tuning car game", "countersteer"};
    cli.set_version_flag("--version", std::string("countersteer ") + COUNTERSTEER_VERSION);

    app::AppOptions options;
    // Set before the option is declared, so that capture_default_str shows it in the help and
    // --data-dir replaces it.
    options.dataDir = app::defaultDataFolder();
    std::string script;
    std::string windowSize = "1280x720";
    cli.add_flag("--headless", options.headless, "Run without a window or audio device");
    cli.add_flag("--offscreen", options.offscreen, "Draw into a window no display shows (for screenshots); no audio device");
    cli.add_option("--data-dir", options.dataDir, "Folder for the saved game, log and caches")->capture_default_str();
    cli.add_option("--content-dir", options.contentDir,
                   "Folder of scenes, templates and other content (default: share/countersteer beside the program)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--cache-dir", options.cacheDir, "Folder for generated sounds (default: <data-dir>/cache)");
    cli.add_option("--seed", options.seed, "Seed of the game's random generator")->capture_default_str();
    cli.add_option("--script", script, "Run a scenario script (see docs/SCENARIOS.md) and exit with its result")
        ->check(CLI::ExistingFile);
    cli.add_option("--record-audio", options.recordAudio,
                   "Write the audio mix to this WAV file (scripted frames then run in real time)");
    // CLI11 takes an empty string from a check as success and any other text as the error to show.
    cli.add_option("--window-size", windowSize, "Window size in pixels, WIDTHxHEIGHT")
        ->check([](const std::string& v) { return parseWindowSize(v) ? std::string() : "expected WIDTHxHEIGHT, e.g. 1560x720"; })
        ->capture_default_str();
    cli.add_option("--frames", options.frames, "Headless runs without a script stop after this many frames")
        ->check(CLI::NonNegativeNumber);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive here as parse errors; exit() prints their text and
        // returns 0 for them.
        return cli.exit(e);
    }
    // GameApp picks a scripted run by whether this optional is set, so it must stay unset when no
    // script was named.
    if (!script.empty()) options.script = script;
    try {
        // Looked up only after parsing, because the lookup throws when no content is found:
        // --help, --version and an explicit --content-dir must work without it.
        if (options.contentDir.empty()) {
            options.contentDir = app::defaultContentFolder(app::runningExecutable(argv[0]), COUNTERSTEER_BUILD_DIR,
                                                           COUNTERSTEER_DEFAULT_CONTENT_DIR);
        }
    } catch (const std::exception& e) {
        std::cerr << "countersteer: " << e.what() << '\n';
        return 2;
    }
    // Holds a value without a test here: the option's check has refused bad text, and the default
    // has to stay a size that parses.
    const auto size = parseWindowSize(windowSize);
    options.windowWidth = size->first;
    options.windowHeight = size->second;

    // The game lives inside the try block, so failures while it is being built are reported too,
    // and one thrown by run() destroys it, saving the preferences and closing the log, before the
    // message is printed.
    try {
        app::GameApp game(options);
        return game.run();
    } catch (const engine::platform::NoDisplayError& e) {
        std::cerr << "countersteer: " << e.what() << "; --headless or --offscreen run without one\n";
        return 2;
    } catch (const engine::StoreLockedError& e) {
        std::cerr << "countersteer: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "countersteer: " << e.what() << '\n';
        // The same code that run() gives for a build without scenes or a script it cannot read.
        return 2;
    }
}
