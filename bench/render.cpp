// Renders a scene for 600 frames on the offscreen driver without vsync and
// prints the median and 99th-percentile frame times (main-thread CPU and wall) and the peak memory.
// The gameplay scene when the game registers one, else a stand-in gym of
// about 200 meshes, four characters and a canvas of labels (--stand-in picks
// that one always). --station stands the player in level 1's squat rack first,
// as the exercise is played: the camera swung round, the exercise panel up.
// With a file name as argument it also saves the last frame there as PNG, to look at.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "desktop/FrameRenderer.h"
#include "desktop/GlWindow.h"
#include "desktop/GlRenderTarget.h"
#include "engine/AtomicFile.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/MeshRenderer.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"
#include "scenes/GameScenes.h"
#include "state/GameConstants.h"

namespace kw {
namespace {

// Times whole frames, simulation and drawing together, in one hidden GL window. Run joins the
// engine to a FrameRenderer through the draw hook, steps the loaded scene in fixed 1/60 s frames,
// and collects a CPU and a wall time for each, which Percentile later reduces to the printed
// figures. The picture and the pipeline counts come from extra draws after the timed loop, so they
// cost the timings nothing. The window must exist before the renderer, and the hook must be
// cleared before the renderer goes away.
constexpr int kFrames = 600;
// Shared by the engine's screen, the window, each draw and the pixel read-back, which must agree;
// it is also the divisor for the fill figure.
constexpr glm::ivec2 kSize{1280, 720};

// Only the difference between two readings of the same clock is meaningful.
double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void AddMesh(Scene& s, MeshShape shape, glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
    GameObject& o = s.CreateObject("mesh");
    o.transform().localPosition = at;
    o.transform().localScale = scale;
    auto& mesh = o.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.color = color;
}

void BuildStandInGym(Scene& s) {
    AddMesh(s, MeshShape::Plane, {0, 0, 0}, {4, 1, 4}, {0.55f, 0.5f, 0.45f, 1});
    // Sides 0 and 1 run along x at z = -20 and z = 20; sides 2 and 3 run along z at x = -20 and x
    // = 20.
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float at = side % 2 ? 20.0f : -20.0f;
        AddMesh(s, MeshShape::Box, alongX ? glm::vec3(0, 2, at) : glm::vec3(at, 2, 0),
                alongX ? glm::vec3(40, 4, 0.3f) : glm::vec3(0.3f, 4, 40), {0.85f, 0.85f, 0.8f, 1});
    }
    // Stations in rows: benches, racks, bags and weights.
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Capsule, MeshShape::Sphere};
    // 16 columns by 12 rows. For i = 37: column 5, row 2, so x = -5.5 and z = -9.2, a cylinder
    // with tone 2/7. As 16 is a multiple of 4, a column holds one shape all the way down, while
    // the tone shifts from row to row.
    for (int i = 0; i < 192; ++i) {
        const float x = -16.0f + static_cast<float>(i % 16) * 2.1f, z = -14.0f + static_cast<float>(i / 16) * 2.4f;
        const float tone = static_cast<float>(i % 7) / 7.0f;
        AddMesh(s, shapes[i % 4], {x, 0.5f, z}, {0.8f, 0.5f + tone, 0.6f}, {0.3f + tone * 0.6f, 0.3f, 0.9f - tone * 0.5f, 1});
    }
    GameObject& pool = s.CreateObject("pool");
    pool.transform().localPosition = {12, 0.1f, 14};
    pool.transform().localScale = {6, 0.2f, 4};
    auto& water = pool.AddComponent<MeshRenderer>();
    water.color = {0.2f, 0.45f, 0.9f, 0.5f};
    water.translucent = true;
    for (int i = 0; i < 4; ++i) {
        GameObject& person = s.CreateObject("person");
        person.transform().localPosition = {-3.0f + 2.0f * static_cast<float>(i), 0, 4};
        person.AddComponent<Humanoid>();
    }
    GameObject& eye = s.CreateObject("camera");
    eye.transform().localPosition = {0, 3.5f, 12};
    // Needs the position set above, since the direction to the target depends on where the camera
    // stands.
    eye.transform().LookAt({0, 0.5f, 0});
    eye.AddComponent<Camera>().isMain = true;

    GameObject& canvas = s.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 8; ++i) {
        GameObject& panel = s.CreateObject("panel", canvas);
        auto& rect = panel.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = glm::vec2(0);
        rect.sizeDelta = {280, 60};
        // Two rows of four, measured from the canvas corner at anchor 0. Panel 5 lands at x = 480,
        // y = 560; a 320 pitch leaves 40 between panels 280 wide.
        rect.setAnchoredPosition({160.0f + 320.0f * static_cast<float>(i % 4), 640.0f - 80.0f * static_cast<float>(i / 4)});
        panel.AddComponent<Image>().color = {20, 20, 20, 160};
        auto& label = panel.AddComponent<Text>();
        label.text = i % 2 ? "重复次数 Reps 12/30" : "Time 00:45";
        label.fontSize = 28;
        label.color = Color32::White();
        label.alignment = TextAnchor::MiddleCenter;
    }
}

// Closes level 1's objective and moves the player into the squat rack, then
// lets the camera settle. False when the scene has no such station.
bool StandAtStation(Engine& engine) {
    for (int i = 0; i < 2; ++i) engine.Frame(1.0f / 60.0f);
    GameObject* player = engine.FindWithTag("Player");
    GameObject* station = engine.FindPath("LevelsObject[0]/squatStation");
    if (!ClickButton(engine, "OkObjectiveButton_OnClick") || !player || !station) return false;
    engine.Frame(1.0f / 60.0f);
    player->transform().setPosition(station->transform().position());
    for (int i = 0; i < 180; ++i) engine.Frame(1.0f / 60.0f);
    return true;
}

// What one frame costs the GL, by its own pipeline counters: vertices shaded,
// triangles sent, triangles left after clipping (before the back faces are
// dropped) and fragments shaded (the fill, hidden ones included).
struct PipelineCounts {
    // The zeros stay, and are printed, when the driver lacks the statistics extension.
    GLuint64 vertices = 0, triangles = 0, clipped = 0, fragments = 0;
};

// Calls draw four times, once per statistic, so draw must produce the same frame each time for the
// four numbers to belong together. A GL context must be current.
template <class DrawOnce>
PipelineCounts CountPipeline(DrawOnce draw) {
    const GLenum targets[] = {GL_VERTEX_SHADER_INVOCATIONS_ARB, GL_PRIMITIVES_SUBMITTED_ARB,
                              GL_CLIPPING_OUTPUT_PRIMITIVES_ARB, GL_FRAGMENT_SHADER_INVOCATIONS_ARB};
    GLuint queries[4];
    glGenQueries(4, queries);
    // One statistic at a time: each kind of query may be active once.
    GLuint64 values[4] = {};
    for (int i = 0; i < 4; ++i) {
        glBeginQuery(targets[i], queries[i]);
        draw();
        glEndQuery(targets[i]);
        // Asking for the result waits until the GL has finished the counted work, so no glFinish
        // is needed here.
        glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &values[i]);
    }
    glDeleteQueries(4, queries);
    // The order of targets must match the field order of PipelineCounts.
    return {values[0], values[1], values[2], values[3]};
}

// The frame time that `fraction` of the frames stay within (0.5: the median).
double Percentile(std::vector<double> v, double fraction) {
    std::sort(v.begin(), v.end());
    // With 600 frames, 0.5 picks index 300 and 0.99 picks index 594, which leaves five slower
    // places above it. The min keeps a fraction of 1 on the last element.
    return v[std::min(v.size() - 1, static_cast<size_t>(fraction * static_cast<double>(v.size())))];
}

int Run(bool standIn, bool atStation, const char* screenshot) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "kw-bench-render";
    EngineConfig config;
    config.dataDir = data;
    config.headless = false;
    config.screenSize = kSize;
    Engine engine(config);
    RegisterGameScenes(engine);
    const bool gameplay = !standIn && engine.HasScene("GamePlay");
    if (!gameplay) engine.RegisterScene("StandInGym", BuildStandInGym);
    std::string error;
    auto window = GlWindow::Open({.size = kSize, .vsync = false, .hidden = true}, error);
    if (!window) {
        std::fprintf(stderr, "no GL window: %s\n", error.c_str());
        return 1;
    }
    FrameRenderer renderer(engine.log());
    engine.setDrawHook([&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.DrawFrame(engine, kSize);
    });
    engine.SkipFirstSceneSteps();
    if (atStation) {
        engine.prefs().SetInt("PlayerInfo", 1);  // the intake form done: level 1's station shows
        GameConstants::levelNo = 1;
    }
    engine.LoadSceneNow(gameplay ? "GamePlay" : "StandInGym");
    if (atStation && (!gameplay || !StandAtStation(engine))) {
        std::fprintf(stderr, "no squat station to stand at\n");
        return 1;
    }

    std::vector<double> cpu, wall;
    for (int i = 0; i < kFrames; ++i) {
        const double c0 = Seconds(CLOCK_THREAD_CPUTIME_ID), w0 = Seconds(CLOCK_MONOTONIC);
        engine.Frame(1.0f / 60.0f);
        glFinish();
        window->Swap();
        cpu.push_back(Seconds(CLOCK_THREAD_CPUTIME_ID) - c0);
        wall.push_back(Seconds(CLOCK_MONOTONIC) - w0);
    }
    if (screenshot) {
        // After the swap the back buffer holds nothing: draw the last state once more.
        Picture last;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.DrawFrame(engine, kSize);
        ReadPixels(kSize, last);
        const auto png = EncodePng(last);
        if (!png || !WriteFileAtomically(screenshot, std::string_view(reinterpret_cast<const char*>(png->data()), png->size())))
            std::fprintf(stderr, "could not write %s\n", screenshot);
    }
    PipelineCounts counts;
    if (epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"))
        counts = CountPipeline([&] {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            renderer.DrawFrame(engine, kSize);
        });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("scene: %s%s, %zu shapes drawn, %dx%d, %d frames, driver %s, %s\n",
                gameplay ? "GamePlay" : "stand-in gym", atStation ? " at the squat rack" : "", renderer.lastScene().shapes.size(), kSize.x, kSize.y, kFrames,
                window->videoDriver().c_str(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("per frame: %d mesh draw calls; %llu vertices shaded, %llu triangles sent, %llu after clipping, "
                "%.2f M fragments shaded (%.2f screens)\n",
                renderer.lastMeshDrawCount(), static_cast<unsigned long long>(counts.vertices),
                static_cast<unsigned long long>(counts.triangles), static_cast<unsigned long long>(counts.clipped),
                static_cast<double>(counts.fragments) * 1e-6,
                static_cast<double>(counts.fragments) / static_cast<double>(kSize.x * kSize.y));
    std::printf("median frame: %.2f ms wall, %.2f ms main-thread CPU\n", Percentile(wall, 0.5) * 1e3,
                Percentile(cpu, 0.5) * 1e3);
    std::printf("p99 frame: %.2f ms wall, %.2f ms main-thread CPU\n", Percentile(wall, 0.99) * 1e3,
                Percentile(cpu, 0.99) * 1e3);
    std::printf("peak memory: %.1f MB (ru_maxrss)\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    engine.setDrawHook(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}

}  // namespace
}  // namespace kw

int main(int argc, char** argv) {
    bool standIn = false, atStation = false;
    const char* screenshot = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--stand-in") standIn = true;
        else if (std::string_view(argv[i]) == "--station") atStation = true;
        else screenshot = argv[i];
    }
    return kw::Run(standIn, atStation, screenshot);
}
