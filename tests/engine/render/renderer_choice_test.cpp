#include "engine/render/renderer_choice.hpp"

#include <gtest/gtest.h>

namespace {

using engine::RendererChoice;

TEST(RendererChoiceTest, AutomaticKeepsGlOnlyWhereItRunsOnAGpu) {
  struct Case {
    const char* glRenderer;
    bool softwareRasterizer;
  };
  // GL_RENDERER strings as the drivers report them.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"Software Rasterizer (SWRAST)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      // Not a GL renderer (another platform's GPU renderer): nothing says it is slow.
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.glRenderer);
    EXPECT_EQ(engine::IsSoftwareRasterizer(c.glRenderer), c.softwareRasterizer);
    EXPECT_EQ(engine::KeepsGl(RendererChoice::Automatic, c.glRenderer), !c.softwareRasterizer);
    // Forcing either wins over what the machine has.
    EXPECT_TRUE(engine::KeepsGl(RendererChoice::Gpu, c.glRenderer));
    EXPECT_FALSE(engine::KeepsGl(RendererChoice::Software, c.glRenderer));
  }
}

}  // namespace
