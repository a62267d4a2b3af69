// The language's lines of the headless "state": the language in use, the character names selected for it, the
// chapter assets loaded for it, the language marker shown and the texts of the translatable labels shown.
#pragma once

namespace app {

void AddLanguageStateProvider();

}  // namespace app
