#pragma once
// AudioListener: the global volume every sound of the game is scaled by (0..1), and the
// effects volume, which scales every sound but music (sources marked "music"), so the two
// volume settings stay apart. Both live on the engine, so they outlast scene loads.
namespace ek {

class Engine;

struct AudioListener {
  static void SetVolume(Engine& engine, float volume);  // clamped to 0..1; NaN is silence
  static float GetVolume(const Engine& engine);
  // Clamped like the volume; sounds playing in the active scene change at once.
  static void SetEffectsVolume(Engine& engine, float volume);
  static float GetEffectsVolume(const Engine& engine);
};

}  // namespace ek
