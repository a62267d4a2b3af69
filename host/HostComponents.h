// Registers the host layer's component types.
#pragma once

namespace host {

void RegisterHostComponents();

}  // namespace host
