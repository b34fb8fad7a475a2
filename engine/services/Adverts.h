#pragma once
// Adverts: the game's own interstitial advert service, local and offline. It behaves as a
// phone's advert service does toward the game: it initialises (completing a frame later),
// creates interstitials for an advert unit, loads them in its own time and shows a loaded one
// as a full-screen card over the game until the player closes it. Loading takes
// kLoadSeconds of real time, not game time, so a show asked for right after a scene starts
// finds nothing loaded and shows nothing. While the card is up the engine runs no game
// frame and the sound is muted.
//
//   adverts.Initialize([](const AdInitStatus&) {});
//   auto ad = adverts.CreateInterstitial(unitId);
//   ad->Load(AdRequest{});   // returns at once
//   ad->Show();              // shows it if it has loaded; otherwise nothing happens
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ek {

struct AdInitStatus {
  bool ready = true;
};

// The text identifier of the card's message while the game names no other.
constexpr const char* kAdvertMessageId = "AdvertID";

// A request for an advert: no targeting and no extras.
struct AdRequest {};

class Adverts;

class Interstitial {
 public:
  enum class State { Created, Loading, Loaded, Failed, Shown };

  const std::string& unitId() const { return _unitId; }
  State state() const { return _state; }
  bool IsLoaded() const { return _state == State::Loaded; }

  // Starts loading; the advert is ready kLoadSeconds of real time later. An advert without a
  // unit identifier fails to load, as with a real service.
  void Load(const AdRequest& request);
  // Shows a loaded advert once; an advert that is loading, failed or already shown shows nothing.
  void Show();

 private:
  friend class Adverts;
  Interstitial(Adverts& service, std::string unitId) : _service(&service), _unitId(std::move(unitId)) {}

  Adverts* _service;
  std::string _unitId;
  State _state = State::Created;
  float _loadLeft = 0;  // real seconds until loaded
};

class Adverts {
 public:
  static constexpr float kLoadSeconds = 1.5f;

  Adverts() = default;
  Adverts(const Adverts&) = delete;
  Adverts& operator=(const Adverts&) = delete;

  // Initialises the service; the handler is called at the next Tick. Calling it again is harmless.
  void Initialize(std::function<void(const AdInitStatus&)> onComplete);
  bool initialized() const { return _initialized; }
  std::shared_ptr<Interstitial> CreateInterstitial(std::string unitId);

  // Advances loads by the real length of a frame; the engine calls it once per frame.
  void Tick(float realSeconds);

  // The card on screen: the advert's unit, and whether one is up.
  bool showing() const { return _showing; }
  const std::string& shownUnit() const { return _shownUnit; }
  int shownCount() const { return _shownCount; }
  // The player closes the card; the game goes on.
  void Close();
  // The text identifier of the card's message; the game chooses it, the card shows it in the
  // player's language.
  const std::string& message() const { return _message; }
  void SetMessage(std::string textId) { _message = std::move(textId); }

  // The presentation: called when a card goes up and when it comes down (the engine builds
  // and removes the card and mutes the sound).
  std::function<void()> onShow;
  std::function<void()> onClose;

 private:
  friend class Interstitial;
  void Present(Interstitial& advert);

  std::vector<std::weak_ptr<Interstitial>> _loading;
  std::vector<std::function<void(const AdInitStatus&)>> _pendingInit;
  bool _initPending = false;
  bool _initialized = false;
  bool _showing = false;
  std::string _shownUnit;
  int _shownCount = 0;
  std::string _message = kAdvertMessageId;
};

}  // namespace ek
