/*
 * Names the type and lists six of its members as fields, each under the member's own name as text.
 */
#include "engine/Image.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
  t.Name("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillMethod", &Image::fillMethod)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
