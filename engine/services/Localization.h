#pragma once
// Localization: every fixed text the player reads, in the language the player chose.
// Each language has one table, data/texts/<code>.json: a flat UTF-8 JSON object from a text
// identifier's name to its text ({"StartID": "Start", ...}). Only the current language's
// table is read, when it is first needed. The choice is kept in the preference store's
// engine settings, apart from the game's saved values, so wiping those keeps the language.
// A missing or broken table is logged when it is read; its texts then show their identifiers.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/PlayerNotice.h"

namespace ek {

class Log;
class PreferenceStore;

// The languages the game speaks, by the values the game's data uses.
enum class Language : int { English = 10, Russian = 30, Ukrainian = 38 };

struct LanguageInfo {
  Language language;
  const char* name;  // as shown on the language control, the same in every language
  const char* code;  // the table's file name: texts/<code>.json
};

using TextTable = std::map<std::string, std::string, std::less<>>;

class Localization {
 public:
  // The engine setting that keeps the chosen language, by its code.
  static constexpr const char* kLanguageSetting = "language";

  // The languages in the order next/previous step through them; the first one is used until
  // the player chooses another.
  static const std::vector<LanguageInfo>& Languages();
  static const LanguageInfo& InfoOf(Language language);
  static const char* NameOf(Language language) { return InfoOf(language).name; }
  // The table file of a language, relative to the data folder: "texts/ru.json".
  static std::string TablePath(Language language);
  // Reads one table. False, with `error` naming the file and what is wrong, when it is
  // missing, is not valid JSON, is not an object or holds a value that is not a string.
  static bool ReadTable(const std::string& dataDir, Language language, TextTable& table, std::string& error);

  // Points the service at a data folder and a store; a change of either reads the kept
  // language again and forgets the table read. The engine calls it before every use.
  void Attach(const std::string& dataDir, PreferenceStore* store, Log* log);

  // The text of `identifier` in the current language; the identifier's own name when the
  // table lacks it or holds an empty text, so a gap shows on screen instead of nothing.
  std::string Text(std::string_view identifier);
  // The engine's own notice in the current language, its blanks filled in.
  std::string Say(const PlayerNotice& notice);
  Language CurrentLanguage() const { return _current; }
  // Makes the next (previous) language of the list current, wrapping at the ends; later
  // texts come in it. Does not keep it: SetLanguage does.
  void NextLanguage();
  void PreviousLanguage();
  // Makes `language` current and keeps it for later runs.
  void SetLanguage(Language language);
  // Forgets the table read: the next text comes from the file again (a saved change to it).
  void ForgetTable() { _tableRead = false; }

 private:
  void Step(int direction);
  void UseLanguage(Language language);
  const TextTable& CurrentTable();

  std::string _dataDir;
  PreferenceStore* _store = nullptr;
  Log* _log = nullptr;
  Language _current = Language::English;
  TextTable _table;
  bool _tableRead = false;
};

}  // namespace ek
