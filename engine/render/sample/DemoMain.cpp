// plumbline-render-demo: shows the sample frame in a window, animated, to look at the renderer
// by eye. --frames N stops after N frames; --screenshot FILE saves the last one.
#include <SDL.h>

#include <cstdio>

#include <CLI/CLI.hpp>

#include "GlWindow.h"
#include "SampleScene.h"
#include "render/Screenshot.h"

// Opens a window, builds the scene at that window's size, then repeats one cycle: pump events,
// advance by the elapsed time, draw, swap. If the window or the scene can't be made, the reason
// goes to stderr and the exit code is 1.
int main(int argc, char** argv) {
    CLI::App app{"Renderer sample frame"};
    int frames = 0;
    std::string screenshot;
    pl::GlWindowOptions options;
    options.vsync = true;
    app.add_option("--frames", frames, "stop after this many frames (0 = until closed)");
    app.add_option("--screenshot", screenshot, "PNG file for the last frame");
    app.add_option("--width", options.width);
    app.add_option("--height", options.height);
    CLI11_PARSE(app, argc, argv);

    std::string error;
    auto window = pl::GlWindow::Create(options, &error);
    if (!window) {
        std::fprintf(stderr, "plumbline-render-demo: %s\n", error.c_str());
        return 1;
    }
    // Declared after the window, so it is destroyed first, while the window still exists.
    auto scene = pl::SampleScene::Create(window->width(), window->height(), &error);
    if (!scene) {
        std::fprintf(stderr, "plumbline-render-demo: %s\n", error.c_str());
        return 1;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    for (int i = 0; frames == 0 || i < frames; ++i) {
        if (!window->PumpEvents()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // Ticks over ticks per second give seconds: 16000 ticks at 1000000 per second advance the
        // scene by 0.016.
        scene->Update(static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
        last = now;
        scene->Draw();
        // Must come before the swap, which leaves the back buffer's contents undefined. With
        // --frames 3 it runs at i == 2; with no frame limit nothing is saved.
        if (!screenshot.empty() && frames > 0 && i == frames - 1 &&
            !pl::Screenshot::Save(screenshot, window->width(), window->height(), &error))
            std::fprintf(stderr, "plumbline-render-demo: %s\n", error.c_str());
        window->Swap();
    }
    return 0;
}
