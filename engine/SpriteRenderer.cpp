/*
 * Registers the component's type name and its drawing fields, as member pointers under string
 * names, with the type builder it is given.
 */
#include "engine/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Name("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("drawSize", &SpriteRenderer::drawSize);
}

}  // namespace engine
