/*
 * Flies a gem to its target with a small state machine driven by activation. The first OnEnable
 * only records the rest position and the particle child; later ones put the gem back and reset the
 * clock and gotToTarget. Update then moves it each frame until arrival sets gotToTarget, and
 * DeactivateObj, called by name, makes the object ready for the next activation.
 */
#include "menus/MovingGemScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "menus/UiWorldPosition.h"

namespace menus {

namespace {
constexpr float kArrivalDistance = 0.1f;  // world units, in y only
constexpr float kHideAfterArrival = 1;

void SetImageShown(engine::GameObject& object, bool shown) {
  if (auto* image = object.GetComponent<engine::Image>()) image->SetEnabled(shown);
}
}  // namespace

void MovingGemScript::Describe(engine::TypeBuilder<MovingGemScript>& t) {
  t.Name("MovingGemScript")
      .Field("whereToMove", &MovingGemScript::whereToMove)
      .Field("midPosition", &MovingGemScript::midPosition)
      .Op("DeactivateObj", &MovingGemScript::DeactivateObj);
}

MovingGemScript::MovingGemScript() { WantsUpdate(); }

engine::Vec2 MovingGemScript::GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
  // Beyond one second t stays at 1 and the result is p2 itself, so a long frame cannot overshoot.
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25.
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;
  const engine::Vec3 p = p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
  return {p.x, p.y};
}

void MovingGemScript::OnEnable() {
  engine::GameObject& gem = gameObject();
  if (!isInited) {
    thisR = gem.GetComponent<engine::RectTransform>();
    if (thisR) startPosition = {thisR->anchoredPosition.x, thisR->anchoredPosition.y, 0};
    isInited = true;
    ptclSystem = gem.ChildCount() > 0 ? gem.Child(0) : nullptr;
    gem.SetActive(false);
    return;
  }
  if (engine::RectTransform* rect = thisR.get()) rect->anchoredPosition = {startPosition.x, startPosition.y};
  SetImageShown(gem, true);
  gotToTarget = false;
  time = 0;
  if (engine::GameObject* particles = ptclSystem.get()) particles->SetActive(true);
}

void MovingGemScript::Update() {
  if (gotToTarget) return;
  engine::GameObject* target = whereToMove.get();
  if (!target) return;
  time += engine().time.deltaTime;
  engine::GameObject& gem = gameObject();
  const engine::Vec3 p2 = UiWorldPosition(*target);
  // Without a control object the target doubles as control point, which makes the path a straight
  // line.
  const engine::Vec3 p1 = midPosition ? UiWorldPosition(*midPosition) : p2;
  // The first point is where the gem is now, not startPosition, so the pull towards the other two
  // points compounds from frame to frame.
  const engine::Vec2 next = GetPoint(UiWorldPosition(gem), p1, p2, time);
  SetUiWorldPosition(gem, {next.x, next.y, 0});
  if (std::fabs(UiWorldPosition(gem).y - p2.y) <= kArrivalDistance) {
    SetImageShown(gem, false);
    gotToTarget = true;
    // The object stays active for this delay, so the child particles can outlast the picture.
    Invoke("DeactivateObj", kHideAfterArrival);
  }
}

void MovingGemScript::DeactivateObj() {
  gameObject().SetActive(false);
  if (engine::GameObject* particles = ptclSystem.get()) particles->SetActive(false);
}

}  // namespace menus
