/*
 * Finds the player's texts in a per-language JSON table that is read on the first lookup and then
 * kept in memory. Attach must come first, since it sets the folder, the store and the starting
 * language. Changing the language only marks the table as unread, so the next Text or Say pays for
 * the file read. Lookups fall back to the identifier or to the notice's English, so a failed read
 * leaves the game running.
 */
#include "engine/services/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/DataFile.h"
#include "engine/base/LevelLimits.h"
#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"

namespace ek {

const std::vector<LanguageInfo>& Localization::Languages() {
  static const std::vector<LanguageInfo> languages = {
      {Language::English, "English", "en"},
      {Language::Russian, "Russian", "ru"},
      {Language::Ukrainian, "Ukrainian", "uk"},
  };
  return languages;
}

const LanguageInfo& Localization::InfoOf(Language language) {
  for (const auto& info : Languages())
    if (info.language == language) return info;
  // A value outside the list gets the first entry, so callers always have a valid name and code.
  return Languages().front();
}

std::string Localization::TablePath(Language language) { return std::string("texts/") + InfoOf(language).code + ".json"; }

bool Localization::ReadTable(const std::string& dataDir, Language language, TextTable& table, std::string& error) {
  const std::string path = TablePath(language);
  const std::filesystem::path file = std::filesystem::path(dataDir) / path;
  std::error_code ec;
  // With an error code `exists` does not throw; a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(file, ec)) {
    error = path + ": missing: the " + NameOf(language) + " texts cannot be read";
    return false;
  }
  std::string text, problem;
  if (!level::ReadLevelFile(file.string(), text, problem)) {
    error = path + ": the " + NameOf(language) + " texts cannot be read: " + problem;
    return false;
  }
  // Works on the raw text, so too deep a nesting is refused before the parser runs.
  if (std::string deep = level::NestingProblem(text); !deep.empty()) {
    error = path + ": " + deep;
    return false;
  }
  // Parsed without exceptions: the web build may have them switched off.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    error = path + ": malformed JSON";
    return false;
  }
  if (!parsed.is_object()) {
    error = path + ": must be one object from text identifier to text";
    return false;
  }
  if (parsed.size() > level::kMaxTableTexts) {
    error = path + ": " + std::to_string(parsed.size()) + " texts, more than the " + std::to_string(level::kMaxTableTexts) +
            " a table may hold";
    return false;
  }
  // Filled apart from `table`, which stays as it was unless every entry passes.
  TextTable read;
  for (const auto& [identifier, value] : parsed.items()) {
    if (identifier.size() > level::kMaxNameBytes) {
      error = path + ": " + identifier.substr(0, 40) + "...: an identifier longer than the " +
              std::to_string(level::kMaxNameBytes) + " bytes allowed";
      return false;
    }
    // Must precede the size check, whose get_ref needs a string. One bad entry, such as a number,
    // refuses the whole table.
    if (!value.is_string()) {
      error = path + ": " + identifier + ": the text must be a string";
      return false;
    }
    // A text is drawn wrapped in one go on the frame it first shows.
    if (value.get_ref<const std::string&>().size() > level::kMaxTextBytes) {
      error = path + ": " + identifier + ": the text is " + std::to_string(value.get_ref<const std::string&>().size()) +
              " bytes, longer than the " + std::to_string(level::kMaxTextBytes) + " a text may have";
      return false;
    }
    read.emplace(identifier, value.get<std::string>());
  }
  table = std::move(read);
  return true;
}

void Localization::Attach(const std::string& dataDir, PreferenceStore* store, Log* log) {
  _log = log;
  // The engine attaches before every use, so an unchanged folder and store must keep the current
  // language, even one not yet saved, and the table. The log is replaced regardless.
  if (dataDir == _dataDir && store == _store) return;
  _dataDir = dataDir;
  _store = store;
  // Stays in force when there is no store or the kept code matches no language.
  _current = Languages().front().language;
  if (_store) {
    const std::string kept = _store->GetSetting(kLanguageSetting);
    for (const auto& info : Languages())
      if (kept == info.code) _current = info.language;
  }
  _tableRead = false;
}

std::string Localization::Text(std::string_view identifier) {
  const TextTable& table = CurrentTable();
  auto it = table.find(identifier);
  if (it == table.end() || it->second.empty()) return std::string(identifier);
  return it->second;
}

// Said in English when any text it needs is missing: half a sentence in each language reads worse.
std::string Localization::Say(const PlayerNotice& notice) {
  if (notice.textId.empty()) return notice.english;
  const TextTable& table = CurrentTable();
  // The pointers lead into the table, which does not change during this call. Null stands for
  // missing or empty.
  auto textOf = [&table](const std::string& id) -> const std::string* {
    auto it = table.find(id);
    return it == table.end() || it->second.empty() ? nullptr : &it->second;
  };
  const std::string* sentence = textOf(notice.textId);
  if (!sentence) return notice.english;
  std::string said = *sentence;
  for (const PlayerNotice::Blank& blank : notice.blanks) {
    std::string filling = blank.value;
    if (!blank.textId.empty()) {
      const std::string* reason = textOf(blank.textId);
      if (!reason) return notice.english;
      // The value follows the translated reason, as with a system detail in brackets; it is often
      // empty.
      filling = *reason + blank.value;
    }
    const std::string mark = "{" + blank.name + "}";
    // Replaces every occurrence. The search resumes after the inserted text, so a path that itself
    // contains "{path}" cannot loop forever.
    for (auto at = said.find(mark); at != std::string::npos; at = said.find(mark, at + filling.size()))
      said.replace(at, mark.size(), filling);
  }
  return said;
}

void Localization::NextLanguage() { Step(+1); }
void Localization::PreviousLanguage() { Step(-1); }

void Localization::Step(int direction) {
  const auto& languages = Languages();
  const int count = static_cast<int>(languages.size());
  auto it = std::find_if(languages.begin(), languages.end(),
                         [this](const LanguageInfo& info) { return info.language == _current; });
  const int index = static_cast<int>(it - languages.begin());
  // Adding `count` keeps the index from going negative: with three languages, stepping back from 0
  // gives -1, then 2, the last one.
  UseLanguage(languages[static_cast<std::size_t>(((index + direction) % count + count) % count)].language);
}

void Localization::SetLanguage(Language language) {
  // InfoOf turns an unlisted value into the first language, so `_current` is always in the list,
  // as Step needs.
  UseLanguage(InfoOf(language).language);
  if (_store) _store->SetSetting(kLanguageSetting, InfoOf(_current).code);
}

void Localization::UseLanguage(Language language) {
  if (language == _current) return;
  _current = language;
  _tableRead = false;
}

const TextTable& Localization::CurrentTable() {
  if (_tableRead) return _table;
  // Set before the read, so a broken table is logged once and not read again for every text.
  _tableRead = true;
  _table.clear();
  std::string error;
  if (!ReadTable(_dataDir, _current, _table, error) && _log) _log->Debug("texts: " + error);
  return _table;
}

}  // namespace ek
