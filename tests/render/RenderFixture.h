#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "desktop/FrameRenderer.h"
#include "desktop/GlRenderTarget.h"
#include "desktop/GlWindow.h"
#include "engine/Engine.h"
#include "engine/Picture.h"
#include "../TempFolder.h"

namespace kw::test {

// The screen the game's layouts are made for, in pixels.
inline constexpr glm::ivec2 kReferenceScreen{1280, 720};

// A GL context on a hidden window and an engine with one scene built by the
// test, in a data folder of its own. The game's process-wide values are put back
// to their start around every test (RunStateListener.cpp).
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = GlWindow::Open({.size = {64, 64}, .vsync = false, .hidden = true}, error);
        ASSERT_TRUE(window_) << error;
        EngineConfig config;
        config.dataDir = dataDir_.path();
        config.headless = false;
        engine_ = std::make_unique<Engine>(config);
    }
    void TearDown() override {
        engine_.reset();
        window_.reset();
    }

    Engine& engine() { return *engine_; }

    // Builds the scene with `build`, on a screen of `screen` pixels, and runs one frame.
    void Build(glm::ivec2 screen, std::function<void(Scene&)> build) {
        engine_->setScreenSize(screen);
        engine_->RegisterScene("render-test", std::move(build));
        engine_->LoadSceneNow("render-test");
        engine_->Frame(1.0f / 60.0f);
    }

    const testing::TempFolder dataDir_ = testing::FreshTestFolder();  // goes last, after the engine
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Engine> engine_;
};

// The whole frame `renderer` draws of the engine, into an off-screen target of `size`, read back.
inline Picture DrawFrameOffscreen(FrameRenderer& renderer, Engine& engine, glm::ivec2 size) {
    GlRenderTarget target(size);
    target.Bind();
    renderer.DrawFrame(engine, size);
    Picture p;
    ReadPixels(size, p);
    return p;
}

struct Rgb {
    int r, g, b;
};

inline Rgb PixelAt(const Picture& p, int x, int y) {
    const std::uint8_t* px = p.row(y) + static_cast<size_t>(x) * p.channels;
    return {px[0], px[1], px[2]};
}

// How many pixels of the rectangle [x0, x1) × [y0, y1) (origin bottom-left) satisfy `test`.
inline int CountPixels(const Picture& p, int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
            if (test(PixelAt(p, x, y))) ++n;
    return n;
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace kw::test
