/*
 * Runs the demo behaviour from Start, which launches two independent activities: a coroutine that
 * types the greeting and a timed call that renews itself. Count and Reset share the clicks field
 * and rewrite its display when one is assigned.
 */
#include "app/DemoCounter.h"

#include "engine/Engine.h"

namespace app {

void DemoCounter::Describe(engine::TypeBuilder<DemoCounter>& t) {
  t.Name("DemoCounter")
      .Field("greetingDisplay", &DemoCounter::greetingDisplay)
      .Field("countDisplay", &DemoCounter::countDisplay)
      .Field("greeting", &DemoCounter::greeting)
      .Field("clicks", &DemoCounter::clicks)
      .Op("Count", &DemoCounter::Count)
      .Op("Tick", &DemoCounter::Tick)
      .Op("Reset", &DemoCounter::Reset);
}

void DemoCounter::Start() {
  StartSequence(TypeGreeting());
  Invoke("Tick", 1.0f);
}

engine::Sequence DemoCounter::TypeGreeting() {
  static const engine::WaitForEndOfFrame oneFrame;
  if (!greetingDisplay) co_return;
  greetingDisplay->text.clear();
  for (char c : greeting) {
    greetingDisplay->text += c;
    // Two waits follow each letter, so the default "Hello!" takes twelve waits before the log line
    // is written.
    co_await oneFrame;
    co_await oneFrame;
  }
  engine().log.Write("Greeting typed");
}

void DemoCounter::Count() {
  ++clicks;
  if (countDisplay) countDisplay->text = "Clicks: " + std::to_string(clicks);
  engine().log.Write("Count " + std::to_string(clicks));
}

void DemoCounter::Reset(int value) {
  clicks = value;
  if (countDisplay) countDisplay->text = "Clicks: " + std::to_string(clicks);
}

void DemoCounter::Tick() {
  engine().log.Write("Tick");
  // Each call schedules the next one; without this line Tick would run once.
  Invoke("Tick", 1.0f);
}

}  // namespace app
