// Registers the scene layer's own component types, so that scene files can name them.
#pragma once

namespace engine {

void RegisterEngineComponents();

}  // namespace engine
