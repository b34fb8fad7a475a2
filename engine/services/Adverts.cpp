/*
 * Moves adverts through their states: Load starts a countdown, Tick runs it down, and Show passes
 * a loaded advert to Present, which raises the card until Close. Initialisation handlers are
 * queued and run from Tick too, so neither they nor loads complete without it.
 */
#include "engine/services/Adverts.h"

#include <algorithm>

namespace ek {

void Interstitial::Load(const AdRequest& /*request*/) {
  // A repeated call neither restarts the countdown nor discards an advert that is ready.
  if (_state == State::Loading || _state == State::Loaded) return;
  if (_unitId.empty()) {
    _state = State::Failed;
    return;
  }
  _state = State::Loading;
  _loadLeft = Adverts::kLoadSeconds;  // the service tracks it from its creation
}

void Interstitial::Show() {
  // Only one card is up at a time; an advert refused for that reason stays Loaded and can be shown
  // later.
  if (_state != State::Loaded || _service->showing()) return;
  _state = State::Shown;
  _service->Present(*this);
}

void Adverts::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
  _initPending = true;
  if (onComplete) _pendingInit.push_back(std::move(onComplete));
}

std::shared_ptr<Interstitial> Adverts::CreateInterstitial(std::string unitId) {
  std::shared_ptr<Interstitial> advert(new Interstitial(*this, std::move(unitId)));
  // The list holds weak pointers, so the caller owns the advert; once released, it is dropped at
  // the next Tick.
  _loading.push_back(advert);
  return advert;
}

void Adverts::Tick(float realSeconds) {
  if (_initPending) {
    _initPending = false;
    _initialized = true;
    // Handlers may initialise again; those wait for the next tick.
    std::vector<std::function<void(const AdInitStatus&)>> handlers;
    handlers.swap(_pendingInit);
    for (auto& handler : handlers) handler(AdInitStatus{});
  }

  for (const auto& weak : _loading) {
    std::shared_ptr<Interstitial> advert = weak.lock();
    if (!advert || advert->_state != Interstitial::State::Loading) continue;
    // A negative frame length counts as zero. With frames of 0.5 s, the 1.5 s run out on the
    // third.
    advert->_loadLeft -= std::max(0.0f, realSeconds);
    if (advert->_loadLeft <= 0) advert->_state = Interstitial::State::Loaded;
  }
  std::erase_if(_loading, [](const std::weak_ptr<Interstitial>& w) {
    auto advert = w.lock();
    return !advert || advert->_state == Interstitial::State::Shown || advert->_state == Interstitial::State::Failed;
  });
}

void Adverts::Present(Interstitial& advert) {
  _showing = true;
  _shownUnit = advert.unitId();
  ++_shownCount;
  if (onShow) onShow();
}

void Adverts::Close() {
  // Without a card up, onClose is not called, so it runs once per card.
  if (!_showing) return;
  _showing = false;
  if (onClose) onClose();
}

}  // namespace ek
