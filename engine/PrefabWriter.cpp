#include "engine/PrefabWriter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace engine {

namespace {

constexpr uint64_t kOnes = ~uint64_t{0} / 255;
constexpr uint64_t kHighBits = kOnes * 0x80;
constexpr size_t kWorstEscape = 6;  // "\u001f" for one byte

// The high bit of each byte of `word` that JSON needs escaped: below 0x20, '"' or '\\' (0x80 and up are fine).
// The lowest flagged byte is always a true one; a higher one may not be.
uint64_t EscapeBytes(uint64_t word) {
  auto zeroBytes = [](uint64_t w) { return (w - kOnes) & ~w & kHighBits; };
  const uint64_t control = (word - kOnes * 0x20) & ~word & kHighBits;
  return control | zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\'));
}

// As EscapeBytes, and also 0x80 and up, which start multi-byte characters that need checking.
uint64_t SpecialBytes(uint64_t word) { return EscapeBytes(word) | (word & kHighBits); }

#if defined(__SSE2__)
// A bit for each of the 16 bytes that JSON needs escaped (as EscapeBytes).
unsigned EscapeMaskOf16(__m128i bytes) {
  // Compared as signed bytes, 0x80 and up are below 0x20 too: they are taken out again.
  const __m128i signedLow = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
  const __m128i high = _mm_cmplt_epi8(bytes, _mm_setzero_si128());
  const __m128i quote = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
  const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
  const __m128i control = _mm_andnot_si128(high, signedLow);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(quote, backslash))));
}

// Where the first byte of the 16 at `p` that needs a closer look lies (as SpecialBytes), or 16 for none.
unsigned FirstSpecialOf16(const unsigned char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto mask = EscapeMaskOf16(bytes) | static_cast<unsigned>(_mm_movemask_epi8(bytes));
  return mask == 0 ? 16 : static_cast<unsigned>(std::countr_zero(mask));
}
#endif

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at `p` (lead byte 0x80 or up), or 0 when it is not one.
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = p[0];
  const size_t left = static_cast<size_t>(end - p);
  if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && IsContinuation(p[1]) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    if (lead == 0xE0 && p[1] < 0xA0) return 0;   // overlong
    if (lead == 0xED && p[1] >= 0xA0) return 0;  // a surrogate half
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) return 0;
    if (lead == 0xF0 && p[1] < 0x90) return 0;   // overlong
    if (lead == 0xF4 && p[1] >= 0x90) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

char* PutEscape(char* out, unsigned char byte) {
  char second = 0;
  switch (byte) {
    case '"':
      second = '"';
      break;
    case '\\':
      second = '\\';
      break;
    case '\b':
      second = 'b';
      break;
    case '\f':
      second = 'f';
      break;
    case '\n':
      second = 'n';
      break;
    case '\r':
      second = 'r';
      break;
    case '\t':
      second = 't';
      break;
    default: {
      constexpr char kHex[] = "0123456789abcdef";
      const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
      std::memcpy(out, escaped, sizeof escaped);
      return out + sizeof escaped;
    }
  }
  out[0] = '\\';
  out[1] = second;
  return out + 2;
}

// Writes `text` as a JSON string at `out`, which has room for kWorstEscape bytes per byte and the quotes.
char* PutJsonString(char* out, std::string_view text) {
  *out++ = '"';
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  const auto* run = p;  // start of the bytes not copied yet
  auto flush = [&] {
    const size_t length = static_cast<size_t>(p - run);
    std::memcpy(out, run, length);
    out += length;
  };
  while (p < end) {
#if defined(__SSE2__)
    if (end - p >= 16) {
      const unsigned first = FirstSpecialOf16(p);
      p += first;
      if (first == 16) continue;
    } else
#endif
    if (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      const uint64_t special = SpecialBytes(word);
      if (special == 0) {
        p += 8;
        continue;
      }
      if constexpr (std::endian::native == std::endian::little) p += std::countr_zero(special) / 8;
    }
    const unsigned char byte = *p;
    if (byte >= 0x80) {
      if (const size_t length = Utf8Length(p, end)) {
        p += length;
        continue;
      }
      flush();
      std::memcpy(out, "\xEF\xBF\xBD", 3);  // U+FFFD: a file must stay readable whatever bytes a text holds
      out += 3;
      run = ++p;
      continue;
    }
    if (byte >= 0x20 && byte != '"' && byte != '\\') {
      ++p;
      continue;
    }
    flush();
    out = PutEscape(out, byte);
    run = ++p;
  }
  flush();
  *out++ = '"';
  return out;
}

// PutJsonString for well-formed UTF-8: only quotes, backslashes and control characters are escaped. `out` has
// room for kWorstEscape bytes per byte, the quotes and 16 more: blocks of 16 are stored whole.
char* PutWellFormedJsonString(char* out, std::string_view text) {
  *out++ = '"';
  const char* p = text.data();
  const char* const end = p + text.size();
#if defined(__SSE2__)
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned escapes = EscapeMaskOf16(bytes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    if (escapes == 0) {
      p += 16;
      out += 16;
      continue;
    }
    const auto clean = static_cast<size_t>(std::countr_zero(escapes));
    p += clean;
    out = PutEscape(out + clean, static_cast<unsigned char>(*p));
    ++p;
  }
  // The last bytes of a longer text as the 16 that end it: when none of those needs escaping, the ones
  // before the rest were copied as they are, so storing all 16 again changes nothing there.
  if (p < end && text.size() >= 16) {
    const auto left = static_cast<size_t>(end - p);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
    if (EscapeMaskOf16(bytes) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out - (16 - left)), bytes);
      out += left;
      p = end;
    }
  }
#endif
  // A short text (names, links) as two words of eight that may overlap, when neither needs escaping.
  if (const auto left = static_cast<size_t>(end - p); left >= 8 && left <= 16) {
    uint64_t first, last;
    std::memcpy(&first, p, 8);
    std::memcpy(&last, end - 8, 8);
    if (EscapeBytes(first) == 0 && EscapeBytes(last) == 0) {
      std::memcpy(out, &first, 8);
      std::memcpy(out + left - 8, &last, 8);
      out += left;
      p = end;
    }
  }
  for (; p < end; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 0x20 && byte != '"' && byte != '\\')
      *out++ = *p;
    else
      out = PutEscape(out, byte);
  }
  *out++ = '"';
  return out;
}

// Whether the text reads back as exactly `value` through a double, as the scene-file reader reads numbers.
bool ReadsBackAs(const char* begin, const char* end, float value) {
  double read = 0;
  auto [stop, error] = std::from_chars(begin, end, read);
  return error == std::errc() && stop == end && static_cast<float>(read) == value;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  const size_t start = out.size();
  out.resize(start + text.size() * kWorstEscape + 2);
  char* const stop = PutJsonString(out.data() + start, text);
  out.resize(static_cast<size_t>(stop - out.data()));
}

// Index paths of every object being written, kept back to back in one string and found by object address.
struct PrefabWriter::PathTable {
  struct Slot {
    const GameObject* object = nullptr;
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  std::string paths;
  std::vector<Slot> slots;
  size_t shift = 64;

  static size_t Count(const GameObject& object) {
    size_t count = 1;
    for (const auto& child : object.children()) count += Count(*child);
    return count;
  }

  size_t Home(const GameObject* object) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> shift);
  }

  void Build(const std::vector<const GameObject*>& roots) {
    size_t count = 0;
    for (const GameObject* root : roots) count += Count(*root);
    size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    slots.assign(capacity, Slot{});
    shift = 64 - static_cast<size_t>(std::countr_zero(capacity));
    paths.clear();
    std::string path;
    for (size_t i = 0; i < roots.size(); ++i) {
      path.assign(1, '@');
      path.append(std::to_string(i));
      Add(*roots[i], path);
    }
  }

  void Add(const GameObject& object, std::string& path) {
    const size_t mask = slots.size() - 1;
    size_t at = Home(&object);
    while (slots[at].object) at = (at + 1) & mask;
    slots[at] = {&object, static_cast<uint32_t>(paths.size()), static_cast<uint32_t>(path.size())};
    paths.append(path);
    const size_t length = path.size();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
      char digits[24];
      digits[0] = '/';
      const auto [stop, error] = std::to_chars(digits + 1, digits + sizeof digits, i);
      path.append(digits, static_cast<size_t>(stop - digits));
      Add(*object.Child(i), path);
      path.resize(length);
    }
  }

  const Slot* Find(const GameObject* object) const {
    if (slots.empty()) return nullptr;
    const size_t mask = slots.size() - 1;
    for (size_t at = Home(object);; at = (at + 1) & mask) {
      if (slots[at].object == object) return &slots[at];
      if (!slots[at].object) return nullptr;
    }
  }
};

PrefabWriter::PrefabWriter() : paths_(std::make_unique<PathTable>()) {}

PrefabWriter::~PrefabWriter() = default;

std::string PrefabWriter::TakeText() {
  buffer_.resize(size_);
  size_ = 0;
  return std::move(buffer_);
}

void PrefabWriter::Grow(size_t bytes) {
  // Doubling keeps the zero-filling of resize at about one pass over the final text.
  buffer_.resize(std::max(buffer_.size() * 2, size_ + bytes + 4096));
}

void PrefabWriter::BeginTree(const GameObject& root) {
  roots_ = {&root};
  paths_->Build(roots_);
  treeContext_.reset();
  recent_.clear();
}

void PrefabWriter::WritePrefab(const GameObject& root) {
  BeginTree(root);
  Raw("{\"prefab\":");
  WriteObject(root);
  Raw('}');
}

void PrefabWriter::WriteObjectTree(const GameObject& root) {
  BeginTree(root);
  WriteObject(root);
}

void PrefabWriter::WriteObject(const GameObject& object) {
  Raw("{\"name\":");
  String(object.name());
  if (!object.activeSelf()) Raw(",\"active\":false");
  const Transform& t = object.transform;
  if (t.localPosition != Vec3{}) {
    Raw(",\"position\":");
    Floats(&t.localPosition.x, 3);
  }
  if (t.localScale != Vec3{1, 1, 1}) {
    Raw(",\"scale\":");
    Floats(&t.localScale.x, 3);
  }
  if (t.localRotation != 0) {
    Raw(",\"rotation\":");
    Float(t.localRotation);
  }
  if (!object.components().empty()) {
    Raw(",\"components\":[");
    bool first = true;
    for (const auto& c : object.components()) {
      if (!first) Raw(',');
      first = false;
      WriteComponent(*c);
    }
    Raw(']');
  }
  if (object.ChildCount() > 0) {
    Raw(",\"children\":[");
    bool first = true;
    for (const auto& child : object.children()) {
      if (!first) Raw(',');
      first = false;
      WriteObject(*child);
    }
    Raw(']');
  }
  Raw('}');
}

PrefabWriter::RecentComponents& PrefabWriter::RecentOf(const TypeInfo& type) {
  for (RecentComponents& recent : recent_)
    if (recent.type == &type) return recent;
  recent_.push_back({});
  recent_.back().type = &type;
  return recent_.back();
}

void PrefabWriter::WriteComponent(const Component& component) {
  const TypeInfo& type = component.type();
  const TypeInfo::FieldTexts& texts = type.WriterTexts();
  if (!texts.comparable) {
    WriteFields(component, type);
    return;
  }
  RecentComponents& recent = RecentOf(type);
  for (const RecentComponents::Entry& entry : recent.entries) {
    if (!entry.component || entry.component->enabled() != component.enabled()) continue;
    bool same = true;
    for (size_t i = 0; same && i < type.fields.size(); ++i)
      same = type.fields[i].sameText(*entry.component, component);
    if (!same) continue;
    char* at = Room(entry.length);  // before taking the pointer to the earlier text: it may move
    std::memcpy(at, buffer_.data() + entry.offset, entry.length);
    size_ += entry.length;
    return;
  }
  const size_t start = size_;
  WriteFields(component, type);
  recent.entries[recent.next] = {&component, start, size_ - start};
  recent.next = (recent.next + 1) % RecentComponents::kKept;
}

void PrefabWriter::WriteFields(const Component& component, const TypeInfo& type) {
  const TypeInfo::FieldTexts& texts = type.WriterTexts();
  Raw("{\"type\":");
  String(type.name);
  if (!component.enabled()) Raw(",\"enabled\":false");
  for (size_t i = 0; i < type.fields.size(); ++i) {
    const FieldInfo& field = type.fields[i];
    const size_t fieldStart = size_;
    Raw(texts.keys[i]);
    const size_t valueStart = size_;
    if (field.append) {
      field.append(component, *this);
    } else {
      nlohmann::json j;
      field.write(component, j, TreeContext());
      Raw(j.dump());
    }
    // Written and then taken back: comparing texts works for every kind of field alike.
    const std::optional<std::string>& fallback = texts.defaults[i];
    if (fallback && text().substr(valueStart) == *fallback) size_ = fieldStart;
  }
  Raw('}');
}

void PrefabWriter::Int(int64_t value) {
  char* at = Room(24);
  size_ += static_cast<size_t>(std::to_chars(at, at + 24, value).ptr - at);
}

void PrefabWriter::Float(float value) {
  if (!std::isfinite(value)) {
    Null();
    return;
  }
  // Whole numbers are the common case and need no checking; "-0" would read back as the integer 0.
  if (value >= -16777216.0f && value <= 16777216.0f && value == std::trunc(value)) {
    if (value == 0 && std::signbit(value))
      Raw(std::string_view("-0.0"));
    else
      Int(static_cast<int64_t>(value));
    return;
  }
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  FloatText& cached = floatTexts_[(bits * 0x9E3779B1u) >> 26];
  if (cached.length == 0 || cached.bits != bits) {
    char* const begin = cached.digits;
    char* const end = cached.digits + sizeof cached.digits;
    char* stop = std::to_chars(begin, end, value).ptr;
    // The reader goes through a double; in the rare case that rounds elsewhere, the double's exact digits do.
    if (!ReadsBackAs(begin, stop, value)) stop = std::to_chars(begin, end, static_cast<double>(value)).ptr;
    cached.bits = bits;
    cached.length = static_cast<uint8_t>(stop - begin);
  }
  Raw(std::string_view(cached.digits, cached.length));
}

void PrefabWriter::FloatKeepingKind(float value) {
  const size_t start = size_;
  Float(value);
  if (!std::isfinite(value)) return;
  if (text().substr(start).find_first_of(".eE") == std::string_view::npos) Raw(".0");
}

void PrefabWriter::Floats(const float* values, size_t count) {
  Raw('[');
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) Raw(',');
    Float(values[i]);
  }
  Raw(']');
}

void PrefabWriter::String(std::string_view text) {
  char* at = Room(text.size() * kWorstEscape + 2);
  size_ = static_cast<size_t>(PutJsonString(at, text) - buffer_.data());
}

void PrefabWriter::WellFormedString(std::string_view text) {
  char* at = Room(text.size() * kWorstEscape + 2 + 16);
  size_ = static_cast<size_t>(PutWellFormedJsonString(at, text) - buffer_.data());
}

void PrefabWriter::CallAfterTarget(std::string_view component, std::string_view operation,
                                   const Argument& argument) {
  Raw(",\"component\":");
  String(component);
  Raw(",\"operation\":");
  String(operation);
  if (!std::holds_alternative<std::monostate>(argument)) {
    Raw(",\"argument\":");
    std::visit(
        [this](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, int>)
            Int(value);
          else if constexpr (std::is_same_v<V, float>)
            FloatKeepingKind(value);
          else if constexpr (std::is_same_v<V, bool>)
            Bool(value);
          else if constexpr (std::is_same_v<V, std::string>)
            String(value);
        },
        argument);
  }
  Raw('}');
}

void PrefabWriter::ObjectPath(const GameObject* object) {
  if (!object) {
    Null();
    return;
  }
  const PathTable::Slot* slot = paths_->Find(object);
  if (!slot)
    throw LoadError("a field refers to \"" + object->Path() +
                    "\", which is not among the objects being written");
  char* at = Room(slot->length + 2);
  at[0] = '"';
  std::memcpy(at + 1, paths_->paths.data() + slot->offset, slot->length);
  at[slot->length + 1] = '"';
  size_ += slot->length + 2;
}

SaveContext& PrefabWriter::TreeContext() {
  if (!treeContext_) treeContext_ = std::make_unique<SaveContext>(roots_);
  return *treeContext_;
}

std::vector<std::optional<std::string>> PrefabWriter::ValueTexts(const TypeInfo& type,
                                                                 const Component& component) {
  std::vector<std::optional<std::string>> texts;
  texts.reserve(type.fields.size());
  for (const FieldInfo& field : type.fields) {
    PrefabWriter writer;  // no objects: a field holding a reference has no text here
    try {
      if (field.append) {
        field.append(component, writer);
      } else {
        nlohmann::json j;
        field.write(component, j, writer.TreeContext());
        writer.Raw(j.dump());
      }
      texts.emplace_back(writer.TakeText());
    } catch (const std::exception&) {
      texts.emplace_back(std::nullopt);
    }
  }
  return texts;
}

std::string WritePrefabText(const GameObject& root) {
  PrefabWriter writer;
  writer.WritePrefab(root);
  return writer.TakeText();
}

}  // namespace engine
