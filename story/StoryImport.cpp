/*
 * Drives one chapter from source text to stored asset. ImportFile runs the steps in order
 * (Prepare, Parse, ReadRecords, the checker, Write, WriteFile), and the first that fails ends the
 * run with its message, so nothing reaches the disk until the rest has passed. The steps hand on
 * their results through members: Parse fills the document, ReadRecords fills the records and notes
 * the language, and Write uses all three. A caller that runs the steps itself must therefore keep
 * that order.
 */
#include "story/StoryImport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/FileBytes.h"
#include "engine/FileContext.h"
#include "localisation/ArabicShaper.h"
#include "story/JsonParserScript.h"
#include "story/NameReplacement.h"
#include "story/RefScript.h"

namespace story {

namespace fs = std::filesystem;

namespace {

bool WriteFile(const fs::path& path, std::string_view text, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // A fresh temporary name, created exclusively: a link or file planted in the output folder is never followed.
  std::string temporary = path.string() + ".XXXXXX";
  // mkstemp fills in the six X's in place, so `temporary` holds the real name afterwards; lying
  // beside the target, it can be renamed onto it within one file system.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = "cannot create a temporary file beside " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  // Readable as any file made under the user's mask, not private to the writer as mkstemp makes it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a user mask of 022 this gives 0644.
  bool written = ::fchmod(fd, 0666 & ~mask) == 0;
  // write() may take fewer bytes than asked, so the loop goes on from `done`; an interrupting
  // signal means a retry, and a result of 0 counts as failure, which keeps the loop from spinning.
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  // close() comes first in the condition, so the descriptor is released even after a failed write,
  // and an error it reports counts too.
  written = ::close(fd) == 0 && written;
  if (!written) {
    error = "cannot write " + temporary;
    ::unlink(temporary.c_str());
    return false;
  }
  // Replaced in one step, so an interrupted import never leaves half an asset behind.
  fs::rename(temporary, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::string Lines(const std::string& label, const std::vector<std::string>& problems) {
  std::string lines;
  for (const std::string& problem : problems) {
    if (!lines.empty()) lines += '\n';
    lines += label;
    lines += ": ";
    lines += problem;
  }
  return lines;
}

}  // namespace

bool IsKnownLanguageCode(std::string_view code) {
  return std::find(std::begin(kLanguageCodes), std::end(kLanguageCodes), code) != std::end(kLanguageCodes);
}

// The pointer leads into byLanguage and lasts until that vector changes.
const NameSet* ImportNames::For(std::string_view language) const {
  for (const auto& [code, names] : byLanguage)
    if (code == language) return &names;
  return nullptr;
}

CheckContext ImportNames::CheckContextFor(std::string_view language) const {
  const NameSet* names = For(language);
  // Falls back from the language to English and then to the defaults, where Prepare falls back to
  // an empty set.
  if (!names) names = For("en");
  return {defaults, names ? *names : defaults, std::string(language)};
}

ImportTemplates TemplatesOf(const JsonParserScript& importer) {
  return {importer.passageParent.get(), importer.passageTemplate.get(), importer.choicePanelTemplate.get()};
}

ImportNames NamesOf(const RefScript& stage) {
  ImportNames names{stage.defaultNames, {}};
  for (const std::string_view code : kLanguageCodes) {
    // The stage is asked for "local_fr" while the list keeps "fr"; a code without a set is left
    // out, which is what makes For return null.
    if (const NameSet* set = stage.NameSetForLanguage("local_" + std::string(code)))
      names.byLanguage.emplace_back(std::string(code), *set);
  }
  return names;
}

StoryImport::StoryImport(const ImportTemplates& templates, ImportNames names, engine::Resources& resources)
    : names_(std::move(names)) {
  // A load error is kept as text instead of leaving the constructor, and ImportFile hands it back
  // for each chapter asked for.
  try {
    setupError_ = writer_.UseTemplates(templates, resources);
  } catch (const engine::LoadError& e) {
    setupError_ = e.what();
  }
}

std::string StoryImport::Prepare(std::string text, std::string_view language) const {
  static const NameSet kNoNames;
  const NameSet* names = names_.For(language);
  return PrepareStoryText(std::move(text), language, names_.defaults, names ? *names : kNoNames);
}

bool StoryImport::Parse(std::string_view text) {
  // The records were read from the previous document, so they go even if this read fails.
  records_.clear();
  return document_->Read(text);
}

PassageTextOptions StoryImport::TextOptions(std::string_view language) const {
  PassageTextOptions options;
  options.isArabic = language == "ar";
  if (options.isArabic)
    options.shapeArabic = [](std::string_view utf8, ArabicShapeOptions o) {
      // The three flags are passed by position between two option types, so their order must
      // match.
      return localisation::ShapeArabic(utf8, {o.rightToLeft, o.hideDiacritics, o.easternArabicDigits});
    };
  return options;
}

void StoryImport::ReadRecords(std::string_view language) {
  // Kept for Write, which must build its text options for the same language.
  language_ = language;
  const PassageTextOptions options = TextOptions(language);
  records_.clear();
  for (const DocumentPassage& passage : document_->Passages()) records_.push_back(ReadPassageFields(passage, options));
}

std::string_view StoryImport::Write(const std::string& chapterName) {
  ChapterCompletion completion(*document_, writer_.templateLinks(), TextOptions(language_));
  const std::string_view text = writer_.Write(chapterName, *document_, records_, completion);
  // Copied because the completion ends with this call.
  problems_ = completion.problems();
  return text;
}

std::vector<std::string> StoryImport::DroppedBlockLines() const {
  std::vector<std::string> lines;
  for (const DroppedBlock& dropped : document_->DroppedBlocks()) lines.push_back(document_->Describe(dropped));
  return lines;
}

ImportFileResult StoryImport::ImportFile(const std::string& dataFolder, const std::string& language, int n,
                                         const std::string& outFolder) {
  const std::string file = "CHAPTER" + std::to_string(n) + ".txt";
  const std::string label = language + "/" + file;
  if (!setupError_.empty()) return {label + ": " + setupError_, false};
  // The language becomes part of a path: only the game's own codes may.
  if (!IsKnownLanguageCode(language)) return {label + ": unknown import language \"" + language + "\"", false};

  std::optional<std::string> text = engine::ReadWholeFile(fs::path(dataFolder) / language / file);
  if (!text) return {label + ": missing file", false};
  // A copy is prepared, because the checker also takes the text as written.
  const std::string prepared = Prepare(*text, language);
  if (!Parse(prepared)) return {label + ": " + document_->Error(), false};
  ReadRecords(language);
  // The checker's errors are the import's: a chapter that cannot be played through is never made.
  const PreparedStory made{prepared, document_.get(), records_, language != "ar"};
  std::string refused;
  for (const CheckProblem& problem : CheckStoryText(label, *text, names_.CheckContextFor(language), &made)) {
    // Warnings do not stop the import and are not passed on in its result.
    if (problem.severity != CheckSeverity::Error) continue;
    if (!refused.empty()) refused += '\n';
    refused += problem.Line();
  }
  if (!refused.empty()) return {refused, false};
  const std::string name = language + "Chapter" + std::to_string(n);
  const std::string_view asset = Write(name);
  if (!problems_.empty()) return {Lines(label, problems_), false};

  const std::string resource = "Chapters/local_" + language + "/" + name;
  std::string error;
  if (!WriteFile(fs::path(outFolder) / (resource + ".json"), asset, error)) return {label + ": " + error, false};
  std::string line = label + ": made " + resource + " (" + std::to_string(records_.size()) + " passages)";
  // A dropped block does not by itself refuse the chapter; it is told on the same line.
  for (const std::string& dropped : DroppedBlockLines()) line += "; " + dropped;
  return {line, true};
}

}  // namespace story
