/*
 * Holds two command line jobs that each start an engine without running frames. Import turns the
 * requested languages into a list of chapter jobs, takes templates and names from the import
 * scene, and converts the files one by one while reporting progress. Check gathers documents from
 * files and folders, takes its names from the stage prefab, and prints each problem found. In
 * both, component types are registered before the engine loads anything, a bad document does not
 * stop the others, and the exit code sums up the result.
 */
#include "app/ImportCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/ComponentTypes.h"
#include "app/PlayCommand.h"
#include "engine/Engine.h"
#include "engine/FileBytes.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "story/JsonParserScript.h"
#include "story/RefScript.h"
#include "story/StoryCheck.h"
#include "story/StoryImport.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAllLanguages[] = {"en", "it", "fr", "tr", "ru", "de", "pt", "es", "ar", "pl"};
constexpr int kMaxChapters = 11;

struct Job {
  std::string language;
  int chapter;
};

class Progress {
 public:
  // The bar needs a terminal: its control codes would clutter output sent to a file or pipe.
  Progress(size_t total, bool quiet) : total_(total), bar_(!quiet && isatty(STDOUT_FILENO)) {}
  // One line per file; on a terminal a bar that redraws in place stays below them.
  void Report(size_t done, const std::string& line) {
    // Goes back to the line start and erases the bar, so the report takes its place and the bar is
    // drawn again below.
    if (bar_) std::cout << "\r\033[K";
    std::cout << line << '\n';
    if (bar_) Draw(done);
    std::cout.flush();
  }
  void Draw(size_t done) {
    const int width = 30;
    // Integer division rounds down: 5 of 20 fills 30 * 5 / 20 = 7 of 30 places. A total of zero
    // shows a full bar instead of dividing by zero.
    int filled = total_ ? static_cast<int>(width * done / total_) : width;
    std::cout << '[' << std::string(static_cast<size_t>(filled), '#') << std::string(static_cast<size_t>(width - filled), '.')
              << "] " << done << '/' << total_;
  }
  void Finish() {
    if (bar_) std::cout << "\r\033[K";
  }

 private:
  size_t total_;
  bool bar_;
};

// Lists the chapters to import per language. With CHAPTER1 and CHAPTER3 present, the highest is 3
// and jobs 1, 2 and 3 are made. A language without documents adds a line to problems and no jobs.
std::vector<Job> FindJobs(const ImportOptions& options, const std::vector<std::string>& languages,
                          std::vector<std::string>& problems) {
  std::vector<Job> jobs;
  for (const std::string& language : languages) {
    // With --all, a language without a folder is simply not part of this story.
    if (options.all && !fs::is_directory(fs::path(options.from) / language)) continue;
    int highest = 0;
    for (int n = 1; n <= kMaxChapters; ++n)
      if (fs::exists(fs::path(options.from) / language / ("CHAPTER" + std::to_string(n) + ".txt"))) highest = n;
    if (highest == 0) {
      problems.push_back(language + ": no story documents (CHAPTER1.txt ...) in " +
                         (fs::path(options.from) / language).string());
      continue;
    }
    // Every chapter up to the last one present is expected; a gap is reported by the import of that file.
    for (int n = 1; n <= highest; ++n) jobs.push_back({language, n});
  }
  return jobs;
}

}  // namespace

// Returns 2 for unusable options, 1 when the setup or any file fails, and 0 when everything was
// imported.
int RunImport(const ImportOptions& options) {
  std::vector<std::string> languages = options.languages;
  // Replaces any languages listed in the options.
  if (options.all) languages.assign(std::begin(kAllLanguages), std::end(kAllLanguages));
  for (const std::string& language : languages)
    if (!story::IsKnownLanguageCode(language)) {
      std::cerr << "heartline import: unknown language \"" << language << "\" (one of en it fr tr ru de pt es ar pl)\n";
      return 2;
    }
  if (languages.empty()) {
    std::cerr << "heartline import: give --lang CODE or --all\n";
    return 2;
  }
  if (!fs::is_directory(options.from)) {
    std::cerr << "heartline import: --from " << options.from << " is not a folder\n";
    return 2;
  }

  RegisterAllComponentTypes();
  engine::EngineOptions engineOptions;
  engineOptions.assetsFolder = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
  engineOptions.dataFolder = options.from;
  engine::Engine engine(engineOptions);
  if (!engine.scenes().LoadScene("Scenes/Import")) {
    for (const auto& line : engine.log.Lines()) std::cerr << line << '\n';
    std::cerr << "heartline import: the import scene could not be loaded\n";
    return 1;
  }
  auto* importer = engine.scene().FindComponent<story::JsonParserScript>(true);
  auto* stage = engine.scene().FindComponent<story::RefScript>(true);
  if (!importer || !stage) {
    std::cerr << "heartline import: the import scene has no importer or no stage director\n";
    return 1;
  }
  story::StoryImport import(story::TemplatesOf(*importer), story::NamesOf(*stage), engine.resources());
  // Checked once before the loop, so a broken setup gives one message rather than one per file.
  if (!import.setupError().empty()) {
    std::cerr << "heartline import: " << import.setupError() << '\n';
    return 1;
  }

  std::vector<std::string> problems;
  std::vector<Job> jobs = FindJobs(options, languages, problems);
  // Happens with --all when every language folder is missing; it makes an empty run count as
  // failed.
  if (jobs.empty() && problems.empty()) problems.push_back("no language folder (en, it, ...) in " + options.from);
  Progress progress(jobs.size(), options.quiet);
  for (const std::string& problem : problems) progress.Report(0, problem);
  // Starts at the number of problems, so a language without documents also leads to exit code 1.
  size_t done = 0, failed = problems.size();
  for (const Job& job : jobs) {
    const story::ImportFileResult result = import.ImportFile(options.from, job.language, job.chapter, options.to);
    if (!result.made) ++failed;
    progress.Report(++done, result.line);
  }
  progress.Finish();
  // Problems are not jobs and are taken out again: with 20 jobs, 1 problem and 2 failed files,
  // failed is 3 and 20 - (3 - 1) = 18 were imported.
  std::cout << (jobs.size() - (failed - problems.size())) << " of " << jobs.size() << " files imported";
  if (failed) std::cout << ", " << failed << " failed";
  std::cout << '\n';
  return failed ? 1 : 0;
}

namespace {

// A folder is searched at all depths for .txt files. Any other path is added as it is, whatever
// its extension, so a missing file is reported when it is read.
void CollectStoryFiles(const fs::path& path, std::vector<fs::path>& files) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    std::vector<fs::path> found;
    for (auto& entry : fs::recursive_directory_iterator(path, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".txt") found.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the output the same from run to run.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  } else {
    files.push_back(path);
  }
}

}  // namespace

// Returns 2 when the name sets cannot be loaded, 1 when there are errors, and 0 otherwise;
// warnings alone do not fail the check.
int RunCheck(const std::vector<std::string>& paths, const std::string& assetsDir) {
  RegisterAllComponentTypes();
  engine::EngineOptions engineOptions;
  engineOptions.assetsFolder = assetsDir.empty() ? DefaultAssetsDir() : assetsDir;
  engineOptions.dataFolder = fs::temp_directory_path() / "heartline-check";
  engine::Engine engine(engineOptions);
  // The name sets are designed with the stage; the checker judges scene items with the same names.
  engine::GameObject* stagePrefab = engine.resources().LoadPrefab("Prefabs/Stage");
  auto* stage = stagePrefab ? stagePrefab->GetComponent<story::RefScript>() : nullptr;
  if (!stage) {
    for (const auto& line : engine.log.Lines()) std::cerr << line << '\n';
    std::cerr << "heartline check: the stage's name sets (Prefabs/Stage) could not be loaded\n";
    return 2;
  }
  // The same names as the import's, so both judge a document alike.
  const story::ImportNames names = story::NamesOf(*stage);
  std::vector<fs::path> files;
  for (const std::string& path : paths) CollectStoryFiles(path, files);
  int errors = 0, warnings = 0;
  for (const fs::path& file : files) {
    const std::optional<std::string> text = engine::ReadWholeFile(file);
    if (!text) {
      std::cout << file.string() << ": error: cannot read the file\n";
      ++errors;
      continue;
    }
    // Built anew for each file, since the language comes from its path and one run may mix
    // languages.
    const story::CheckContext context = names.CheckContextFor(story::LanguageOfStoryPath(file.string()));
    for (const story::CheckProblem& problem : story::CheckStoryText(file.string(), *text, context)) {
      std::cout << problem.Line() << '\n';
      (problem.severity == story::CheckSeverity::Error ? errors : warnings)++;
    }
  }
  std::cout << files.size() << " documents checked: " << errors << " errors, " << warnings << " warnings\n";
  return errors ? 1 : 0;
}

}  // namespace app
