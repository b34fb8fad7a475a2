// The level fuzzer's starting points, made from the game itself:
//   ek_fuzz_seeds corpus DIR        one input per shipped scene (with the prefabs it names) and
//                                   one per kind of level file that once broke the game
//   ek_fuzz_seeds dictionary FILE   every name the registry knows and every key of the format,
//                                   so mutations speak the language of level files
// Both are made afresh from the data and the registry of this build; nothing large is kept in
// the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <string>

#include "engine/data/Registry.h"
#include "fuzz/FuzzFolder.h"

namespace fs = std::filesystem;
using namespace ek;
using ek::fuzz::FuzzFolder;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The prefab files a text names, and the ones those name, read from the shipped data.
void AddPrefabsNamedIn(const std::string& text, const fs::path& data, FuzzFolder& folder, std::set<std::string>& seen) {
  // The match includes the quotes but the group leaves them out, so only complete JSON strings
  // count and the path comes out bare.
  static const std::regex kPrefab(R"re("(prefabs/[A-Za-z0-9_-]+\.json)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPrefab); it != std::sregex_iterator(); ++it) {
    const std::string path = (*it)[1];
    // A path is marked as seen before its file is read, so prefabs that name each other end the
    // recursion, and one named twice is stored once. A name without a shipped file is skipped.
    if (!seen.insert(path).second || !fs::exists(data / path)) continue;
    const std::string prefab = Slurp(data / path);
    // A prefab is stored before the ones it names, so a later cut to the size limit drops from the
    // end of this depth-first order.
    folder.prefabs.emplace_back(path, prefab);
    AddPrefabsNamedIn(prefab, data, folder, seen);
  }
}

// A component type with a template field, so a chain of templates can be written.
std::pair<std::string, std::string> SomeTemplateField() {
  // Takes the first creatable type with a prefab field that level data can set. The empty pair
  // returned otherwise makes CrashCases leave out the template chain.
  for (const ClassInfo* c : Registry::Get().All()) {
    if (!c->create) continue;
    for (const FieldInfo* f : c->AllFields())
      if (f->type.kind == FieldKind::Prefab && f->levelData && f->set) return {c->name, f->name};
  }
  return {};
}

// Each case is a name and a folder held in memory; WriteCorpus joins the folder into one text and
// uses the name for the file.
std::vector<std::pair<std::string, FuzzFolder>> CrashCases() {
  std::vector<std::pair<std::string, FuzzFolder>> cases;
  auto scene = [](const std::string& objects) { return R"({"name": "Fuzz", "objects": [)" + objects + "]}"; };
  const int kDeep = 2000;
  // 2000 opening brackets and as many closing ones: well-formed JSON whose only difficulty is its
  // depth.
  cases.push_back({"deep-value", {scene(R"({"name": "B", "position": )" + std::string(kDeep, '[') +
                                        std::string(kDeep, ']') + "}"), {}}});
  std::string nested = R"({"name": "Leaf"})";
  // Each pass wraps the previous text as the only child of a new object, so the leaf ends up under
  // 150 parents.
  for (int i = 0; i < 150; ++i) nested = R"({"name": "N", "children": [)" + nested + "]}";
  cases.push_back({"deep-objects", {scene(nested), {}}});

  FuzzFolder placed{scene(R"({"prefab": "prefabs/chain0.json"})"), {}};
  FuzzFolder templates{scene(R"({"prefab": "prefabs/chain0.json"})"), {}};
  const auto [type, field] = SomeTemplateField();
  // File i names file i + 1: chain0 names chain1, and so on up to chain39, which names a chain40
  // that the input does not carry. Forty files stay below kMaxPrefabs, so SplitFolder keeps them
  // all.
  for (int i = 0; i < 40; ++i) {
    const std::string next = "prefabs/chain" + std::to_string(i + 1) + ".json";
    const std::string name = "prefabs/chain" + std::to_string(i) + ".json";
    placed.prefabs.emplace_back(name, R"({"name": "C", "children": [{"prefab": ")" + next + "\"}]}");
    if (!type.empty())
      templates.prefabs.emplace_back(name, R"({"name": "C", "components": [{"type": ")" + type + "\", \"" + field +
                                               "\": \"" + next + "\"}]}");
  }
  cases.push_back({"prefab-chain", placed});
  if (!type.empty()) cases.push_back({"template-chain", templates});
  // Two files that place each other, so following the references never reaches an end.
  cases.push_back({"prefab-cycle", {scene(R"({"prefab": "prefabs/a.json"})"),
                                    {{"prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})"},
                                     {"prefabs/b.json", R"({"name": "B", "children": [{"prefab": "prefabs/a.json"}]})"}}}});
  // 1e39 fits a double but is beyond the largest float, about 3.4e38, so it tests the narrowing of
  // parsed numbers. 1e308 is still a finite double, close to that type's limit.
  cases.push_back({"past-float", {scene(R"(
      {"name": "Far", "position": [1e39, 0], "rotation": [0, 0, 1e39],
       "components": [{"type": "Body", "bodyType": "dynamic"}, {"type": "BoxCollider", "size": [1e39, 1]}]},
      {"name": "Eye", "components": [{"type": "Camera", "size": 1e308}]})"), {}}});
  // These numbers all fit a float; the difficulty lies in zeros for mass, size, radius and scale,
  // next to very large positions and a negative gravity scale.
  cases.push_back({"edge-numbers", {scene(R"(
      {"name": "Far", "position": [100000, -100000], "rotation": [0, 0, 100000], "scale": [1000, 0, 1],
       "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0, "gravityScale": -100000},
                      {"type": "BoxCollider", "size": [0, 100000]}, {"type": "CircleCollider", "radius": 0}]},
      {"name": "Hinge", "components": [{"type": "Body"}, {"type": "HingeJoint", "connectedBody": "@Far"}]},
      {"name": "Eye", "components": [{"type": "Camera", "size": 0, "target": "@Far"}]})"), {}}});
  return cases;
}

int WriteCorpus(const fs::path& dir) {
  const fs::path data = EK_DEFAULT_DATA_DIR;
  fs::create_directories(dir);
  int written = 0;
  auto write = [&](const std::string& name, const FuzzFolder& folder) {
    // The temporary stream closes at the end of the statement, so each file is flushed before the
    // next one is opened.
    std::ofstream(dir / name, std::ios::binary) << ek::fuzz::JoinFolder(folder);
    ++written;
  };
  for (const auto& entry : fs::directory_iterator(data / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    FuzzFolder folder{Slurp(entry.path()), {}};
    // The set is new for each scene because every input must carry its own copy of the prefabs it
    // uses, even those another scene also names.
    std::set<std::string> seen;
    AddPrefabsNamedIn(folder.scene, data, folder, seen);
    // SplitFolder would drop sections past this limit anyway, so they would only make the input
    // longer.
    if (folder.prefabs.size() > ek::fuzz::kMaxPrefabs) folder.prefabs.resize(ek::fuzz::kMaxPrefabs);
    write("scene-" + entry.path().stem().string(), folder);
  }
  for (const auto& [name, folder] : CrashCases()) write("case-" + name, folder);
  std::cout << "ek_fuzz_seeds: " << written << " inputs in " << dir.string() << "\n";
  return 0;
}

// libFuzzer's dictionary format: one "quoted" token a line, \\ and \" escaped.
std::string Quoted(const std::string& token) {
  std::string q = "\"";
  for (const char c : token) {
    if (c == '"' || c == '\\') q += '\\';
    // Without the cast, bytes from 0x80 up could be negative where char is signed, and would be
    // taken for control characters.
    if (static_cast<unsigned char>(c) < 0x20) {
      // Four characters such as \x0A and the terminating zero fill the buffer exactly.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
      q += hex;
    } else {
      q += c;
    }
  }
  return q + "\"";
}

int WriteDictionary(const fs::path& file) {
  // The set merges names that several types share and gives the file a sorted order. Most tokens
  // carry their JSON quotes, so an inserted one is a whole string; a few, such as the opening of a
  // prefab path, are halves to be combined.
  std::set<std::string> tokens = {
      "\"name\"", "\"tag\"", "\"layer\"", "\"layers\"", "\"objects\"", "\"gravity\"", "\"position\"",
      "\"rotation\"", "\"scale\"", "\"active\"", "\"components\"", "\"children\"", "\"type\"", "\"enabled\"",
      "\"prefab\"", "\"set\"", "\"target\"", "\"call\"", "\"arg\"", "\"ignoreCollisions\"", "\"@", "\"@./", "\"@.\"",
      "#", "/", "\"prefabs/", ".json\"", "\"prefabs/a.json\"", "\n=== prefabs/a.json\n", "\n=== prefabs/b.json\n",
      "1e39", "1e308", "-0", "100000", "1000", "2147483648", "true", "false", "null", "[[[[", "]]]]"};
  for (const ClassInfo* c : Registry::Get().All()) {
    tokens.insert("\"" + c->name + "\"");
    for (const FieldInfo& f : c->fields) {
      tokens.insert("\"" + f.name + "\"");
      for (const std::string& e : f.type.enumNames) tokens.insert("\"" + e + "\"");
    }
    for (const OperationInfo& o : c->operations) tokens.insert("\"" + o.name + "\"");
  }
  std::ofstream out(file, std::ios::binary);
  // Quoted turns the newlines inside the section mark tokens into \x0A, which keeps every token on
  // a single line.
  for (const std::string& t : tokens) out << Quoted(t) << "\n";
  std::cout << "ek_fuzz_seeds: " << tokens.size() << " tokens in " << file.string() << "\n";
  // A file that could not be opened leaves the stream in a failed state, and the exit code is then
  // 1.
  return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Any other argument count leaves this empty, so neither command matches, argv[2] is not
  // touched, and the usage text is printed with exit code 2.
  const std::string what = argc == 3 ? argv[1] : "";
  if (what == "corpus") return WriteCorpus(argv[2]);
  if (what == "dictionary") return WriteDictionary(argv[2]);
  std::cerr << "usage: ek_fuzz_seeds corpus DIR | dictionary FILE\n";
  return 2;
}
