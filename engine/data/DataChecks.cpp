/*
 * Keeps two tables of checks, one keyed by folder and extension, one by component type and field;
 * registering fills them, and finding gives a pointer into them or null.
 */
#include "engine/data/DataChecks.h"

#include <map>
#include <utility>

namespace ek {

namespace {
// Made on first use, so registration works even during another file's static initialisation.
std::map<std::pair<std::string, std::string>, DataCheck>& Checks() {
  static std::map<std::pair<std::string, std::string>, DataCheck> checks;
  return checks;
}
std::map<std::pair<std::string, std::string>, FieldCheck>& FieldChecks() {
  static std::map<std::pair<std::string, std::string>, FieldCheck> checks;
  return checks;
}
}  // namespace

void RegisterFieldCheck(std::string type, std::string field, FieldCheck check) {
  FieldChecks()[{std::move(type), std::move(field)}] = std::move(check);
}

// The pointer survives later registrations, as map entries do not move; registering the same pair
// replaces the check behind it.
const FieldCheck* FindFieldCheck(const std::string& type, const std::string& field) {
  auto it = FieldChecks().find({type, field});
  return it == FieldChecks().end() ? nullptr : &it->second;
}

void RegisterDataCheck(std::string folder, std::string extension, DataCheck check) {
  Checks()[{std::move(folder), std::move(extension)}] = std::move(check);
}

const DataCheck* FindDataCheck(const std::string& folder, const std::string& extension) {
  auto it = Checks().find({folder, extension});
  return it == Checks().end() ? nullptr : &it->second;
}

}  // namespace ek
