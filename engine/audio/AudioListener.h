#pragma once
// AudioListener: the global volume every sound of the game is scaled by (0..1), as the
// volume settings set it. It lives on the engine, so it outlasts scene loads.
namespace ek {

class Engine;

struct AudioListener {
  static void SetVolume(Engine& engine, float volume);  // clamped to 0..1; NaN is silence
  static float GetVolume(const Engine& engine);
};

}  // namespace ek
