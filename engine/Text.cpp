/*
 * Registers the component with the type builder: its name, its fields as member pointers, and
 * SetText as an operation callable by name.
 */
#include "engine/Text.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Name("Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("margin", &Text::margin)
      .Op("SetText", &Text::SetText);
}

}  // namespace engine
