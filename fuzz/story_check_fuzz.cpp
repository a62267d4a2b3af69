// Feeds arbitrary bytes to the story checker as one story document written with the default names. Beyond not
// crashing, every report must stay usable by a writer and by tools that read it line by line: each line names
// the file, names a passage that exists, is reported once, and problems of the whole document come first. Checked
// as the import checks it, with the document and records of the prepared text, it gives the same errors.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "story/NameReplacement.h"
#include "story/NameSet.h"
#include "story/PassageText.h"
#include "story/StoryCheck.h"
#include "story/StoryDocument.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "story_check_fuzz: %s\n", what);
  std::abort();
}

constexpr std::string_view kFileLabel = "assets/story/en/CHAPTER1.txt";

bool NamesAPassage(std::string_view label, std::span<const story::DocumentPassage> passages) {
  for (size_t i = 0; i < passages.size(); ++i) {
    const std::string_view name = passages[i].name;
    if (name.empty() ? label == "passage " + std::to_string(i + 1) : label == name) return true;
  }
  return false;
}

std::vector<std::string> ErrorLines(const std::vector<story::CheckProblem>& problems) {
  std::vector<std::string> lines;
  for (const story::CheckProblem& problem : problems)
    if (problem.severity == story::CheckSeverity::Error) lines.push_back(problem.Line());
  return lines;
}

// The import hands the checker what it read from the prepared text: the errors must be the checker's own.
void CheckAsTheImportDoes(std::string_view text, const story::CheckContext& context,
                          const std::vector<story::CheckProblem>& problems) {
  const std::string prepared =
      story::PrepareStoryText(std::string(text), context.language, context.defaultNames, context.languageNames);
  story::StoryDocument document;
  if (!document.Read(prepared)) return;
  std::vector<story::PassageFields> fields;
  for (const story::DocumentPassage& passage : document.Passages()) fields.push_back(story::ReadPassageFields(passage));
  const story::PreparedStory made{prepared, &document, fields, true};
  Require(ErrorLines(story::CheckStoryText(kFileLabel, text, context, &made)) == ErrorLines(problems),
          "the import's check finds other errors than the checker");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const story::CheckContext context{.defaultNames = story::DefaultNameSet(),
                                           .languageNames = story::DefaultNameSet(),
                                           .language = std::string(story::LanguageOfStoryPath(kFileLabel))};

  const std::vector<story::CheckProblem> problems = story::CheckStoryText(kFileLabel, text, context);

  std::string prefix(kFileLabel);
  prefix += ": ";
  std::set<std::string> lines;
  bool passageProblemSeen = false;
  for (const story::CheckProblem& problem : problems) {
    const std::string line = problem.Line();
    Require(problem.file == kFileLabel, "a problem names another file");
    Require(line.starts_with(prefix), "a problem line does not start with the file label");
    Require(!problem.message.empty(), "a problem without a message");
    Require(lines.insert(line).second, "a problem is reported twice");
    if (problem.passage.empty()) {
      Require(!passageProblemSeen, "a problem of the whole document comes after a passage's");
    } else {
      passageProblemSeen = true;
    }
  }

  CheckAsTheImportDoes(text, context, problems);

  story::StoryDocument document;
  if (!document.Read(text)) {
    Require(problems.size() == 1 && problems[0].severity == story::CheckSeverity::Error &&
                problems[0].passage.empty() && problems[0].message == document.Error(),
            "an unreadable document is not one error saying why");
    return 0;
  }
  for (const story::CheckProblem& problem : problems) {
    Require(problem.passage.empty() || NamesAPassage(problem.passage, document.Passages()),
            "a problem names a passage the document does not have");
  }
  // A document that reads has passages to begin and end with, or says why it has none.
  if (document.Passages().empty()) Require(!problems.empty(), "a document without passages passes the check");
  return 0;
}
