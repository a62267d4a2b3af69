/*
 * Builds the report of the running scene: first the line of screens, then whatever the registered
 * providers add, in the order they were added. If no provider claims the scene, the visible texts
 * are listed instead. The providers live in one list for the whole process.
 */
#include "app/StateReport.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace app {

namespace {

std::vector<StateProvider>& Providers() {
  static std::vector<StateProvider> providers;
  return providers;
}

// The search stops at the first canvas on a branch. If it is enabled, its active direct children
// are the screens; a canvas nested deeper is not looked into.
void CollectScreens(const engine::GameObject& object, std::vector<std::string>& screens) {
  if (!object.activeInHierarchy()) return;
  if (auto* canvas = object.GetComponent<engine::Canvas>()) {
    if (!canvas->enabled()) return;
    for (auto& child : object.children())
      if (child->activeInHierarchy()) screens.push_back(child->Path());
    return;
  }
  for (auto& child : object.children()) CollectScreens(*child, screens);
}

void CollectTexts(const engine::GameObject& object, std::vector<std::string>& lines) {
  if (!object.activeInHierarchy()) return;
  if (auto* text = object.GetComponent<engine::Text>(); text && text->enabled() && !text->text.empty())
    lines.push_back("text " + object.Path() + ": \"" + text->text + "\"");
  for (auto& child : object.children()) CollectTexts(*child, lines);
}

}  // namespace

void AddStateProvider(StateProvider provider) { Providers().push_back(std::move(provider)); }

std::vector<std::string> DescribeState(engine::Engine& engine) {
  std::vector<std::string> screens;
  for (auto& root : engine.scene().roots()) CollectScreens(*root, screens);
  std::string shown = "screens:";
  for (auto& s : screens) shown += " " + s;
  std::vector<std::string> lines{shown};
  bool described = false;
  // The provider is called on the left of ||, so later ones still run after one has returned true;
  // with the operands swapped they would be skipped.
  for (auto& provider : Providers()) described = provider(engine, lines) || described;
  if (!described)
    for (auto& root : engine.scene().roots()) CollectTexts(*root, lines);
  return lines;
}

}  // namespace app
