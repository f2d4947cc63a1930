/*
 * Checks the choice between drawing the window through the compositor and through a hardware
 * renderer, together with the reason given for it. The choice has two stages: BeforeRenderer may
 * settle it from the request and the machine alone, and AfterRenderer settles it from what came of
 * making a renderer. Both tests walk through a table of cases.
 */
#include "platform/render/WindowPath.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(WindowPath, TheCompositorIsChosenWhereverOpenGLWouldDrawInSoftware) {
    using M = WindowPath::Machine;
    // The first machine flag stands for Mesa being told to draw in software, the second for the
    // lack of a render node. An explicit request overrides both flags.
    struct Case {
        const char* what;
        BackendChoice request;
        M machine;
        // Before a renderer: decided (and how), or left to the renderer's make.
        bool decided, compositor;
        const char* reasonHas;
    };
    const Case cases[] = {
        {"no GPU device", BackendChoice::Auto, {false, true}, true, true, "no render node"},
        {"Mesa told to draw in software", BackendChoice::Auto, {true, false}, true, true, "LIBGL_ALWAYS_SOFTWARE"},
        {"a GPU device: ask the renderer", BackendChoice::Auto, {false, false}, false, false, ""},
        {"the compositor asked for", BackendChoice::Software, {false, false}, true, true, "--renderer software"},
        {"the GPU asked for on a machine without one", BackendChoice::Gpu, {true, true}, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto choice = WindowPath::BeforeRenderer(c.request, c.machine);
        ASSERT_EQ(choice.has_value(), c.decided);
        // An undecided row carries no choice to read; its compositor and reason columns are only
        // fillers.
        if (!choice) continue;
        EXPECT_EQ(choice->compositor, c.compositor);
        EXPECT_NE(choice->why.find(c.reasonHas), std::string::npos) << choice->why;
    }
}

TEST(WindowPath, ARendererOnASoftwareRasteriserGivesWayToTheCompositorUnlessAskedFor) {
    struct Case {
        const char* what;
        BackendChoice request;
        bool made;
        const char* renderer;
        const char* gl;
        bool compositor;
        const char* reasonHas;
    };
    // The Radeon row mentions LLVM in its driver text yet counts as a GPU, so matching on "LLVM"
    // alone would be wrong. A GPU request keeps even llvmpipe, but falls back to the compositor
    // when no renderer could be made.
    const Case cases[] = {
        {"llvmpipe", BackendChoice::Auto, true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true, "software rasteriser"},
        {"softpipe on GLES", BackendChoice::Auto, true, "opengles2", "softpipe", true, "software rasteriser"},
        {"a real GPU", BackendChoice::Auto, true, "opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false,
         "a GPU"},
        {"Direct3D has no GL string", BackendChoice::Auto, true, "direct3d11", "", false, "direct3d11"},
        {"SDL's software renderer is no GPU", BackendChoice::Auto, true, "software", "", true, "only its software renderer"},
        {"no accelerated renderer", BackendChoice::Auto, false, "", "", true, "no hardware renderer here (Couldn't find"},
        {"llvmpipe asked for", BackendChoice::Gpu, true, "opengl", "llvmpipe", false, "--renderer gpu"},
        {"asked for, but none can be made", BackendChoice::Gpu, false, "", "", true, "no hardware renderer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row passes the same error text; the row without an accelerated renderer expects it
        // quoted in the reason.
        WindowPath::Choice choice = WindowPath::AfterRenderer(c.request, c.made, c.renderer, c.gl, "Couldn't find matching render driver");
        EXPECT_EQ(choice.compositor, c.compositor);
        EXPECT_NE(choice.why.find(c.reasonHas), std::string::npos) << choice.why;
    }
    for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa OffScreen swrast", "Software Rasterizer", "GDI Generic",
                             "Apple Software Renderer"})
        EXPECT_TRUE(WindowPath::IsSoftwareRasterizer(soft)) << soft;
    // An empty string counts as hardware, since Direct3D supplies no GL text to judge by.
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2", "Apple M1", ""})
        EXPECT_FALSE(WindowPath::IsSoftwareRasterizer(gpu)) << gpu;
}
