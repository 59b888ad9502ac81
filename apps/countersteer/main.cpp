// countersteer: the game. `countersteer --help` lists the options.

#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/countersteer/data_folder.hpp"
#include "apps/countersteer/game_app.hpp"
#include "engine/store/store_errors.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"Countersteer: drift and tuning car game", "countersteer"};
    cli.set_version_flag("--version", std::string("countersteer ") + COUNTERSTEER_VERSION);

    app::AppOptions options;
    options.dataDir = app::defaultDataFolder();
    options.contentDir = COUNTERSTEER_DEFAULT_CONTENT_DIR;
    std::string script;
    cli.add_flag("--headless", options.headless, "Run without a window or audio device");
    cli.add_flag("--offscreen", options.offscreen, "Draw into a window no display shows (for screenshots); no audio device");
    cli.add_option("--data-dir", options.dataDir, "Folder for the saved game, log and caches")->capture_default_str();
    cli.add_option("--content-dir", options.contentDir, "Folder of scenes, templates and other content")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    cli.add_option("--cache-dir", options.cacheDir, "Folder for generated sounds (default: <data-dir>/cache)");
    cli.add_option("--seed", options.seed, "Seed of the game's random generator")->capture_default_str();
    cli.add_option("--script", script, "Run a scenario script (see docs/SCENARIOS.md) and exit with its result")
        ->check(CLI::ExistingFile);
    cli.add_option("--record-audio", options.recordAudio,
                   "Write the audio mix to this WAV file (scripted frames then run in real time)");
    cli.add_option("--frames", options.frames, "Headless runs without a script stop after this many frames")
        ->check(CLI::NonNegativeNumber);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (!script.empty()) options.script = script;

    try {
        app::GameApp game(options);
        return game.run();
    } catch (const engine::StoreLockedError& e) {
        std::cerr << "countersteer: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "countersteer: " << e.what() << '\n';
        return 2;
    }
}
