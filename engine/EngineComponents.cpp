/*
 * Enters the engine's built-in component types in the global registry. This has to happen before a
 * scene file that names one is loaded, and a new built-in type needs its own line here.
 */
#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace engine {

void RegisterEngineComponents() {
  Registry& r = Registry::Global();
  r.Ensure<Animator>();
  r.Ensure<AudioSource>();
  r.Ensure<Button>();
  r.Ensure<Camera>();
  r.Ensure<Canvas>();
  r.Ensure<Image>();
  r.Ensure<RectTransform>();
  r.Ensure<ScrollRect>();
  r.Ensure<SpriteRenderer>();
  r.Ensure<Text>();
}

}  // namespace engine
