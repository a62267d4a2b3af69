/*
 * Checks how web addresses reach an external program, first through SpawnUrlOpener and then
 * through the engine's OpenURL after InstallUrlOpener. Real child processes are started, and their
 * captured output shows what they received. Each started child is waited for before its output is
 * read.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/sdl/UrlOpener.h"
#include "tests/engine/EngineFixture.h"

namespace platform {
namespace {

// `echo` stands in for the browser: what it prints is exactly the argument list it was given.
std::string OutputOfChild(int child) {
  int status = 0;
  // The output is complete only once the child has ended, so the wait comes before the capture is
  // read.
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return testing::internal::GetCapturedStdout();
}

TEST(SpawnUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
  const std::string address = "https://example.org/a?b=1;touch${IFS}x&c=$(id)|`id`'\"";
  // Capturing redirects standard output, which the child inherits, so it must begin before the
  // spawn.
  testing::internal::CaptureStdout();
  std::string error;
  int child = SpawnUrlOpener("echo", address, &error);
  ASSERT_GT(child, 0) << error;
  EXPECT_EQ(OutputOfChild(child), address + "\n");
}

TEST(SpawnUrlOpener, RefusesAnythingButWebAddressesAndReportsMissingPrograms) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "-https://example.org",
                              "https://a b", "https://x\n", ""}) {
    SCOPED_TRACE(address);
    std::string error;
    EXPECT_EQ(SpawnUrlOpener("echo", address, &error), -1);
    EXPECT_FALSE(error.empty());
  }
  errno = 0;
  // With WNOHANG a running child would give 0 and a finished one its process id; -1 with ECHILD
  // means there is no child at all.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child was started";
  EXPECT_EQ(errno, ECHILD);

  std::string error;
  EXPECT_EQ(SpawnUrlOpener("heartline-no-such-program", "https://example.org", &error), -1);
  EXPECT_NE(error.find("heartline-no-such-program"), std::string::npos) << error;
}

class InstalledUrlOpenerTest : public engine::EngineFixture {};

TEST_F(InstalledUrlOpenerTest, OpenUrlHandsAcceptedAddressesToTheProgram) {
  InstallUrlOpener(engine(), "echo");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(engine().application().OpenURL("https://example.org/story?id=7"));
  int status = 0;
  // OpenURL returns only a bool, so the test waits for whichever child exists.
  int child = waitpid(-1, &status, 0);
  ASSERT_GT(child, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "https://example.org/story?id=7\n");
  EXPECT_FALSE(engine().application().OpenURL("mailto:someone@example.org"));

  InstallUrlOpener(engine(), "heartline-no-such-program");
  // The result tells whether the address was accepted, so it is true even though the program
  // cannot start; that failure appears in the log.
  EXPECT_TRUE(engine().application().OpenURL("https://example.org/"));
  EXPECT_TRUE(
      engine().log.Contains("Cannot open https://example.org/: cannot start heartline-no-such-program: "
                            "No such file or directory"))
      << (engine().log.Lines().empty() ? "" : engine().log.Lines().back());
}

}  // namespace
}  // namespace platform
