/*
 * Keeps track of the place in a file for error messages and turns object references into paths and
 * back. While a file is read, references pile up with the place they were met; ResolveRefs then
 * looks each one up among the finished roots and runs its assignment. For writing, SaveContext
 * indexes all objects under the roots up front, so PathOf is a single lookup.
 */
#include "engine/FileContext.h"

#include <charconv>

#include "engine/GameObject.h"

namespace engine {

// Field and index parts join directly, others get a separator: file "a.json" with parts "Root",
// ".size" and "[2]" gives "a.json: Root.size[2]".
std::string LoadContext::Where() const {
  std::string where = file_;
  bool first = true;
  for (const auto& part : where_) {
    if (!part.empty() && (part[0] == '.' || part[0] == '[')) {
      where += part;
    } else {
      where += first ? ": " : " > ";
      where += part;
    }
    first = false;
  }
  return where;
}

void LoadContext::Fail(const std::string& message) const { throw LoadError(Where() + ": " + message); }

void LoadContext::DeferRef(std::string path, std::function<void(GameObject*)> assign) {
  // Where() is taken now, because the scopes that describe this place will have been closed by the
  // time the reference is resolved.
  pending_.push_back({std::move(path), Where(), std::move(assign)});
}

void LoadContext::ResolveRefs(const std::vector<GameObject*>& roots) {
  for (auto& p : pending_) {
    GameObject* target = ResolveFilePath(roots, p.path);
    if (!target) throw LoadError(p.where + ": no object \"" + p.path + "\" in this file");
    try {
      p.assign(target);
    } catch (const LoadError& e) {
      // Puts the place of the reference in front of errors thrown by the assignment itself, such
      // as a missing component.
      throw LoadError(p.where + ": " + e.what());
    }
  }
  pending_.clear();
}

GameObject* ResolveFilePath(const std::vector<GameObject*>& roots, const std::string& path) {
  std::string_view rest = path;
  if (!rest.empty() && rest[0] == '@') {
    rest.remove_prefix(1);
    GameObject* current = nullptr;
    bool first = true;
    while (!rest.empty()) {
      size_t slash = rest.find('/');
      std::string_view part = rest.substr(0, slash);
      size_t index = 0;
      auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      // The whole part must be a number, so "3x" or an empty part finds nothing.
      if (ec != std::errc() || end != part.data() + part.size()) return nullptr;
      if (first) {
        if (index >= roots.size()) return nullptr;
        current = roots[index];
        first = false;
      } else {
        // For "@0/3/1" this runs twice: child 3 of root 0, then child 1 of that.
        current = current->Child(index);
        if (!current) return nullptr;
      }
      if (slash == std::string_view::npos) break;
      rest.remove_prefix(slash + 1);
    }
    return current;
  }
  size_t slash = rest.find('/');
  std::string_view rootName = rest.substr(0, slash);
  for (GameObject* root : roots) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name, so if the rest of the path isn't under this one the search goes on
    // with the next.
    if (GameObject* found = root->Find(rest.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
void IndexPaths(const GameObject& object, const std::string& path,
                std::unordered_map<const GameObject*, std::string>& paths) {
  paths[&object] = path;
  for (size_t i = 0; i < object.ChildCount(); ++i) IndexPaths(*object.Child(i), path + "/" + std::to_string(i), paths);
}
}  // namespace

SaveContext::SaveContext(const std::vector<const GameObject*>& roots) {
  for (size_t i = 0; i < roots.size(); ++i) IndexPaths(*roots[i], "@" + std::to_string(i), paths_);
}

// The object must not be null; the field writers handle null themselves before asking.
std::string SaveContext::PathOf(const GameObject* object) const {
  auto it = paths_.find(object);
  if (it == paths_.end())
    throw LoadError("a field refers to \"" + object->Path() + "\", which is not among the objects being written");
  return it->second;
}

}  // namespace engine
