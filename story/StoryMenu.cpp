/*
 * Keeps the current menu in the shared GameState as a plain component; reading it back casts to
 * StoryMenu, or gives null without an engine.
 */
#include "story/StoryMenu.h"

#include "engine/Component.h"
#include "engine/Engine.h"

namespace story {

StoryMenu* StoryMenu::Current() {
  engine::Engine* running = engine::Engine::TryGet();
  if (!running) return nullptr;
  return dynamic_cast<StoryMenu*>(running->shared<GameState>().menu.get());
}

void StoryMenu::MakeCurrent(engine::Component& menu) {
  engine::Engine::Get().shared<GameState>().menu = &menu;
}

}  // namespace story
