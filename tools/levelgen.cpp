// Writes the game's generated content from the recipes in tools/recipes: every level, the
// vehicles, the gameplay prefabs, the gameplay scene and the menu scene. Deterministic: the same
// recipes give byte-identical files.
//
//   levelgen [--content DIR] [--recipes DIR]

#include "levelgen/Menu.h"
#include "levelgen/Scene.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::filesystem::path content = STUNT_DEFAULT_CONTENT_DIR;
    std::filesystem::path recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--content" || arg == "--recipes") && i + 1 < argc) {
            (arg == "--content" ? content : recipes) = argv[++i];
        } else {
            std::cerr << "usage: levelgen [--content DIR] [--recipes DIR]\n";
            return 2;
        }
    }
    if (recipes.empty()) recipes = content.parent_path() / "tools" / "recipes";
    try {
        const levelgen::Generated made = levelgen::Generate(content, recipes);
        levelgen::menu::BuildMenu(content);
        engine::log::Info("levelgen: wrote ", made.levels, " levels, ", made.vehicles,
                          " vehicles, the gameplay scene and the menu to ", content.string());
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
