// The fast prefab writer: the JSON of SavePrefabFile streamed straight into text, without a document tree in
// between. Fields holding their type's default (the value of a newly made component) are left out, since
// loading leaves them at that value; floats are written in their shortest exact form; a component equal field
// by field to one written shortly before gets a copy of that one's text. The text loads with LoadPrefabFile
// into the same objects as the text of SavePrefabFile.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Argument.h"

namespace engine {

class Component;
class GameObject;
class SaveContext;
struct TypeInfo;

class PrefabWriter {
 public:
  PrefabWriter();
  ~PrefabWriter();
  PrefabWriter(const PrefabWriter&) = delete;
  PrefabWriter& operator=(const PrefabWriter&) = delete;

  // Adds {"prefab": root} to the text. Throws LoadError when a field refers to an object outside the root's
  // subtree.
  void WritePrefab(const GameObject& root);
  // Adds just the object's JSON, with index paths from `root` as root 0: the value of a file's template.
  void WriteObjectTree(const GameObject& root);

  std::string_view text() const { return {buffer_.data(), size_}; }
  std::string TakeText();
  // Empties the text, keeping the memory for the next file.
  void Clear() { size_ = 0; }

  // --- the text's pieces: used by the field traits (FieldTraits<M>::Append) and by callers writing copies of
  // templates by hand ---
  void Raw(char c) {
    *Room(1) = c;
    ++size_;
  }
  void Raw(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  void Bool(bool value) { Raw(value ? std::string_view("true") : std::string_view("false")); }
  void Null() { Raw(std::string_view("null")); }
  void Int(int64_t value);
  // A number that reads back as this float; non-finite values are written as null, as SavePrefabFile does.
  void Float(float value);
  // A number that reads back as a float, never as an integer (event arguments keep their kind).
  void FloatKeepingKind(float value);
  // [a, b, ...]: vectors and colours.
  void Floats(const float* values, size_t count);
  void String(std::string_view text);
  // The same for a text known to be well-formed UTF-8: its other bytes are copied without a look. The caller
  // answers for it (for instance by checking the whole text afterwards); a broken byte would make the file
  // unreadable.
  void WellFormedString(std::string_view text);
  // An event call after its target: ,"component":...,"operation":...[,"argument":...]}
  void CallAfterTarget(std::string_view component, std::string_view operation, const Argument& argument);
  // The object's index path ("@0/3/1") as a JSON text, or null for no object.
  void ObjectPath(const GameObject* object);
  // The document-tree form of the objects being written, for field kinds without a text writer of their own.
  SaveContext& TreeContext();

  // Each field's value as text in `component`; empty for a field that refers to an object, which has no text
  // outside a file.
  static std::vector<std::optional<std::string>> ValueTexts(const TypeInfo& type, const Component& component);

 private:
  struct PathTable;
  // The digits of recently written fractional floats: files repeat the same few values over and over.
  struct FloatText {
    uint32_t bits = 0;
    uint8_t length = 0;
    char digits[31];
  };
  // The last few components written of one type, with where their text lies.
  struct RecentComponents {
    static constexpr size_t kKept = 8;
    const TypeInfo* type = nullptr;
    struct Entry {
      const Component* component = nullptr;
      size_t offset = 0;
      size_t length = 0;
    };
    std::array<Entry, kKept> entries{};
    size_t next = 0;
  };

  char* Room(size_t bytes) {
    if (buffer_.size() - size_ < bytes) Grow(bytes);
    return buffer_.data() + size_;
  }
  void Grow(size_t bytes);
  void BeginTree(const GameObject& root);
  void WriteObject(const GameObject& object);
  void WriteComponent(const Component& component);
  void WriteFields(const Component& component, const TypeInfo& type);
  RecentComponents& RecentOf(const TypeInfo& type);

  std::string buffer_;  // longer than the text; the text is its first size_ bytes
  size_t size_ = 0;
  std::vector<const GameObject*> roots_;
  std::unique_ptr<PathTable> paths_;
  std::unique_ptr<SaveContext> treeContext_;
  std::vector<RecentComponents> recent_;
  std::array<FloatText, 64> floatTexts_{};
};

// {"prefab": root} as text, like SavePrefabFile(root).dump() but much faster.
std::string WritePrefabText(const GameObject& root);

// `text` as a JSON string (quotes included), appended to `out`. Invalid UTF-8 bytes become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace engine
