/*
 * Checks that a component type can be found by name with its fields and operations, and that
 * operations can be called by text with the argument converted to the method's parameter type.
 * Shop's operations each append a line to calls, so a test sees which method ran and what value
 * reached it. The same conversion is tried directly through Call and through an Event. They differ
 * on a bad argument: Call throws, while Event logs the problem and goes on with its next call.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

class Shop : public Component {
 public:
  static void Describe(TypeBuilder<Shop>& t) {
    t.Name("RegistryShop")
        .Field("coins", &Shop::coins)
        .Op("Open", &Shop::Open)
        .Op("Pay", &Shop::Pay)
        .Op("Discount", &Shop::Discount)
        .Op("SetVisible", &Shop::SetVisible)
        .Op("Greet", &Shop::Greet);
  }
  int coins = 0;
  // Left out of Describe, so the type does not list it as a field. The table test clears it before
  // each case.
  std::vector<std::string> calls;

  void Open() { calls.push_back("Open"); }
  void Pay(int amount) { calls.push_back("Pay " + std::to_string(amount)); }
  // std::to_string prints a float with six decimals, hence "Discount 0.500000" in the expected
  // calls.
  void Discount(float share) { calls.push_back("Discount " + std::to_string(share)); }
  void SetVisible(bool visible) { calls.push_back(visible ? "SetVisible true" : "SetVisible false"); }
  void Greet(const std::string& name) { calls.push_back("Greet " + name); }
};

using RegistryTest = EngineFixture;

TEST_F(RegistryTest, TypeListsItsNameFieldsAndOperationsOnce) {
  const TypeInfo& info = Registry::Global().Ensure<Shop>();
  // A second Ensure must return the same object, not a new description; both kinds of Find lead to
  // that object too.
  EXPECT_EQ(&Registry::Global().Ensure<Shop>(), &info);
  EXPECT_EQ(Registry::Global().Find("RegistryShop"), &info);
  EXPECT_EQ(Registry::Global().Find(typeid(Shop)), &info);
  EXPECT_EQ(Registry::Global().Find("Nope"), nullptr);
  EXPECT_NE(info.FindField("coins"), nullptr);
  EXPECT_EQ(info.FindField("calls"), nullptr) << "only designed fields are listed";
  ASSERT_NE(info.FindOperation("Pay"), nullptr);
  // The kind follows from the method's parameter: Pay takes an int, Greet a string.
  EXPECT_EQ(info.FindOperation("Pay")->argument, ArgumentKind::Int);
  EXPECT_EQ(info.FindOperation("Greet")->argument, ArgumentKind::Text);
}

TEST_F(RegistryTest, OperationsAreCalledByNameWithTheirArgumentConverted) {
  Shop* shop = scene().CreateObject("Shop")->AddComponent<Shop>();
  struct Case {
    const char* operation;
    Argument argument;
    const char* call;  // null: refused
  };
  // A conversion may not lose anything: 3.0f becomes 3, but 2.5f has a fraction and 3e9f is above
  // the largest int, 2147483647. Text must be a number as a whole, so "40" passes and "12 coins"
  // does not.
  const Case cases[] = {
      {"Open", {}, "Open"},
      {"Pay", 12, "Pay 12"},
      {"Pay", std::string("40"), "Pay 40"},
      {"Pay", 3.0f, "Pay 3"},
      {"Pay", 2.5f, nullptr},
      {"Pay", 3e9f, nullptr},
      {"Pay", std::string("12 coins"), nullptr},
      {"Pay", std::string("99999999999"), nullptr},
      {"Discount", 0.5f, "Discount 0.500000"},
      {"Discount", 2, "Discount 2.000000"},
      {"SetVisible", true, "SetVisible true"},
      {"SetVisible", std::string("false"), "SetVisible false"},
      {"SetVisible", std::string("maybe"), nullptr},
      {"Greet", std::string("Lina"), "Greet Lina"},
      {"Greet", 7, "Greet 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    shop->calls.clear();
    if (c.call) {
      EXPECT_TRUE(shop->Call(c.operation, c.argument));
      EXPECT_EQ(shop->calls, (std::vector<std::string>{c.call}));
    } else {
      EXPECT_THROW(shop->Call(c.operation, c.argument), std::invalid_argument);
      // The refusal comes before the method runs, so no call is recorded.
      EXPECT_TRUE(shop->calls.empty());
    }
  }
  // An unknown operation is reported by false and a log line, not by an exception as a bad
  // argument is.
  EXPECT_FALSE(shop->Call("Close"));
  EXPECT_TRUE(engine().log.Contains("RegistryShop has no operation \"Close\""));
}

TEST_F(RegistryTest, EventRunsItsCallsInOrderAndSkipsBrokenOnes) {
  Shop* shop = scene().CreateObject("Shop")->AddComponent<Shop>();
  // This object exists but has no Shop, and the event reports that as a missing target.
  GameObject* gone = scene().CreateObject("Gone");
  Event event;
  event.calls = {{&shop->gameObject(), "RegistryShop", "Open", {}},
                 {gone, "RegistryShop", "Open", {}},
                 {&shop->gameObject(), "RegistryShop", "Pay", std::string("lots")},
                 {&shop->gameObject(), "RegistryShop", "Pay", 5}};
  int listened = 0;
  event.AddListener([&] { ++listened; });
  event.Invoke();
  // The first and fourth calls run; the second lacks its component and the third has text that is
  // no integer. Neither stops the later calls or the listener.
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"Open", "Pay 5"}));
  EXPECT_EQ(listened, 1);
  EXPECT_TRUE(engine().log.Contains("Event call RegistryShop.Open: target is missing"));
  EXPECT_TRUE(engine().log.Contains("Event call RegistryShop.Pay: the operation takes an integer"));
}

TEST_F(RegistryTest, EventCallCanSwitchItsTargetObject) {
  GameObject* popup = scene().CreateObject("Popup");
  Event close;
  // kObjectCallTarget addresses the object itself instead of a component, so Popup needs no
  // components.
  close.calls = {{popup, kObjectCallTarget, "SetActive", false}};
  close.Invoke();
  EXPECT_FALSE(popup->activeSelf());
  Event open;
  open.calls = {{popup, kObjectCallTarget, "SetActive", std::string("true")}};
  open.Invoke();
  EXPECT_TRUE(popup->activeSelf());
}

}  // namespace
}  // namespace engine
