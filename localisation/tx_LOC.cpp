/*
 * Fills a label's Text from the loaded language table when its object is enabled. ShapeArabicLabel
 * reverses the line order and OnEnable sets a negative line spacing; the two belong together,
 * since either one alone would show the lines in the wrong order.
 */
#include "localisation/tx_LOC.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "localisation/ArabicShaper.h"
#include "localisation/LanguageFile.h"
#include "localisation/TextManager.h"

namespace localisation {

void tx_LOC::Describe(engine::TypeBuilder<tx_LOC>& t) { t.Name("tx_LOC").Field("STRING", &tx_LOC::STRING); }

std::string ShapeArabicLabel(const std::string& text) {
  // Kept in a named variable because lines holds views, which do not keep characters alive.
  const std::string shaped = ShapeArabic(text);
  std::vector<std::string_view> lines = SplitLines(shaped);
  std::reverse(lines.begin(), lines.end());
  std::string bottomUp;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) bottomUp += '\n';
    bottomUp += lines[i];
  }
  return bottomUp;
}

void tx_LOC::OnEnable() {
  if (!TextManager::setLng) return;
  auto* label = gameObject().GetComponent<engine::Text>();
  if (!label) {
    engine().log.WriteOnce("Label " + gameObject().Path() + " has no Text for its key \"" + STRING + "\"");
    return;
  }
  std::optional<std::string> text = TextManager::GetText(STRING);
  if (!text) {
    engine().log.WriteOnce("Label " + gameObject().Path() + " has no key");
    return;
  }
  if (engine().shared<LocalisationState>().isArabic) {
    label->text = ShapeArabicLabel(*text);
    label->lineSpacing = -1;
  } else {
    label->text = std::move(*text);
    // Resets the spacing in case this label was last shown in Arabic.
    label->lineSpacing = 1;
  }
}

}  // namespace localisation
