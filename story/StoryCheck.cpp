/*
 * Checks the text of one chapter and returns its problems as a list, those of the whole document
 * first. CheckStoryText makes a new Checker for each text. Its Run reads the document or borrows
 * the caller's, gathers the fields of the passages, indexes their names and follows their links,
 * and then judges passages, scene items and reachability. That order is needed: the name index
 * feeds the followed links, and the later checks use both. Findings pass through Add, which drops
 * repeats, and leave through Finish, which sorts them.
 */
#include "story/StoryCheck.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <unordered_map>

#include "engine/TextCase.h"
#include "story/BackgroundCodes.h"
#include "story/ChapterConventions.h"
#include "story/MessageText.h"
#include "story/NameReplacement.h"
#include "story/PassageText.h"
#include "story/StoreKeys.h"
#include "story/StoryCheckStage.h"
#include "story/StoryDocument.h"

namespace story {
namespace {

// Used in place of a passage index for problems of the whole text; as the largest size_t it cannot
// be a real index.
constexpr size_t kWholeDocument = static_cast<size_t>(-1);

bool IsChapterEnd(std::string_view name) {
  return engine::UpperInvariantEquals(name, "CHAPTEREND") ||
         engine::UpperInvariantEquals(name, "CHAPTEREND1");
}

// Edit distance with adjacent transpositions counted as one edit, the commonest typing slip.
size_t EditDistance(std::string_view a, std::string_view b) {
  // Three rows are enough, because a transposition looks back two rows and the other edits one.
  // "CHAGNE" against "CHANGE" costs 1; without the transposition it would cost 2.
  std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      // The guards keep j - 2 in range and make sure that before already holds row i - 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // After both swaps before holds row i - 1 and previous row i; current holds an old row that
    // the next round overwrites. The result is therefore read from previous, which is also right
    // when a is empty.
    before.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

// The known tag a tag is probably a slip for, or empty.
std::string_view LikelyMeantTag(std::string_view tag) {
  // A known tag or a price tag is right as it stands and gets no suggestion.
  if (FindKnownTag(tag) != kKnownTags.size() || IsPriceTag(tag)) return {};
  const std::string upper = engine::ToUpperInvariant(tag);
  std::string_view best;
  // Starting at 3 lets at most two edits count as a slip. The strict comparison below keeps the
  // earlier of two equally near tags.
  size_t bestDistance = 3;
  for (const std::string_view known : kKnownTags) {
    const size_t lengthGap =
        upper.size() > known.size() ? upper.size() - known.size() : known.size() - upper.size();
    // The distance is never smaller than the difference in length, so a tag that cannot beat the
    // best one is skipped without filling the table.
    if (lengthGap >= bestDistance) continue;
    const size_t distance = EditDistance(upper, known);
    if (distance >= 1 && distance < bestDistance) {
      best = known;
      bestDistance = distance;
    }
  }
  return best;
}

// Serves one run over one text: the indexes and findings are not reset between runs. It holds
// views and spans into the parsed document and the caller's records, so those must live until Run
// returns.
class Checker {
 public:
  Checker(std::string_view fileLabel, const CheckContext& context) : file_(fileLabel), context_(context) {}

  std::vector<CheckProblem> Run(std::string_view text, const PreparedStory* prepared) {
    // When the preparation changed nothing, the caller's document is this one.
    const bool unchanged = prepared && prepared->text == text;
    const StoryDocument* document = unchanged ? prepared->document : &document_;
    // Read is called only when the caller's document cannot serve; the pointer above already
    // refers to document_, which this fills.
    if (!unchanged && !document_.Read(text)) {
      Add(kWholeDocument, CheckSeverity::Error, document_.Error());
      return Finish();
    }
    // Must be set before Add gets a passage index, because Add looks the name up here.
    passages_ = document->Passages();
    for (const DroppedBlock& dropped : document->DroppedBlocks())
      Add(dropped.passage, CheckSeverity::Error, dropped.message);
    // The preparation only exchanges names and codes, never brackets, markup or tags: the caller's plain records
    // judge the errors as the passages' own would (a mood named in a warning may differ).
    if (prepared && prepared->plainFields && prepared->fields.size() == passages_.size()) {
      fields_ = prepared->fields;
    } else {
      for (size_t i = 0; i < passages_.size(); ++i) ownFields_.push_back(ReadPassageFields(passages_[i]));
      // The span is taken once the vector is full, as a later push_back could move the elements
      // and leave it dangling.
      fields_ = ownFields_;
    }
    IndexNames();
    FollowLinks();
    for (size_t i = 0; i < passages_.size(); ++i) CheckPassage(i);
    CheckSceneItems(text, prepared);
    CheckReachability();
    return Finish();
  }

 private:
  // Records one problem. A passage without a name is called by its number counted from 1, so index
  // 4 becomes "passage 5".
  void Add(size_t passage, CheckSeverity severity, std::string message) {
    CheckProblem problem;
    problem.file = file_;
    if (passage != kWholeDocument) {
      problem.passage = passages_[passage].name.empty() ? Joined({"passage ", std::to_string(passage + 1)})
                                                        : std::string(passages_[passage].name);
    }
    problem.severity = severity;
    problem.message = std::move(message);
    // Problems that would print the same line count as one, for example the same bad link used
    // twice in a passage.
    if (!seen_.insert(problem.Line()).second) return;
    found_.push_back({passage, std::move(problem)});
  }

  std::vector<CheckProblem> Finish() {
    // Whole-document problems go first, then passages in order, each in the order found.
    const auto rank = [](size_t passage) { return passage == kWholeDocument ? 0 : passage + 1; };
    std::stable_sort(found_.begin(), found_.end(),
                     [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    std::vector<CheckProblem> problems;
    problems.reserve(found_.size());
    for (auto& entry : found_) problems.push_back(std::move(entry.second));
    return problems;
  }

  void IndexNames() {
    for (size_t i = 0; i < passages_.size(); ++i) {
      const std::string_view name = passages_[i].name;
      const auto earlier = byName_.find(name);
      if (earlier != byName_.end()) {
        Add(i, CheckSeverity::Warning,
            Joined({"passage name ", Quoted(name), " is used again (first by passage ",
                    std::to_string(earlier->second + 1), "); the later one wins"}));
      }
      // The last passage of a name becomes the target of links to it, and the last START becomes
      // the beginning. Every name ends up in the map, which CheckReachability relies on.
      byName_[name] = i;
      if (engine::UpperInvariantEquals(name, "START")) start_ = i;
    }
  }

  // What the game can go on to from each passage: going on from a chapter end with a tap or the first choice
  // ends the chapter instead of following link 0; missing targets and links to their own passage are errors.
  void FollowLinks() {
    followed_.resize(passages_.size());
    for (size_t at = 0; at < passages_.size(); ++at) {
      const auto links = passages_[at].links;
      // A chapter end with links to A and B therefore goes on to B alone.
      for (size_t link = IsChapterEnd(passages_[at].name) ? 1 : 0; link < links.size(); ++link) {
        const auto target = byName_.find(LinkTarget(links[link]));
        // Links left out here are not reported here; CheckPassage does that.
        if (target != byName_.end() && target->second != at) followed_[at].push_back(target->second);
      }
    }
  }

  // Judges a passage by its links, mood, prices and tags. CheckTags runs on both ways out, so the
  // early return skips only the completion step.
  void CheckPassage(size_t i) {
    const DocumentPassage& passage = passages_[i];
    const PassageFields& fields = fields_[i];

    for (const std::string_view link : passage.links) {
      const std::string_view target = LinkTarget(link);
      // The game closes a chapter that reaches such a link: the player would be sent home mid-story.
      if (target == passage.name) {
        Add(i, CheckSeverity::Error,
            Joined({"link ", Quoted(link), " leads to its own passage: the chapter would stop there"}));
        continue;
      }
      if (byName_.contains(target)) continue;
      // The target is added to the message only where it differs from the whole link text.
      Add(i, CheckSeverity::Error,
          Joined({"link ", Quoted(link), " goes to a missing passage", target == link ? "" : " ",
                  target == link ? "" : Quoted(target)}));
    }

    if (fields.moodBracketUnreadable) {
      Add(i, CheckSeverity::Error,
          "the mood bracket cannot be read (\")\" missing or before \"(\"): the passage would lose its text, "
          "mood "
          "and links");
    }
    if (fields.noLinkMarkup && fields.text && fields.text->find('(') != std::string::npos) {
      Add(i, CheckSeverity::Warning,
          "no link markup (\"\\n\\n[[...]]\"): the mood is not read and the brackets stay in the line");
    }
    if (fields.emotion && !IsKnownMood(*fields.emotion)) {
      Add(i, CheckSeverity::Warning,
          Joined({"mood ", Quoted(*fields.emotion),
                  " is not in the mood table: the speaker has no pose for it"}));
    }

    // Only price tags and too many links make completion errors or priced labels.
    if (passage.links.size() <= kMaxOptions &&
        std::none_of(passage.tags.begin(), passage.tags.end(), [](std::string_view tag) { return IsPriceTag(tag); })) {
      CheckTags(i);
      return;
    }
    const CompletionResult completion = CompletePassage(passage, fields.tagValues);
    for (const std::string& error : completion.errors) Add(i, CheckSeverity::Error, error);
    for (size_t slot = 0; slot < completion.completion.optionLabels.size(); ++slot) {
      // Price 0 means the option is free, and the label of a free option may repeat or equal a
      // stored key.
      if (completion.completion.prices[slot] == 0) continue;
      const std::string& label = completion.completion.optionLabels[slot];
      // The label itself serves as the key, so a priced choice called "gems" or "chapterBought3"
      // is an error.
      if (store_keys::IsGameStoreKey(label)) {
        Add(i, CheckSeverity::Error,
            Joined({"priced label ", Quoted(label),
                    " is a key of the saved game: paying for it would overwrite that key"}));
      }
      // An existing entry stays untouched, so a repeat is reported against the first passage that
      // priced the label, even if that is this same passage.
      const auto [earlier, isNew] = pricedLabels_.try_emplace(label, i);
      if (!isNew) {
        Add(i, CheckSeverity::Warning,
            Joined({"priced label ", Quoted(label), " is also priced in passage ",
                    Quoted(passages_[earlier->second].name), ": paying once frees both"}));
      }
    }

    CheckTags(i);
  }

  void CheckTags(size_t i) {
    const DocumentPassage& passage = passages_[i];
    if (!passage.hasTags) return;
    for (const std::string_view tag : passage.tags) {
      // An empty answer covers both a correct tag and one too far from all known tags; neither is
      // reported.
      const std::string_view meant = LikelyMeantTag(tag);
      if (!meant.empty())
        Add(i, CheckSeverity::Warning, Joined({"tag ", Quoted(tag), " looks like a misspelt ", Quoted(meant)}));
    }
  }

  // Scene items are judged after the import's own text preparation, so they are what the stage will be given.
  void CheckSceneItems(std::string_view text, const PreparedStory* given) {
    const bool arabic = context_.language == "ar";
    // Arabic items are matched with the default names, those of any other language with its own
    // set.
    const NameSet& stageNames = arabic ? context_.defaultNames : context_.languageNames;
    // With a caller's story this stays empty and is not used, because the branch on given comes
    // first.
    const std::string prepared =
        given ? std::string()
              : PrepareStoryText(std::string(text), context_.language, context_.defaultNames, context_.languageNames);
    std::vector<PassageFields> ownPreparedFields;
    std::span<const PassageFields> preparedFields;
    if (given) {
      // Shaping leaves the scene items as they are: the caller's records serve whatever its text options.
      if (given->document->Passages().size() != passages_.size()) {
        Add(kWholeDocument, CheckSeverity::Error,
            Joined({"the name replacement for ", Quoted(context_.language),
                    " changes the passages of the document"}));
        return;
      }
      if (given->plainFields) {
        preparedFields = given->fields;
      } else {
        // Shaped speakers are display text: the stage knows them by the names as written.
        for (const DocumentPassage& passage : given->document->Passages()) {
          ownPreparedFields.push_back(ReadPassageFields(passage));
        }
        preparedFields = ownPreparedFields;
      }
    } else if (prepared == text) {
      preparedFields = fields_;
    } else {
      // This document is gone after the block while ownPreparedFields lives on, so nothing read
      // from those fields later may be a view into it.
      StoryDocument preparedDocument;
      if (!preparedDocument.Read(prepared)) {
        Add(kWholeDocument, CheckSeverity::Error,
            Joined({"after the name replacement for ", Quoted(context_.language), ": ",
                    preparedDocument.Error()}));
        return;
      }
      if (preparedDocument.Passages().size() != passages_.size()) {
        Add(kWholeDocument, CheckSeverity::Error,
            Joined({"the name replacement for ", Quoted(context_.language),
                    " changes the passages of the document"}));
        return;
      }
      for (const DocumentPassage& passage : preparedDocument.Passages()) {
        ownPreparedFields.push_back(ReadPassageFields(passage));
      }
      preparedFields = ownPreparedFields;
    }

    for (size_t i = 0; i < passages_.size(); ++i) {
      const DocumentPassage& passage = passages_[i];
      const bool taggedChange =
          passage.hasTags && std::any_of(passage.tags.begin(), passage.tags.end(), [](std::string_view tag) {
            return engine::UpperInvariantEquals(tag, "CHANGE");
          });
      if (!taggedChange) continue;
      // The tag was read from the passage as given, the items come from the prepared text; the
      // shared index joins the two.
      const PassageFields& fields = preparedFields[i];
      if (!fields.isChangeScene) {
        Add(i, CheckSeverity::Error,
            "\"CHANGE\" passage without items: put them on the first line of the text, then a line break "
            "(the tags "
            "after \"CHANGE\" are not read either)");
        continue;
      }
      if (fields.itemsToActivate.empty()) {
        Add(i, CheckSeverity::Error, "\"CHANGE\" passage without items: the first line of its text is empty");
      }
      for (const std::string& item : fields.itemsToActivate) {
        if (item.empty()) {
          Add(i, CheckSeverity::Error, "empty scene item: two \"-\" with nothing but blanks between them");
        } else if (!IsBackgroundCode(item) && !FindNameSlot(stageNames, item)) {
          // The language is named only when its own set was searched, so not for Arabic or an
          // empty language.
          Add(i, CheckSeverity::Error,
              Joined({"scene item ", Quoted(item), " is neither a background code nor a character name",
                      arabic || context_.language.empty() ? "" : " of ",
                      arabic || context_.language.empty() ? "" : Quoted(context_.language)}));
        }
      }
    }
    // Needs followed_ complete. start_ may still be empty here, since a missing START is reported
    // only by the next check.
    for (StageProblem& problem :
         FindStageProblems({passages_, preparedFields, followed_, start_}, stageNames)) {
      Add(problem.passage, CheckSeverity::Warning, std::move(problem.message));
    }
  }

  void CheckReachability() {
    // Stops after one error: without a START there is nowhere to walk from, and each passage would
    // count as unreachable.
    if (!start_) {
      Add(kWholeDocument, CheckSeverity::Error, "no passage named START: the chapter cannot begin");
      return;
    }
    std::vector<bool> reached(passages_.size(), false);
    std::vector<size_t> pending{*start_};
    // Passages are marked when pushed, not when popped, so each enters pending once and circles of
    // links come to an end. If START leads to A and B and both lead to CHAPTEREND, B pushes
    // CHAPTEREND and A then skips it.
    reached[*start_] = true;
    bool endReached = false;
    while (!pending.empty()) {
      const size_t at = pending.back();
      pending.pop_back();
      // The walk does not stop at a chapter end, because its links from 1 on can still be taken.
      endReached = endReached || IsChapterEnd(passages_[at].name);
      for (const size_t next : followed_[at]) {
        if (reached[next]) continue;
        reached[next] = true;
        pending.push_back(next);
      }
    }
    // The lookup with at() cannot throw, as IndexNames has entered the name of every passage.
    for (size_t i = 0; i < passages_.size(); ++i) {
      // A passage hidden by a later one of the same name has its own warning already.
      if (!reached[i] && byName_.at(passages_[i].name) == i) {
        Add(i, CheckSeverity::Warning, Joined({"not reachable from ", Quoted(passages_[*start_].name)}));
      }
    }
    // START leading to A and A back to START has only valid links, yet it is an error here because
    // the walk meets no end.
    if (!endReached) {
      Add(kWholeDocument, CheckSeverity::Error,
          "no chapter end (\"CHAPTEREND\" or \"CHAPTEREND1\") can be reached from " +
              Quoted(passages_[*start_].name));
    }
  }

  std::string file_;
  // Held by reference, so the caller's context must outlive the checker.
  const CheckContext& context_;
  // Stays unread when the caller's document is used.
  StoryDocument document_;
  std::span<const DocumentPassage> passages_;
  // Filled only when the caller's plain records cannot be used; fields_ refers to one or the
  // other.
  std::vector<PassageFields> ownFields_;
  std::span<const PassageFields> fields_;
  std::unordered_map<std::string_view, size_t> byName_;
  // For each passage index, the indexes the game can go on to; a target may appear twice.
  std::vector<std::vector<size_t>> followed_;
  std::unordered_map<std::string, size_t> pricedLabels_;
  std::optional<size_t> start_;
  std::set<std::string> seen_;
  std::vector<std::pair<size_t, CheckProblem>> found_;
};

}  // namespace

// Gives "file: passage: error: message", without the passage part when that is empty. Add compares
// these lines to find repeats, so dropping a part here would also merge problems that differ only
// in it.
std::string CheckProblem::Line() const {
  std::string line = file;
  line += ": ";
  if (!passage.empty()) {
    line += passage;
    line += ": ";
  }
  line += severity == CheckSeverity::Error ? "error: " : "warning: ";
  line += message;
  return line;
}

std::string_view LanguageOfStoryPath(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  // The last part of the path is cut off and the folder just above it is compared; a path without
  // a folder has no language.
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  std::string_view folder = path.substr(0, slash);
  // Keeps only the innermost folder: both "ar/one" and "stories/ar/one" leave "ar".
  folder = folder.substr(folder.rfind('/') == std::string_view::npos ? 0 : folder.rfind('/') + 1);
  for (const std::string_view code : kLanguageCodes) {
    // The match is exact, and the view returned comes from the table, not from path, so it does
    // not depend on the caller's text.
    if (folder == code) return code;
  }
  return {};
}

// prepared may be null; the text is then prepared here with the names in the context, and parsed
// again if that changes it.
std::vector<CheckProblem> CheckStoryText(std::string_view fileLabel, std::string_view text,
                                         const CheckContext& context, const PreparedStory* prepared) {
  return Checker(fileLabel, context).Run(text, prepared);
}

}  // namespace story
