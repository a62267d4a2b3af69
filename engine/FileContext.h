// State kept while a scene or prefab file is read or written: where we are (for error messages), the
// references still to be resolved, and the paths of the objects being written.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// A scene or prefab file that cannot be loaded; the message names the file, the object and what is wrong.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A prefab that copies itself, directly or through others, or a chain of prefabs too long: it breaks every
// prefab of the chain, so it is passed up to the first one loaded rather than logged at each.
class PrefabCycleError : public LoadError {
 public:
  using LoadError::LoadError;
};

class LoadContext {
 public:
  LoadContext(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  Engine& engine() const { return engine_; }
  [[noreturn]] void Fail(const std::string& message) const;
  std::string Where() const;

  class Scope {
   public:
    Scope(std::vector<std::string>& stack, std::string part) : stack_(stack) { stack_.push_back(std::move(part)); }
    ~Scope() { stack_.pop_back(); }
    Scope(const Scope&) = delete;

   private:
    std::vector<std::string>& stack_;
  };
  Scope Object(std::string path) { return Scope(where_, std::move(path)); }
  Scope Field(std::string name) { return Scope(where_, "." + std::move(name)); }
  Scope Index(size_t i) { return Scope(where_, "[" + std::to_string(i) + "]"); }

  // References are resolved once every object of the file exists.
  void DeferRef(std::string path, std::function<void(GameObject*)> assign);
  void ResolveRefs(const std::vector<GameObject*>& roots);

 private:
  struct Pending {
    std::string path;
    std::string where;
    std::function<void(GameObject*)> assign;
  };
  Engine& engine_;
  std::string file_;
  std::vector<std::string> where_;
  std::vector<Pending> pending_;
};

class SaveContext {
 public:
  explicit SaveContext(const std::vector<const GameObject*>& roots);
  // "@0/3/1": root index, then child indices. Index paths stay valid whatever the objects are called.
  std::string PathOf(const GameObject* object) const;

 private:
  std::unordered_map<const GameObject*, std::string> paths_;
};

// Resolves a reference path of a file: "@0/3/1" (indices) or "Root/Child/Grandchild" (names).
GameObject* ResolveFilePath(const std::vector<GameObject*>& roots, const std::string& path);

}  // namespace engine
