// make_icons FOLDER: writes the application icon as FOLDER/<size>/countersteer.png
// for each size the desktop icon theme is given.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "content/icon/app_icon.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icons FOLDER\n";
        return 2;
    }
    try {
        for (const int size : {64, 128, 256}) {
            const std::filesystem::path folder = std::filesystem::path(argv[1]) / std::to_string(size);
            std::filesystem::create_directories(folder);
            engine::render::savePng(content::icon::drawAppIcon(size), folder / "countersteer.png");
        }
    } catch (const std::exception& e) {
        std::cerr << "make_icons: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
