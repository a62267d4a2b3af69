// A UI text: what it shows, its size, colour, alignment and line spacing (negative spacing lays lines out
// from the bottom up, as right-to-left labels need).
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Registry.h"

namespace engine {

class Text : public Component {
 public:
  static void Describe(TypeBuilder<Text>& t);
  enum Alignment { kUpperLeft = 0, kUpperCenter, kUpperRight, kMiddleLeft, kMiddleCenter, kMiddleRight, kLowerLeft,
                   kLowerCenter, kLowerRight };

  std::string text;
  int fontSize = 40;
  bool bold = false;
  Color color{0, 0, 0, 1};
  int alignment = kUpperLeft;
  float lineSpacing = 1;
  bool raycastTarget = false;
  // Space kept free inside the rectangle on every side, in canvas units (text on a picture of the same object).
  float margin = 0;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
