// The application's place on the device: the persistent data folder, reading local files by address,
// opening addresses in the browser and quitting.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A read of a local file by "file://" address. It completes in the frame after it was started, as a
// download would, so code that waits for it behaves the same everywhere.
struct FileRequest {
  std::string address;
  bool isDone = false;
  std::string error;  // empty on success
  std::string bytes;
  uint64_t doneFrame = 0;
};

class Application {
 public:
  explicit Application(std::filesystem::path persistentDataPath);

  const std::string& persistentDataPath() const { return dataPath_; }
  bool CreateDirectory(const std::string& path);  // creates parents; false on failure
  bool DirectoryExists(const std::string& path) const;

  // Starts reading "file:///<absolute path>"; other schemes fail with an error.
  std::shared_ptr<FileRequest> ReadLocalFile(std::string address, uint64_t currentFrame);
  void CompleteRequests(uint64_t frame);

  // Opens an http or https address in the browser; anything else is refused (logged by the caller's log).
  // Returns whether the address was handed to the platform.
  bool OpenURL(std::string_view address);
  std::function<void(const std::string&)> urlOpener;  // the platform's way to open one; recorded in headless runs
  const std::vector<std::string>& openedAddresses() const { return opened_; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::string dataPath_;
  std::vector<std::shared_ptr<FileRequest>> requests_;
  std::vector<std::string> opened_;
  bool quitRequested_ = false;
};

bool IsWebAddress(std::string_view address);
// The file path of a "file://" address, or nullopt.
std::optional<std::filesystem::path> PathFromFileAddress(std::string_view address);

}  // namespace engine
