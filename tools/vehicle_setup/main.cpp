// vehicle_setup: carries each vehicle's suspension fields into its wheel joints and
// works out its ground ray length, in scene and prefab files, the way a level designer
// sets a vehicle up before play. Only the values that change are rewritten; the rest of
// each file stays byte for byte.
//
//   vehicle_setup [--content DIR] [--check] [FILE...]
//
// Without files it goes over every prefab and scene of the content folder. --check
// writes nothing and fails when a file is not set up. Exit status: 0 done (or, with
// --check, everything set up), 1 a file could not be loaded or set up or, with --check,
// needs the setup, 2 a bad command line.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/engine_types.hpp"
#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"
#include "register_game.hpp"
#include "vehicle_setup/vehicle_template_setup.hpp"

namespace fs = std::filesystem;
using namespace greenlight;

namespace {

std::vector<fs::path> contentFiles(const fs::path& root) {
    std::vector<fs::path> files;
    for (const char* folder : {"prefabs", "scenes"}) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json" &&
                entry.path().filename() != "build_list.json")
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Writes beside the file and renames over it, so that a failed write leaves the
// original as it was.
bool replaceFile(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.string() + ".vehicle_setup.tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failed;
    fs::rename(temporary, file, failed);
    if (failed) fs::remove(temporary, failed);
    return !failed;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Sets up the wheel joints and ground ray of the vehicles in content files.",
                 "vehicle_setup"};
    fs::path contentDir = GREENLIGHT_CONTENT_DIR;
    bool check = false;
    std::vector<fs::path> files;
    app.add_option("--content", contentDir, "Content folder whose prefabs and types the files use")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--check", check, "Write nothing; fail when a file is not set up");
    app.add_option("files", files, "Scene or prefab files (default: every one in the content folder)")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    registerEngineTypes(ComponentRegistry::global());
    registerGameTypes(ComponentRegistry::global());
    const ContentLibrary content(contentDir);
    if (files.empty()) files = contentFiles(contentDir);

    bool failed = false;
    for (const fs::path& file : files) {
        auto setup = setUpVehicleTemplate(content, file);
        if (!setup) {
            std::cerr << setup.error().describe() << "\n";
            failed = true;
            continue;
        }
        for (const ContentError& problem : setup.value().problems) std::cerr << problem.describe() << "\n";
        failed = failed || !setup.value().problems.empty();
        if (!setup.value().changed()) continue;
        for (const std::string& change : setup.value().changes)
            std::cout << file.string() << ": " << (check ? "not set up: " : "") << change << "\n";
        if (check) {
            failed = true;
        } else if (!replaceFile(file, setup.value().text)) {
            std::cerr << file.string() << ": cannot be written; left as it was\n";
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
