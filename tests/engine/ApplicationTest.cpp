/*
 * Exercises what the application offers the game: reading local files, opening web addresses, the
 * data folder and quitting. Reads are requests stamped with the current frame, so the tests run a
 * frame before they look at the result. Opened addresses go to a replaceable urlOpener, which lets
 * a test collect them without a browser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

class ApplicationTest : public EngineFixture {
 protected:
  std::filesystem::path WriteDataFile(const std::string& name, const std::string& bytes) {
    std::filesystem::path file = std::filesystem::path(engine().application().persistentDataPath()) / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone reads it. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << bytes;
    return std::filesystem::absolute(file);
  }
  std::shared_ptr<FileRequest> Read(const std::string& address) {
    return engine().application().ReadLocalFile(address, engine().time.frameCount);
  }
};

TEST_F(ApplicationTest, LocalFileReadCompletesInTheFrameAfter) {
  // The length is given because the text holds a zero byte, at which a plain C string would end: 7
  // letters, the zero and 3 more make 11.
  std::filesystem::path file = WriteDataFile("import.txt", std::string("Chapter\0One", 11));
  RunFrames(2);
  auto request = Read("file://" + file.string());
  EXPECT_FALSE(request->isDone) << "never within the frame that asked";
  RunFrames(1);
  EXPECT_TRUE(request->isDone);
  EXPECT_EQ(request->error, "");
  EXPECT_EQ(request->bytes, std::string("Chapter\0One", 11));
}

TEST_F(ApplicationTest, MissingFileAndOtherSchemesEndInAnError) {
  const std::string missing =
      std::filesystem::absolute(std::filesystem::path(engine().application().persistentDataPath()) /
                                "nothing-here.txt")
          .string();
  for (const std::string& address : {"file://" + missing, std::string("http://example.com/story.txt"),
                                     std::string("https://example.com/story.txt"),
                                     std::string("file://relative.txt"), missing, std::string("")}) {
    SCOPED_TRACE(address);
    auto request = Read(address);
    RunFrames(1);
    EXPECT_TRUE(request->isDone);
    EXPECT_NE(request->error, "");
    EXPECT_EQ(request->bytes, "");
  }
}

TEST_F(ApplicationTest, OpenUrlAcceptsOnlyWebAddresses) {
  struct Case {
    const char* address;
    bool opened;
  };
  const Case cases[] = {
      {"https://heartline.example/privacy", true},
      {"HTTPS://ok.example", true},
      {"http://ok.example/a?b=c&d=%20", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://x y", false},
      {"https://x\ty", false},
      {"https://x\ny", false},
      {"https://", false},
      {"ftp://files.example", false},
      {"mailto:love@heartline.example", false},
      {"", false},
      {" https://ok.example", false},
  };
  std::vector<std::string> handedOver;
  // Takes the place of the platform's opener and records what gets through: refused addresses must
  // not reach it, and accepted ones must arrive unchanged and in order, capitals included.
  engine().application().urlOpener = [&](const std::string& address) { handedOver.push_back(address); };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(engine().application().OpenURL(c.address), c.opened) << '"' << c.address << '"';
    if (c.opened) expected.emplace_back(c.address);
  }
  EXPECT_EQ(handedOver, expected);
  EXPECT_EQ(engine().application().openedAddresses(), expected);
}

TEST_F(ApplicationTest, DataFolderExistsAndDirectoriesCanBeMade) {
  Application& app = engine().application();
  EXPECT_TRUE(app.DirectoryExists(app.persistentDataPath()));
  std::string nested = app.persistentDataPath() + "/imports/chapters";
  EXPECT_TRUE(app.CreateDirectory(nested));
  EXPECT_TRUE(app.DirectoryExists(nested));
  EXPECT_FALSE(app.quitRequested());
  // Quit only raises a request that can be read afterwards; the test itself runs on.
  app.Quit();
  EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace engine
