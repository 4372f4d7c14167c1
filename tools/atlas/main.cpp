// plumbline-atlas: converts SVG sprites to PNG with rsvg-convert at their natural size, packs
// them into atlas pages and writes <name>_<n>.rgba.lz4 pages (packed: they load without a PNG
// decode), each also at half size (<name>_<n>.half.rgba.lz4, for a UI shown at half scale or less),
// the same pages as <name>_<n>.png to look at, and <name>.atlas.yaml naming the packed ones.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <CLI/CLI.hpp>

#include "AtlasBuilder.h"

namespace fs = std::filesystem;

namespace {

// Runs a program without a shell; its exit status, or -1 if it could not start.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Packs SVG sprites into UI atlas pages"};
    std::string name, outDir, workDir, rsvg = "/usr/bin/rsvg-convert";
    std::vector<std::string> svgs;
    pl::AtlasSettings settings;
    app.add_option("--name", name, "atlas name (page and index file names)")->required();
    app.add_option("--out", outDir, "directory for the pages and the index")->required();
    app.add_option("--work", workDir, "directory for the intermediate PNGs")->required();
    app.add_option("--rsvg", rsvg, "path of rsvg-convert");
    app.add_option("--max-page", settings.maxPageSize, "largest page side in pixels");
    app.add_option("svgs", svgs, "SVG files")->required();
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    fs::create_directories(outDir, ec);
    fs::create_directories(workDir, ec);
    std::vector<pl::AtlasInput> inputs;
    for (const std::string& svg : svgs) {
        const fs::path png = fs::path(workDir) / (fs::path(svg).stem().string() + ".png");
        if (Run({rsvg, "--format=png", "--output", png.string(), svg}) != 0) {
            std::fprintf(stderr, "plumbline-atlas: %s: rsvg-convert failed\n", svg.c_str());
            return 1;
        }
        std::string error;
        auto img = pl::Image::Load(png, &error);
        if (!img) {
            std::fprintf(stderr, "plumbline-atlas: %s: %s\n", svg.c_str(), error.c_str());
            return 1;
        }
        inputs.push_back({fs::path(svg).stem().string(), std::move(*img)});
    }

    std::string error;
    auto atlas = pl::AtlasBuilder::Pack(std::move(inputs), settings, &error);
    if (!atlas) {
        std::fprintf(stderr, "plumbline-atlas: atlas '%s': %s\n", name.c_str(), error.c_str());
        return 1;
    }
    std::vector<std::string> files, halfFiles;
    for (size_t i = 0; i < atlas->pages.size(); ++i) {
        const std::string stem = name + "_" + std::to_string(i);
        files.push_back(stem + pl::Image::kPackedExtension);
        halfFiles.push_back(stem + pl::Image::kHalfPackedExtension);
        if (!atlas->pages[i].SavePacked(fs::path(outDir) / files.back(), &error) ||
            !atlas->pages[i].Halved().SavePacked(fs::path(outDir) / halfFiles.back(), &error) ||
            !atlas->pages[i].SavePng(fs::path(outDir) / (stem + ".png"), &error)) {
            std::fprintf(stderr, "plumbline-atlas: %s\n", error.c_str());
            return 1;
        }
    }
    // Write the index last and atomically: the build treats it as the atlas's output.
    const fs::path index = fs::path(outDir) / (name + ".atlas.yaml");
    const fs::path tmp = index.string() + ".tmp";
    {
        std::ofstream f(tmp);
        f << pl::AtlasBuilder::Index(name, *atlas, files, halfFiles);
        if (!f) {
            std::fprintf(stderr, "plumbline-atlas: %s: cannot write\n", tmp.c_str());
            return 1;
        }
    }
    fs::rename(tmp, index, ec);
    if (ec) {
        std::fprintf(stderr, "plumbline-atlas: %s: %s\n", index.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("plumbline-atlas: %s: %zu sprites on %zu page(s)\n", name.c_str(), atlas->entries.size(),
                atlas->pages.size());
    return 0;
}
