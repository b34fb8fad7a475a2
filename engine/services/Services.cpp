/*
 * Opens the value store on first use and hands the texts whichever store is current, so both
 * accessors work before SetPrefs has been called.
 */
#include "engine/services/Services.h"

#include "engine/services/PreferenceStore.h"

namespace ek {

Services::Services() = default;
Services::~Services() = default;

PreferenceStore& Services::prefs() {
  if (!_prefs) _prefs = PreferenceStore::Open(":memory:");
  return *_prefs;
}

// Passing null drops the store; the next prefs() then opens an in-memory one.
void Services::SetPrefs(std::unique_ptr<PreferenceStore> store) {
  _prefs = std::move(store);
  _localization.Attach(dataDir, nullptr, &log);  // the next use reads the new store's language
  if (_prefs) _prefs->onNotice = [this](const PlayerNotice& said) { Tell(localization().Say(said)); };
}

Localization& Services::localization() {
  _localization.Attach(dataDir, &prefs(), &log);
  return _localization;
}

void Services::Tell(const std::string&) {}

}  // namespace ek
