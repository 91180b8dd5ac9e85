/*
 * Checks which addresses the application agrees to open, with the trace as the record of what was
 * opened, and where its version and identifier come from.
 */
#include "engine/platform/application.hpp"

#include "platform_fixture.hpp"

namespace engine {
namespace {

using ApplicationTest = PlatformTest;

TEST_F(ApplicationTest, OpensOnlyWebMailAndStoreAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme matches in either case but needs something after it. A good scheme is not enough: a
  // space, a backquote or a double quote later in the address refuses it.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"mailto:hello@example.com", true},
      {"market://details?id=com.example", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"; rm -rf ~", false},
      {"https://example.com/`reboot`", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"; reboot", false},
      {"-help", false},
      {"http:", false},
      {"mailto:", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Emptied for each address, so that the count below belongs to this one alone.
    trace.clear();
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    const auto opened = TraceOf("url_opened");
    ASSERT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    if (c.opens) {
      EXPECT_EQ(opened[0]["url"], c.url);
    }
  }
}

TEST_F(ApplicationTest, VersionComesFromTheBuildAndIdentifierFromSettings) {
  EXPECT_FALSE(Application::Version().empty());
  auto ids = PlatformSettings::Ids();
  ids.applicationId = "org.example.app";
  PlatformSettings::SetIds(ids);
  EXPECT_EQ(Application::Identifier(), "org.example.app");
}

}  // namespace
}  // namespace engine
