// The fast prefab writer against SavePrefabFile: what it writes loads into the same objects, for fields of
// every kind, odd texts and floats, defaults left out and components whose text it reuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Engine.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/PrefabWriter.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "tests/engine/TempAssets.h"

namespace engine {
namespace {

// A record nested inside a component. It holds a reference of its own, so references must also
// survive inside a record and inside a list of records.
struct Look {
  std::string name;
  float shine = 0.5f;
  ObjectRef wornBy;
  static void Describe(RecordBuilder<Look>& r) {
    r.Field("name", &Look::name).Field("shine", &Look::shine).Field("wornBy", &Look::wornBy);
  }
};

// Holds the field kinds the comparison covers: plain values, assets, references, an event, lists,
// a fixed array and records. To cover another kind, add a member, its line in Describe and a value
// in MakeEveryKind.
class WriterKinds : public Component {
 public:
  static void Describe(TypeBuilder<WriterKinds>& t) {
    t.Name("WriterKinds")
        .Field("flag", &WriterKinds::flag)
        .Field("count", &WriterKinds::count)
        .Field("ratio", &WriterKinds::ratio)
        .Field("title", &WriterKinds::title)
        .Field("size", &WriterKinds::size)
        .Field("place", &WriterKinds::place)
        .Field("tint", &WriterKinds::tint)
        .Field("picture", &WriterKinds::picture)
        .Field("sound", &WriterKinds::sound)
        .Field("target", &WriterKinds::target)
        .Field("partner", &WriterKinds::partner)
        .Field("onTap", &WriterKinds::onTap)
        .Field("prices", &WriterKinds::prices)
        .Field("names", &WriterKinds::names)
        .Field("weights", &WriterKinds::weights)
        .Field("slots", &WriterKinds::slots)
        .Field("targets", &WriterKinds::targets)
        .Field("look", &WriterKinds::look)
        .Field("looks", &WriterKinds::looks)
        .Op("Pick", &WriterKinds::Pick);
  }

  bool flag = true;  // defaults other than zero: a left-out field must come back as this
  int count = 7;
  float ratio = 0.25f;
  std::string title = "untitled";
  Vec2 size{3, 4};
  Vec3 place;
  Color tint;
  Sprite picture;
  AudioClip sound;
  ObjectRef target;
  CompRef<WriterKinds> partner;
  Event onTap;
  std::vector<int> prices{1, 2};
  std::vector<std::string> names;
  std::vector<float> weights;
  std::array<int, 3> slots{};
  std::vector<ObjectRef> targets;
  Look look;
  std::vector<Look> looks;

  // Does nothing, because the events here are saved and loaded but not invoked; only the
  // operation's name and argument matter.
  void Pick(int) {}
};

// Only kinds the writer can compare, so that it may reuse the text of an equal component.
class WriterPlain : public Component {
 public:
  static void Describe(TypeBuilder<WriterPlain>& t) {
    t.Name("WriterPlain")
        .Field("title", &WriterPlain::title)
        .Field("ratio", &WriterPlain::ratio)
        .Field("weights", &WriterPlain::weights)
        .Field("target", &WriterPlain::target);
  }
  std::string title;
  float ratio = 0;
  std::vector<float> weights;
  ObjectRef target;
};

class PrefabWriterTest : public ::testing::Test {
 protected:
  // The asset files are written before the engine is created over their folder, so MakeEveryKind
  // can load the picture and the sound by path.
  PrefabWriterTest() {
    Write("assets/Pictures/Heart.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    Write("assets/Sounds/Kiss.wav", "RIFF");
    engine_ = std::make_unique<Engine>(files_.Options());
  }
  ~PrefabWriterTest() override { engine_.reset(); }

  void Write(const std::string& relative, const std::string& bytes) { files_.Write(relative, bytes); }

  std::shared_ptr<GameObject> Load(const std::string& text) {
    // The parse throws on malformed JSON, so each load also checks the syntax of the written text.
    return LoadPrefabFile(*engine_, nlohmann::json::parse(text), "Prefabs/Written");
  }

  // Both writers' texts, loaded again, saved the slow way for comparison.
  void ExpectSameLoads(const GameObject& root) {
    const std::string fast = WritePrefabText(root);
    const nlohmann::json slow = SavePrefabFile(root);
    std::shared_ptr<GameObject> fromFast = Load(fast);
    std::shared_ptr<GameObject> fromSlow = LoadPrefabFile(*engine_, slow, "Prefabs/Slow");
    // The comparison is between JSON values, so spacing or key order in the fast text makes no
    // difference. It cannot tell -0.0 from 0.0, which compare equal as numbers; the tests check
    // that sign separately.
    EXPECT_EQ(SavePrefabFile(*fromFast), SavePrefabFile(*fromSlow)) << fast;
    // Comparing the two loads alone would miss a value that is lost in both of them. Comparing
    // with the JSON saved from the source tree catches that.
    EXPECT_EQ(SavePrefabFile(*fromFast), slow) << fast;
  }

  Engine& engine() { return *engine_; }

 private:
  // Declared before engine_, so the folder is set up first and outlives the engine that reads from
  // it.
  TempAssets files_{"prefabwriter"};
  std::unique_ptr<Engine> engine_;
};

// A tree whose fields hold every kind of value, with references inside it in every place one can stand.
std::shared_ptr<GameObject> MakeEveryKind(Engine& engine) {
  // The quotes in the name make object names go through escaping too, not just text fields.
  auto root = std::make_shared<GameObject>("Shop \"Main\"");
  auto shelf = std::make_shared<GameObject>("Shelf");
  auto hidden = std::make_shared<GameObject>("Hidden");
  // The tree is linked without any scene. The local pointers to shelf and hidden end with this
  // function, so the caller keeps the whole tree through root alone.
  root->AdoptChildForCopy(shelf);
  shelf->AdoptChildForCopy(hidden);
  hidden->SetActiveFlagForCopy(false);
  root->transform.localPosition = {1.5f, -2, 0.1f};
  root->transform.localScale = {2, 2, 1};
  root->transform.localRotation = 90;
  // Negative zero equals the default 0 under ==, so a writer that compared that way would leave it
  // out and lose the sign.
  shelf->transform.localPosition = {0, -0.0f, 3};

  auto* k = root->AddComponent<WriterKinds>();
  k->flag = false;
  // 2147483648 does not fit an int, so the smallest int has to be spelled as a subtraction.
  k->count = -2147483647 - 1;
  k->ratio = 0.1f;
  // Mixes characters with a short JSON escape, a control byte without one, and UTF-8 characters of
  // two and four bytes.
  k->title =
      "quote \" backslash \\ tab\t newline\n bell\x07 caf\xC3\xA9 \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 "
      "\xF0\x9F\x92\x9C";
  k->size = {1.0f / 3, 1e-7f};
  // The largest float, a negative value that rounds to the smallest subnormal, and 2^24, above
  // which floats can no longer hold every whole number.
  k->place = {3.4028235e38f, -1e-45f, 16777216.0f};
  k->tint = {0.18f, 0.1f, 0.16f, 1};
  k->picture = engine.resources().LoadSprite("Pictures/Heart");
  k->sound = engine.resources().LoadAudioClip("Sounds/Kiss");
  k->target = hidden.get();
  // One call for each kind of argument: integer, float, bool, text and none. The targets include
  // the root itself and null. The float is a whole number on purpose: written as a bare 2, it
  // could come back as an integer.
  k->onTap.calls = {{hidden.get(), "WriterKinds", "Pick", 3},
                    {shelf.get(), "WriterKinds", "Pick", 2.0f},
                    {root.get(), kObjectCallTarget, "SetActive", false},
                    {nullptr, "WriterKinds", "Pick", std::string("4")},
                    {shelf.get(), "WriterKinds", "Pick", {}}};
  // The default is {1, 2}, so an empty list has to be written out; if it were left out, loading
  // would bring the two prices back.
  k->prices = {};
  k->names = {"", "two", "dr\xC3\xA9i"};
  k->weights = {0.0f, -0.0f, 0.97f, 123456.79f, 1e-38f};
  k->slots = {4, 0, -4};
  k->targets = {root.get(), nullptr, hidden.get()};
  k->look = {"Gala", 1.25f, shelf.get()};
  k->looks = {{"Day", 0, nullptr}, {"Night", 0.75f, hidden.get()}};

  auto* other = shelf->AddComponent<WriterKinds>();  // left at its defaults
  other->SetEnabled(false);
  // This reference points down the tree, and third's points back up to k, so a target may stand
  // either after or before the component that names it.
  k->partner = other;
  auto* third = hidden->AddComponent<WriterKinds>();
  third->partner = k;
  // Empty is not the default here: leaving the title out would load it as "untitled".
  third->title.clear();
  return root;
}

TEST_F(PrefabWriterTest, EveryKindOfFieldLoadsAsTheSlowWritersText) {
  std::shared_ptr<GameObject> root = MakeEveryKind(engine());
  ExpectSameLoads(*root);

  std::shared_ptr<GameObject> loaded = Load(WritePrefabText(*root));
  auto* k = loaded->GetComponent<WriterKinds>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->title, root->GetComponent<WriterKinds>()->title);
  // References must land on the object at the same place in the loaded tree, not on the source
  // tree's object.
  EXPECT_EQ(k->target, loaded->Child(0)->Child(0));
  EXPECT_EQ(k->partner, loaded->Child(0)->GetComponent<WriterKinds>());
  EXPECT_FALSE(loaded->Child(0)->GetComponent<WriterKinds>()->enabled());
  EXPECT_FALSE(loaded->Child(0)->Child(0)->activeSelf());
  ASSERT_EQ(k->onTap.calls.size(), 5u);
  EXPECT_EQ(k->onTap.calls[0].argument, Argument(3));
  EXPECT_EQ(k->onTap.calls[1].argument, Argument(2.0f)) << "a whole float argument stays a float";
  EXPECT_EQ(k->onTap.calls[2].argument, Argument(false));
  EXPECT_EQ(k->onTap.calls[3].argument, Argument(std::string("4")));
  EXPECT_EQ(k->onTap.calls[4].argument, Argument());
  EXPECT_EQ(k->onTap.calls[3].target, nullptr);
  // Checked by sign bit, since -0.0 == 0.0 would let a lost sign pass.
  EXPECT_TRUE(std::signbit(k->weights[1]));
  EXPECT_TRUE(std::signbit(loaded->Child(0)->transform.localPosition.y));
}

TEST_F(PrefabWriterTest, DefaultsAreLeftOutAndComeBackAsTheTypesOwn) {
  auto root = std::make_shared<GameObject>("Plain");
  root->AddComponent<WriterKinds>();
  // The exact text pins what may be left out: the default transform, the active and enabled flags,
  // and each field still at its default.
  EXPECT_EQ(WritePrefabText(*root), R"({"prefab":{"name":"Plain","components":[{"type":"WriterKinds"}]}})");

  // A value set to another type's default, or back to its own, is written only when it differs.
  auto* k = root->GetComponent<WriterKinds>();
  // The default of count is 7, so 0 must appear in the text; without it the field would load as 7.
  k->count = 0;
  k->title = "untitled";
  EXPECT_EQ(WritePrefabText(*root),
            R"({"prefab":{"name":"Plain","components":[{"type":"WriterKinds","count":0}]}})");
  ExpectSameLoads(*root);
}

TEST_F(PrefabWriterTest, ComponentsEqualToEarlierOnesGetTheirOwnValues) {
  // Many near-copies, as in an imported chapter: the writer reuses the text of equal ones only.
  auto root = std::make_shared<GameObject>("Chapter");
  // Shared takes child position 0, so page i is child i + 1 when the loaded tree is read below.
  auto shared = std::make_shared<GameObject>("Shared");
  root->AdoptChildForCopy(shared);
  for (int i = 0; i < 12; ++i) {
    auto page = std::make_shared<GameObject>("Page" + std::to_string(i));
    root->AdoptChildForCopy(page);
    auto* first = page->AddComponent<WriterPlain>();
    // Pages 0 and 6 get fully equal first components: title "same" and the shared target. Pages 3
    // and 9 have that title too, but each must still point at itself.
    first->title = i % 3 == 0 ? "same" : "page " + std::to_string(i);
    first->target = i % 2 == 0 ? shared.get() : page.get();  // one object for all, or one each
    auto* second = page->AddComponent<WriterPlain>();
    second->title = "same";
    // A check with == would take page 7's component for a copy of page 6's and lose the sign.
    second->ratio = i == 7 ? -0.0f : 0.0f;  // equal as numbers, written apart
    second->weights = {1, i == 9 ? 2.5f : 2.0f};
    // Page 5's second component has the same field values as its neighbours'; only the enabled
    // flag sets it apart.
    if (i == 5) second->SetEnabled(false);
  }
  ExpectSameLoads(*root);
  std::shared_ptr<GameObject> loaded = Load(WritePrefabText(*root));
  for (int i = 0; i < 12; ++i) {
    GameObject* page = loaded->Child(static_cast<size_t>(i) + 1);
    // Both components have the same type, so they are told apart by position, in the order they
    // were added.
    auto* first = static_cast<WriterPlain*>(page->components()[0].get());
    EXPECT_EQ(first->title, i % 3 == 0 ? "same" : "page " + std::to_string(i));
    EXPECT_EQ(first->target, i % 2 == 0 ? loaded->Child(0) : page);
    auto* second = static_cast<WriterPlain*>(page->components()[1].get());
    EXPECT_EQ(std::signbit(second->ratio), i == 7) << i;
    EXPECT_EQ(second->weights[1], i == 9 ? 2.5f : 2.0f) << i;
    EXPECT_EQ(second->enabled(), i != 5) << i;
  }
}

TEST_F(PrefabWriterTest, FloatsReadBackExactly) {
  // Includes the smallest subnormal and smallest normal floats, the largest of either sign, 2^24
  // with the next float above it, and the float just after 1, where one digit too few would land
  // on a neighbour.
  const float kValues[] = {0.1f,
                           1.0f / 3,
                           0.97f,
                           2.5f,
                           -18,
                           1e-45f,
                           1.17549435e-38f,
                           3.4028235e38f,
                           -3.4028235e38f,
                           16777216,
                           16777218,
                           0.3f,
                           1e10f,
                           8.589973e9f,
                           123456.79f,
                           std::nextafter(1.0f, 2.0f),
                           7.038531e-26f,
                           9.999999e-9f,
                           -0.0f,
                           123456790.0f};
  for (float value : kValues) {
    PrefabWriter writer;
    writer.Float(value);
    // The parser reads a fraction as a double and then narrows it, so the digits must survive both
    // roundings. A bare -0 would be read as the integer zero and lose its sign.
    const float back = nlohmann::json::parse(writer.text()).get<float>();
    // The bytes are compared because == would accept 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << writer.text() << " for " << value;
  }
  PrefabWriter writer;
  // JSON has no number for NaN or infinity, so null takes their place and the text stays parsable.
  writer.Float(std::numeric_limits<float>::quiet_NaN());
  writer.Raw(',');
  writer.Float(std::numeric_limits<float>::infinity());
  EXPECT_EQ(writer.text(), "null,null") << "as SavePrefabFile writes them";
}

TEST_F(PrefabWriterTest, TextsOfAnyBytesStayReadableJson) {
  // Each byte that starts no well-formed UTF-8 character becomes U+FFFD; everything else reads back as it
  // was.
  const std::string kReplaced = "\xEF\xBF\xBD";
  // The case with a NUL byte passes its length, 8, because a string built from the bare literal
  // would stop after "nul". Replacement goes byte by byte: the two bytes E2 82 give two U+FFFD,
  // not one for the broken sequence.
  const std::pair<std::string, std::string> kCases[] = {
      {"", ""},
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
      {"\x01\x1f\x7f\b\f\n\r\t\"\\/", "\x01\x1f\x7f\b\f\n\r\t\"\\/"},
      {"long enough for whole words \"quoted\" \xC3\xA9\xD9\x84\xE2\x82\xAC\xF0\x9F\x92\x9C.",
       "long enough for whole words \"quoted\" \xC3\xA9\xD9\x84\xE2\x82\xAC\xF0\x9F\x92\x9C."},
      {"\xC3", kReplaced},                                                  // cut short
      {"\xE2\x82", kReplaced + kReplaced},                                  // cut short, then a lone tail
      {"\xED\xA0\x80", kReplaced + kReplaced + kReplaced},                  // a surrogate half
      {"\xC0\xAF", kReplaced + kReplaced},                                  // overlong
      {"\xF4\x90\x80\x80", kReplaced + kReplaced + kReplaced + kReplaced},  // beyond U+10FFFF
      {"ok \xFF ok, and a longer tail to read in words",
       "ok " + kReplaced + " ok, and a longer tail to read in words"},
  };
  for (const auto& [text, expected] : kCases) {
    std::string json;
    AppendJsonString(json, text);
    // The parser rejects ill-formed UTF-8, so a stray byte left in the output would throw here
    // rather than just compare unequal.
    EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), expected) << json;
  }
}

TEST_F(PrefabWriterTest, WellFormedTextsAreWrittenAsTheCheckingWriterWritesThem) {
  // Escapes at block edges and texts shorter, as long as and longer than a block of 16 bytes.
  const std::string kCases[] = {
      "",
      "a",
      "\"",
      "eight by",
      "\"7 bytes",
      "9 bytes \"",
      "twelve\\bytes",
      "ctrl\x01in twelve",
      "fifteen bytes!!",
      "sixteen bytes!!!",
      "seventeen bytes!!",
      "\"at the start, and at the end\"",
      "fifteen bytes!!\"then a quote at 15",
      "sixteen bytes!!!\\then a backslash at 16",
      "tab\tnew line\nnul" + std::string(1, '\0') + "\x1f unit separator",
      "\xE2\x80\x99 quotes \xE2\x80\x99 across a block edge: \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xF0\x9F\x92\x9C\xF0\x9F\x92\x9C",
  };
  // Counting from 0, the quote at 15 is the last byte of the first block and the backslash at 16
  // is the first byte of the second, so an escape is tried on each side of the edge.
  for (const std::string& text : kCases) {
    PrefabWriter checked, unchecked;
    checked.String(text);
    unchecked.WellFormedString(text);
    EXPECT_EQ(unchecked.text(), checked.text());
    // Equal outputs could be equally wrong, so the text is also read back and compared with the
    // source.
    EXPECT_EQ(nlohmann::json::parse(unchecked.text()).get<std::string>(), text);
  }
}

TEST_F(PrefabWriterTest, AReferenceOutsideTheWrittenTreeIsRefused) {
  auto outside = std::make_shared<GameObject>("Outside");
  auto lone = std::make_shared<GameObject>("Lone");
  // Outside is not part of the tree under Lone, so the file has no place to refer to. Both writers
  // must throw; writing null instead would drop the link silently.
  lone->AddComponent<WriterKinds>()->target = outside.get();
  EXPECT_THROW(WritePrefabText(*lone), LoadError);
  EXPECT_THROW(SavePrefabFile(*lone), LoadError);
}

}  // namespace
}  // namespace engine
