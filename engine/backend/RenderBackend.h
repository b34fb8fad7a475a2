#pragma once
// RenderBackend: what draws a frame. The SDL build draws through SDL_Renderer (a window, or
// a software surface for screenshots); a phone port brings its own.
#include "engine/render/DrawList.h"

namespace ek {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws the list over a cleared frame (not yet shown).
  virtual void Draw(const DrawList& list) = 0;
};

}  // namespace ek
