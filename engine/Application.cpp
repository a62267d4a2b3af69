#include "engine/Application.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
constexpr size_t kReadAheadRoom = 64;
}  // namespace

Application::Application(std::filesystem::path persistentDataPath) {
  std::error_code ec;
  std::filesystem::create_directories(persistentDataPath, ec);
  // Absolute, since it becomes part of "file://" addresses.
  std::filesystem::path absolute = std::filesystem::absolute(persistentDataPath, ec);
  dataPath_ = (ec ? persistentDataPath : absolute.lexically_normal()).string();
  while (dataPath_.size() > 1 && dataPath_.back() == '/') dataPath_.pop_back();
}

bool Application::CreateDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return !ec && std::filesystem::is_directory(path, ec);
}

bool Application::DirectoryExists(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::optional<std::filesystem::path> PathFromFileAddress(std::string_view address) {
  constexpr std::string_view kScheme = "file://";
  if (address.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  std::string_view rest = address.substr(kScheme.size());
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  // "file:///" + "/abs/path" gives a doubled slash; the path is the same.
  while (rest.size() > 1 && rest[1] == '/') rest.remove_prefix(1);
  return std::filesystem::path(std::string(rest));
}

std::shared_ptr<FileRequest> Application::ReadLocalFile(std::string address, uint64_t currentFrame) {
  auto request = std::make_shared<FileRequest>();
  request->address = std::move(address);
  request->doneFrame = currentFrame + 1;
  auto path = PathFromFileAddress(request->address);
  if (!path) {
    request->error = "unsupported address";
  } else {
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
      request->error = "cannot open file";
    } else {
      // Sized up front and read in one go: story documents are megabytes.
      std::error_code ec;
      const uintmax_t size = std::filesystem::file_size(*path, ec);
      if (!ec) {
        // A little room past the end lets a parser that reads ahead in blocks take the text where it lies.
        request->bytes.reserve(static_cast<size_t>(size) + kReadAheadRoom);
        request->bytes.resize(static_cast<size_t>(size));
        in.read(request->bytes.data(), static_cast<std::streamsize>(size));
        request->bytes.resize(static_cast<size_t>(in.gcount()));
        in.clear();
      }
      // Whatever is left (a file that grew meanwhile, or one whose size could not be told) as it comes.
      std::ostringstream rest;
      rest << in.rdbuf();
      request->bytes += std::move(rest).str();
    }
  }
  requests_.push_back(request);
  return request;
}

void Application::CompleteRequests(uint64_t frame) {
  std::erase_if(requests_, [frame](const std::shared_ptr<FileRequest>& r) {
    if (frame < r->doneFrame) return false;
    r->isDone = true;
    return true;
  });
}

bool IsWebAddress(std::string_view address) {
  auto startsWith = [&](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool Application::OpenURL(std::string_view address) {
  if (!IsWebAddress(address)) return false;
  opened_.emplace_back(address);
  if (urlOpener) urlOpener(std::string(address));
  return true;
}

}  // namespace engine
