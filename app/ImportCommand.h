// `heartline import`: story documents of one or all languages into chapter assets, with progress, and
// `heartline check`: what is wrong in story documents, and where.
#pragma once

#include <string>
#include <vector>

namespace app {

struct ImportOptions {
  std::vector<std::string> languages;  // two-letter codes; empty with `all`
  bool all = false;
  std::string from;       // the persistent data folder: language folders of CHAPTER<n>.txt
  std::string to;         // the assets folder the chapter assets go to
  std::string assetsDir;  // where the import scene and its templates are (default: the project's assets)
  bool quiet = false;
};

int RunImport(const ImportOptions& options);
int RunCheck(const std::vector<std::string>& paths, const std::string& assetsDir);

}  // namespace app
