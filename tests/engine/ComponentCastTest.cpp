// GetComponent remembers, per component type, which types it casts to; it finds what casting every component
// finds, for the exact type, for base types and for types a component is not.
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

class Base : public Component {
 public:
  static void Describe(TypeBuilder<Base>& t) { t.Name("CastBase"); }
};
class Derived : public Base {
 public:
  static void Describe(TypeBuilder<Derived>& t) { t.Name("CastDerived"); }
};
class Unrelated : public Component {
 public:
  static void Describe(TypeBuilder<Unrelated>& t) { t.Name("CastUnrelated"); }
};

class ComponentCastTest : public EngineFixture {
 protected:
  template <class T>
  void ExpectSameAnswer(const GameObject& o) {
    EXPECT_EQ(o.GetComponent<T>(), o.GetComponentByCast<T>()) << o.name() << " " << typeid(T).name();
  }
  void ExpectSameAnswers(const GameObject& o) {
    ExpectSameAnswer<Component>(o);
    ExpectSameAnswer<Base>(o);
    ExpectSameAnswer<Derived>(o);
    ExpectSameAnswer<Unrelated>(o);
    ExpectSameAnswer<Image>(o);
    ExpectSameAnswer<Text>(o);
    ExpectSameAnswer<RectTransform>(o);
  }
};

TEST_F(ComponentCastTest, RememberedAnswersAgreeWithCasting) {
  GameObject* derivedFirst = scene().CreateObject("DerivedFirst");
  derivedFirst->AddComponent<RectTransform>();
  derivedFirst->AddComponent<Derived>();
  derivedFirst->AddComponent<Base>();
  GameObject* baseFirst = scene().CreateObject("BaseFirst");
  baseFirst->AddComponent<Base>();
  baseFirst->AddComponent<Derived>();
  baseFirst->AddComponent<Text>();
  Registry::Global().Ensure<Unrelated>();
  GameObject* madeElsewhere = scene().CreateObject("MadeElsewhere");
  madeElsewhere->AddComponentInstance(std::make_unique<Unrelated>());  // its type is looked up on first use
  GameObject* empty = scene().CreateObject("Empty");
  GameObject* copy = scene().Instantiate(*baseFirst);

  // Twice: the first asks dynamic_cast and remembers, the second answers from memory.
  for (int round = 0; round < 2; ++round)
    for (GameObject* o : {derivedFirst, baseFirst, madeElsewhere, empty, copy}) ExpectSameAnswers(*o);
  EXPECT_EQ(derivedFirst->GetComponent<Base>(), derivedFirst->GetComponent<Derived>()) << "a Derived is a Base";
  EXPECT_EQ(baseFirst->GetComponent<Derived>(), baseFirst->components()[1].get());
  EXPECT_NE(madeElsewhere->GetComponent<Unrelated>(), nullptr);
}

}  // namespace
}  // namespace engine
