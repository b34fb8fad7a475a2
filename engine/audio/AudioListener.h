#pragma once
// AudioListener: the global volume every sound of the game is scaled by (0..1), and the
// effects volume, which scales every sound but music (sources marked "music"), so the two
// volume settings stay apart. Both live on the running game's services, so they outlast scene loads.
namespace ek {

class Scene;
class Services;

struct AudioListener {
  static void SetVolume(Services& services, float volume);  // clamped to 0..1; NaN is silence
  static float GetVolume(const Services& services);
  // Clamped like the volume; sounds playing in `scene` change at once.
  static void SetEffectsVolume(Scene& scene, float volume);
  static float GetEffectsVolume(const Services& services);
};

}  // namespace ek
