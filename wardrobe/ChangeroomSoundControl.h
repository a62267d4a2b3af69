// The change room's music: on while the room is shown, the music before it back when the room closes.
#pragma once

#include "engine/Registry.h"

namespace wardrobe {

class ChangeroomSoundControl : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ChangeroomSoundControl>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wardrobe
