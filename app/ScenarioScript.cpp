/*
 * Reads a script of one command per line and plays it on a running engine. Parse splits each line
 * into tokens, checks its shape and keeps the script only if no line is at fault. Run then hands
 * the lines in order to a Runner, whose Do answers with an empty string for a pass or with what it
 * found, and the first failure ends the run. Because shapes were checked beforehand, the Runner
 * reads tokens by index and uses parsed numbers without testing them again. Frames pass only in
 * `wait` and `frames`, which also release pressed keys and report a refused scene.
 */
#include "app/ScenarioScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "app/SceneDump.h"
#include "engine/compat/ParseDouble.h"
#include "engine/data/CloseNames.h"
#include "engine/physics/Body.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"

namespace ek {

namespace {

using Tokens = std::vector<std::string>;

// Splits a line into tokens: whitespace separates, double quotes keep spaces (\" and \\ escape
// inside them), a `#` at the start of a token begins a comment. False on an unclosed quote.
bool Tokenize(const std::string& line, Tokens& out, std::vector<bool>& quoted) {
  // On success `out` and `quoted` have grown by the same number of entries, so an index into one
  // fits the other.
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // A `#` is looked for only where a token starts, which is what lets "@Door#Lever" keep its
    // own.
    if (i >= line.size() || line[i] == '#') break;
    std::string token;
    // The quotes themselves are dropped from the token, so this flag is what later tells the text
    // "5" from the number 5.
    quoted.push_back(line[i] == '"');
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // The character after a backslash is taken as it is, so \n inside quotes gives the letter
        // n and not a line break.
        if (c == '\\' && i < line.size()) token += line[i++];
        else if (c == '"') {
          closed = true;
          break;
        } else token += c;
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) token += line[i++];
    }
    // An empty pair of quotes still yields a token, an empty one, so a script can expect an empty
    // text.
    out.push_back(std::move(token));
  }
  return true;
}

std::optional<double> ParseNumber(const std::string& s) {
  const std::optional<double> d = ParseDouble(s);
  // Infinities and NaN are turned away here, so the commands work with finite numbers only.
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return d;
}

std::optional<int> ParseInt(const std::string& s) {
  int i = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
  // The whole token must be used up: "12x", "1.5" and an empty token fail, and so does a number
  // too large for an int.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return i;
}

bool IsOp(const std::string& s) { return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">="; }

bool Compare(double a, const std::string& op, double b) {
  // The tolerance grows with the expected value but never falls below 0.0001: expecting 200 allows
  // 0.02 either way, expecting 0.5 allows 0.0001.
  const double tolerance = 1e-4 * std::max(1.0, std::abs(b));
  if (op == "==") return std::abs(a - b) <= tolerance;
  if (op == "!=") return std::abs(a - b) > tolerance;
  // The strict comparisons take no tolerance, unlike the ones that include equality.
  if (op == "<") return a < b;
  if (op == "<=") return a <= b + tolerance;
  if (op == ">") return a > b;
  // Reached for ">=", the one operator left of those that IsOp admits.
  return a >= b - tolerance;
}

// Texts compare character by character, so "10" comes before "9".
bool CompareText(const std::string& a, const std::string& op, const std::string& b) {
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

// "@A/B#Type" -> ("A/B", "Type").
std::pair<std::string, std::string> SplitTarget(const std::string& token) {
  // Drops the "@", so the token must not be empty; the shape check has made sure of that for the
  // tokens that come here.
  std::string body = token.substr(1);
  const auto hash = body.find('#');
  if (hash == std::string::npos) return {body, ""};
  return {body.substr(0, hash), body.substr(hash + 1)};
}

bool IsPath(const std::string& s) { return s.size() > 1 && s[0] == '@' && s.find('#') == std::string::npos; }
bool IsTarget(const std::string& s) {
  const auto hash = s.find('#');
  // The shortest target is "@A#T": at least one character of path before the `#` and one of type
  // after it.
  return s.size() > 3 && s[0] == '@' && hash != std::string::npos && hash > 1 && hash + 1 < s.size();
}

// What is wrong with a line's shape, or "" when it is well formed.
std::string CheckShape(const Tokens& t) {
  // Needs at least one token; Parse drops empty lines before it calls this.
  const std::string& c = t[0];
  const std::size_t n = t.size();
  // The index is tested first, so asking about a token the line doesn't have gives false instead
  // of reading past the end.
  auto number = [&](std::size_t i) { return i < n && ParseNumber(t[i]).has_value(); };
  auto integer = [&](std::size_t i) { return i < n && ParseInt(t[i]).has_value(); };
  if (c == "wait") {
    if (n != 2 || !number(1) || *ParseNumber(t[1]) < 0) return "expected: wait SECONDS (0 or more)";
  } else if (c == "frames") {
    if (n != 2 || !integer(1) || *ParseInt(t[1]) < 0) return "expected: frames N (0 or more)";
  } else if (c == "axis") {
    if (n != 3 || !number(1) || !number(2)) return "expected: axis X Y";
  } else if (c == "key") {
    if (n != 2 || !ScenarioScript::KeyNames().count(t[1])) return "expected: key space";
  } else if (c == "press") {
    if (n != 2 || !IsPath(t[1])) return "expected: press @Path";
  } else if (c == "call") {
    if ((n != 3 && n != 4) || !IsTarget(t[1]) || (n == 4 && !integer(3)))
      return "expected: call @Path#Type Operation [INT]";
  } else if (c == "set") {
    // Keys sit at even indexes from 2 and values at odd ones from 3, so a complete line has an
    // even count: "set prefs A 1 B 2" has six tokens.
    const bool several = n >= 4 && t[1] == "prefs" && n % 2 == 0;
    for (std::size_t i = 3; several && i < n; i += 2)
      if (!integer(i)) return "expected: set prefs KEY INT KEY INT ...";
    if (!several && (n != 4 || t[1] != "pref" || !integer(3))) return "expected: set pref KEY INT, or set prefs KEY INT KEY INT ...";
  } else if (c == "say") {
    if (n < 2) return "expected: say TEXT";
  } else if (c == "load") {
    if (n != 2 || !integer(1)) return "expected: load N";
  } else if (c == "dump") {
    if (n != 1) return "expected: dump";
  } else if (c == "focuslost") {
    if (n != 1) return "expected: focuslost";
  } else if (c == "teleport") {
    if (n != 4 || !IsPath(t[1]) || !number(2) || !number(3)) return "expected: teleport @Path X Y";
  } else if (c == "print") {
    const std::string what = n > 1 ? t[1] : "";
    const bool field = what == "field" && n == 4 && IsTarget(t[2]);
    const bool pos = what == "pos" && n == 3 && IsPath(t[2]);
    if (!field && !pos) return "expected: print field @Path#Type NAME, or print pos @Path";
  } else if (c == "screenshot") {
    if (n != 2 || t[1].empty()) return "expected: screenshot FILE.png";
  } else if (c == "expect") {
    const std::string what = n > 1 ? t[1] : "";
    if (what == "pref") {
      const bool absent = n == 4 && t[3] == "absent";
      if (!absent && (n != 5 || !IsOp(t[3]) || !integer(4)))
        return "expected: expect pref KEY == INT, or expect pref KEY absent";
    } else if (what == "field") {
      // VALUE is left unchecked, since a number, a bool and a text are all allowed; whether it
      // suits the field shows only when the line runs.
      if (n != 6 || !IsTarget(t[2]) || !IsOp(t[4])) return "expected: expect field @Path#Type NAME OP VALUE";
    } else if (what == "active") {
      if (n != 4 || !IsPath(t[2]) || (t[3] != "true" && t[3] != "false"))
        return "expected: expect active @Path true|false";
    } else if (what == "text") {
      if (n != 4 || !IsPath(t[2])) return "expected: expect text @Path \"TEXT\"";
    } else if (what == "pos") {
      // A negative tolerance is turned away because no distance could ever satisfy it.
      if (n != 6 || !IsPath(t[2]) || !number(3) || !number(4) || !number(5) || *ParseNumber(t[5]) < 0)
        return "expected: expect pos @Path X Y TOL";
    } else if (what == "scene") {
      if (n != 3 || !integer(2)) return "expected: expect scene N";
    } else {
      return "unknown expectation \"" + what + "\" (pref, field, active, text, pos, scene)";
    }
  } else {
    return "unknown command \"" + c + "\"";
  }
  return "";
}

std::string Quote(const ScenarioScript::Line& line) {
  return "script line " + std::to_string(line.number) + ": \"" + line.text + "\"";
}

// Runs the lines on one engine; every failure names its line and what was found.
class Runner {
 public:
  Runner(Engine& engine, std::ostream& out) : _engine(engine), _out(out) {
    // The handler only stores the message; Frames looks for it after each frame and turns it into
    // a failure.
    _engine.scenes().onRefused = [this](const std::string& error) { _refused = error; };
  }
  // The handler holds `this`, so it has to be taken off before the Runner goes away, or the engine
  // would call into a dead object.
  ~Runner() { _engine.scenes().onRefused = nullptr; }

  const std::function<void()>* afterFrame = nullptr;  // the script's own, when it has one
  const DebugOverlay* overlay = nullptr;              // drawn over screenshots, when set

  // "" when the line passed, else what was found instead.
  std::string Do(const Tokens& t, const std::vector<bool>& quoted) {
    const std::string& c = t[0];
    if (c == "wait") return Frames(ScenarioScript::FramesFor(*ParseNumber(t[1])));
    if (c == "frames") return Frames(*ParseInt(t[1]));
    if (c == "axis") {
      // Stays in force over the following lines until another `axis` line changes it.
      _engine.input.scriptedAxes = Vec2(static_cast<float>(*ParseNumber(t[1])), static_cast<float>(*ParseNumber(t[2])));
      return "";
    }
    if (c == "key") {
      const Key key = ScenarioScript::KeyNames().at(t[1]);
      _engine.input.PressKey(key);
      // The key stays down until the next frame has run, so several `key` lines in a row are held
      // together in that one frame.
      _released.push_back(key);
      // As in the window: J, K, L, 1, 2, P and E press the button they stand in for.
      if (Scene* scene = _engine.activeScene()) PressBoundButton(*scene, key);
      return "";
    }
    if (c == "press") return Press(t[1]);
    if (c == "call") return Call(t);
    if (c == "set" && t[1] == "pref") {
      _engine.prefs().SetInt(t[2], *ParseInt(t[3]));
      return "";
    }
    if (c == "set") {
      std::vector<std::pair<std::string, int32_t>> values;
      // The pairs are gathered first so that the store receives them in a single call.
      for (std::size_t i = 2; i + 1 < t.size(); i += 2) values.emplace_back(t[i], *ParseInt(t[i + 1]));
      _engine.prefs().SetInts(values);
      return "";
    }
    if (c == "say") {
      std::string line;
      // Tokens are joined again with single spaces: several blanks between unquoted words shrink
      // to one, and spacing inside quotes is kept.
      for (std::size_t i = 1; i < t.size(); ++i) line += (i > 1 ? " " : "") + t[i];
      _out << line << std::endl;  // at once: whoever reads the run sees how far it got
      return "";
    }
    if (c == "load") {
      // A refusal that comes up while later frames run is reported against the `wait` or `frames`
      // line that ran them, not against this one.
      _engine.scenes().LoadSceneAsync(*ParseInt(t[1]));
      return "";
    }
    if (c == "focuslost") {
      _engine.input.FocusLost.Raise();
      return "";
    }
    if (c == "teleport") return Teleport(t);
    if (c == "print") return Print(t);
    if (c == "screenshot") {
      std::string error;
      return sdl::SaveScreenshot(_engine, t[1], &error, overlay) ? "" : error;
    }
    if (c == "dump") {
      // Without a scene the dump starts as an empty object, so the preferences can still be added
      // and printed.
      nlohmann::json j = _engine.activeScene() ? DumpScene(*_engine.activeScene()) : nlohmann::json::object();
      j["prefs"] = DumpPrefs(_engine.prefs());
      _out << j.dump(2) << "\n";
      return "";
    }
    // The other commands have returned by now, and the shape check lets nothing but `expect` come
    // this far.
    return Expect(t, quoted);
  }

 private:
  std::string Frames(long count) {
    for (long i = 0; i < count; ++i) {
      // The script's hook runs after the engine's frame but before the keys go up, so it still
      // finds them pressed.
      _engine.Frame(ScenarioScript::kFrame);
      if (afterFrame && *afterFrame) (*afterFrame)();
      for (Key k : _released) _engine.input.ReleaseKey(k);  // a key press lasts one frame
      _released.clear();
      // Tested after the release, so stopping early leaves no key down. The exchange empties the
      // stored message, so one refusal is reported once.
      if (!_refused.empty()) return "the scene was refused: " + std::exchange(_refused, {});
    }
    return "";
  }

  Scene* ActiveScene(std::string& problem) const {
    Scene* s = _engine.activeScene();
    if (!s) problem = "no active scene";
    return s;
  }

  // The object at the path from the root; else the one object anywhere whose path ends so (the
  // player riding a platform is "Platform/Player", and "@Player" still finds it).
  GameObject* Object(const std::string& token, std::string& problem) const {
    Scene* s = ActiveScene(problem);
    if (!s) return nullptr;
    const std::string path = SplitTarget(token).first;
    // An exact path from the root wins, even when other objects elsewhere end with the same path.
    if (GameObject* g = s->FindByPath(path)) return g;
    // For messages the token keeps its "@" but loses any "#Type", since it is the object that
    // wasn't found.
    const std::string shown = token.substr(0, token.find('#'));
    const std::vector<GameObject*> found = EndingWith(*s, path);
    // Only the last name of the path is compared with the scene's names. With no slash in it,
    // rfind gives npos, npos + 1 is 0, and the whole path is used.
    if (found.empty()) problem = "no object at " + shown + DidYouMean(path.substr(path.rfind('/') + 1), NamesIn(*s));
    if (found.size() == 1) return found.front();
    if (found.size() > 1) {
      problem = "\"" + shown + "\" is ambiguous: no object at that path from the root, and " +
                std::to_string(found.size()) + " elsewhere:";
      constexpr std::size_t kShown = 5;
      for (std::size_t i = 0; i < found.size() && i < kShown; ++i) problem += " " + found[i]->Path();
      if (found.size() > kShown) problem += " ...";
    }
    return nullptr;
  }

  // The names of the scene's objects, each once, for close names of a mistyped one.
  static std::vector<std::string> NamesIn(const Scene& scene) {
    // The set removes repeats and sorts the names, so the order in which the stack visits objects
    // doesn't matter here.
    std::set<std::string> names;
    std::vector<Transform*> stack;
    for (GameObject* root : scene.roots()) stack.push_back(&root->transform());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      names.insert(t->gameObject().name());
      for (Transform* child : t->children()) stack.push_back(child);
    }
    return {names.begin(), names.end()};
  }

  // Every object whose path ends with `path`, in scene order (walked without recursion).
  static std::vector<GameObject*> EndingWith(const Scene& scene, const std::string& path) {
    // The leading slash makes the match fall on whole names: "/Player" ends "/Platform/Player" but
    // not "/Platform/BigPlayer".
    const std::string tail = "/" + (path.empty() || path.front() != '/' ? path : path.substr(1));
    const std::string lastName = tail.substr(tail.rfind('/') + 1);
    std::vector<GameObject*> found;
    std::vector<Transform*> stack;
    const auto roots = scene.roots();
    // Pushed in reverse because the stack hands back the last one first; this way the first root
    // is visited first, and the children below follow the same rule.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(&(*it)->transform());
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject& g = t->gameObject();
      // Comparing the last name first spares building the full path for objects that can't match.
      if (g.name() == lastName) {
        // The slash in front lets a root object match as well, its full path being just its name.
        const std::string full = "/" + g.Path();
        if (full.size() >= tail.size() && full.compare(full.size() - tail.size(), tail.size(), tail) == 0)
          found.push_back(&g);
      }
      const auto& children = t->children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return found;
  }

  // Finds the object first, then the component of the named type on it. On null, `problem` says
  // which of the two was missing.
  Component* Target(const std::string& token, std::string& problem) const {
    GameObject* g = Object(token, problem);
    if (!g) return nullptr;
    const std::string type = SplitTarget(token).second;
    Component* c = g->GetComponentByTypeName(type);
    if (!c) problem = "\"" + g->Path() + "\" has no " + type;
    return c;
  }

  // Puts the object at (X, Y), keeping its depth; a body there starts from rest.
  std::string Teleport(const Tokens& t) {
    std::string problem;
    GameObject* g = Object(t[1], problem);
    if (!g) return problem;
    const Vec3 was = g->transform().position();
    g->transform().SetPosition({static_cast<float>(*ParseNumber(t[2])), static_cast<float>(*ParseNumber(t[3])), was.z});
    // Without this a falling body would carry its old speed on from the new place. Bodies that
    // aren't dynamic keep their velocity.
    if (Body* body = g->GetComponent<Body>(); body && body->bodyType() == BodyType::Dynamic) body->SetVelocity({0, 0});
    return "";
  }

  // "print field @A#T NAME" prints "@A#T NAME = VALUE"; "print pos @A" prints "@A (X, Y)".
  std::string Print(const Tokens& t) {
    std::string problem;
    if (t[1] == "field") {
      Component* c = Target(t[2], problem);
      if (!c) return problem;
      // Read through the registry by name, so a field can be printed only if it is registered
      // there.
      auto value = Registry::GetField(*c, t[3]);
      if (!value) return std::string(c->TypeName()) + " has no field \"" + t[3] + "\"";
      _out << t[2] << " " << t[3] << " = " << value->ToString() << std::endl;
      return "";
    }
    GameObject* g = Object(t[2], problem);
    if (!g) return problem;
    const Vec3 p = g->transform().position();
    _out << t[2] << " (" << p.x << ", " << p.y << ")" << std::endl;
    return "";
  }

  std::string Press(const std::string& path) {
    std::string problem;
    GameObject* g = Object(path, problem);
    if (!g) return problem;
    Button* b = g->GetComponent<Button>();
    if (!b) return "\"" + g->Path() + "\" has no Button";
    b->Press();  // does nothing when not interactable
    return "";
  }

  std::string Call(const Tokens& t) {
    std::string problem;
    Component* c = Target(t[1], problem);
    if (!c) return problem;
    const ClassInfo* info = Registry::Get().Of(*c);
    const OperationInfo* op = info ? info->FindOperation(t[2]) : nullptr;
    if (!op) return std::string(c->TypeName()) + " has no operation \"" + t[2] + "\"";
    // Four tokens mean that the line carries an INT. It must agree with the operation both ways:
    // an argument too many fails just like a missing one.
    if (op->takesInt != (t.size() == 4))
      return t[2] + (op->takesInt ? " takes an int argument" : " takes no argument");
    Registry::Call(*c, t[2], t.size() == 4 ? ParseInt(t[3]) : std::nullopt);
    return "";
  }

  std::string Expect(const Tokens& t, const std::vector<bool>& quoted) {
    const std::string& what = t[1];
    if (what == "pref") return ExpectPref(t);
    // Index 5 is VALUE; the shape check guarantees six tokens, and `quoted` has one flag for each.
    if (what == "field") return ExpectField(t, quoted[5]);
    if (what == "scene") {
      const int index = _engine.scenes().activeBuildIndex();
      return index == *ParseInt(t[2]) ? "" : "found scene " + std::to_string(index);
    }
    std::string problem;
    // The kinds left, active, text and pos, all have their path in the third token, so the object
    // is looked up once for them.
    GameObject* g = Object(t[2], problem);
    if (!g) return problem;
    if (what == "active") {
      const bool want = t[3] == "true";
      return g->activeInHierarchy() == want ? "" : std::string("found ") + (want ? "inactive" : "active");
    }
    if (what == "text") {
      Text* text = g->GetComponent<Text>();
      if (!text) return "\"" + g->Path() + "\" has no Text";
      return text->text() == t[3] ? "" : "found \"" + text->text() + "\"";
    }
    // pos
    const Vec3 p = g->transform().position();
    const double x = *ParseNumber(t[3]), y = *ParseNumber(t[4]), tol = *ParseNumber(t[5]);
    // Each axis is measured on its own, so the tolerance is a square and not a circle: with TOL
    // 0.5, being off by 0.4 in both X and Y passes. The edge itself counts as inside.
    if (std::abs(p.x - x) <= tol && std::abs(p.y - y) <= tol) return "";
    std::ostringstream s;
    s << "found (" << p.x << ", " << p.y << ")";
    return s.str();
  }

  std::string ExpectPref(const Tokens& t) {
    PreferenceStore& prefs = _engine.prefs();
    const std::string& key = t[2];
    const bool has = prefs.HasKey(key);
    if (t[3] == "absent") return has ? "found " + std::to_string(prefs.GetInt(key)) : "";
    // Tested before the value is read, so a missing key is reported as absent instead of being
    // compared as if a number were stored.
    if (!has) return "found the key absent";
    const int value = prefs.GetInt(key);
    return Compare(value, t[3], *ParseInt(t[4])) ? "" : "found " + std::to_string(value);
  }

  // VALUE is a number, true/false, or a text (always a text when quoted).
  std::string ExpectField(const Tokens& t, bool quotedValue) {
    std::string problem;
    Component* c = Target(t[2], problem);
    if (!c) return problem;
    const std::string& name = t[3];
    const std::string& op = t[4];
    const std::string& want = t[5];
    auto value = Registry::GetField(*c, name);
    if (!value) {
      std::vector<std::string> fields;
      if (const ClassInfo* cls = Registry::Get().Of(*c))
        for (const FieldInfo* f : cls->AllFields()) fields.push_back(f->name);
      // Lists the class's own registered names beside the mistyped one, to help correct the
      // script.
      return std::string(c->TypeName()) + " has no field \"" + name + "\"" + KnownNames(name, fields);
    }
    const std::string found = "found " + value->ToString();
    if (!quotedValue && (want == "true" || want == "false")) {
      auto b = value->get<bool>();
      if (!b) return found + " (not a bool)";
      if (op != "==" && op != "!=") return "compare bools with == or !=";
      // Passes when equality and operator agree: for a false field, `!= true` gives unequal and
      // not "==", so both sides are false and the line passes.
      return ((*b == (want == "true")) == (op == "==")) ? "" : found;
    }
    if (auto number = quotedValue ? std::nullopt : ParseNumber(want)) {
      auto n = value->AsNumber();
      // A bool is refused here even if AsNumber gives a value for it; it has to be compared with
      // true or false.
      if (!n || value->is<bool>()) return found + " (not a number)";
      return Compare(*n, op, *number) ? "" : found;
    }
    // A string is compared by its content and a prefab by its path; other kinds are compared by
    // the same printed form that `print field` shows.
    std::string text;
    if (auto s = value->get<std::string>()) text = *s;
    else if (auto p = value->get<Prefab>()) text = p->path.str();
    else text = value->ToString();
    return CompareText(text, op, want) ? "" : found;
  }

  Engine& _engine;
  std::ostream& _out;
  // Keys pressed since the last frame, waiting to be let go by Frames.
  std::vector<Key> _released;
  // Empty means that no scene was refused since Frames last looked.
  std::string _refused;
};

}  // namespace

const std::map<std::string, Key>& ScenarioScript::KeyNames() {
  // Built once on first use and then shared. The names are matched exactly, so "Space" isn't
  // found, and "enter" is the name for Key::Submit.
  static const std::map<std::string, Key> names{
      {"space", Key::Space},   {"left", Key::Left},         {"right", Key::Right},
      {"up", Key::Up},         {"down", Key::Down},         {"attack", Key::Attack},
      {"bow", Key::Bow},       {"spear", Key::Spear},       {"redelixir", Key::RedElixir},
      {"greenelixir", Key::GreenElixir}, {"pause", Key::Pause}, {"escape", Key::Escape}, {"enter", Key::Submit},
      {"interact", Key::Interact}};
  return names;
}

long ScenarioScript::FramesFor(double seconds) {
  // Rounds up, so a wait is never cut short: 0.51 s is 30.6 frames and becomes 31. The small
  // amount taken off keeps a product that lands a hair above a whole number from costing one more
  // frame, and 0 s stays 0 frames.
  return static_cast<long>(std::ceil(seconds * 60.0 - 1e-6));
}

bool ScenarioScript::Parse(const std::string& text, std::string* error) {
  // A second Parse replaces the earlier script instead of adding to it.
  _lines.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  std::vector<std::string> problems;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so the numbers in messages match the file as an
    // editor shows it.
    ++number;
    // Files with Windows line endings leave a carriage return on each line, which would otherwise
    // end up in the text quoted by messages.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line{number, raw, {}, {}};
    auto first = raw.find_first_not_of(" \t");
    line.text = first == std::string::npos ? "" : raw.substr(first);
    if (!Tokenize(raw, line.tokens, line.quoted)) {
      // Problems are gathered rather than stopping at the first, so one pass reports each faulty
      // line.
      problems.push_back(Quote(line) + ": unclosed quote");
      continue;
    }
    // Drops blank and comment-only lines before the shape check, which reads the first token
    // without asking.
    if (line.tokens.empty()) continue;
    if (std::string shape = CheckShape(line.tokens); !shape.empty()) {
      problems.push_back(Quote(line) + ": " + shape);
      continue;
    }
    _lines.push_back(std::move(line));
  }
  if (problems.empty()) return true;
  if (error) {
    error->clear();
    for (const auto& p : problems) *error += (error->empty() ? "" : "\n") + p;
  }
  // One faulty line empties the whole script, so the lines before it can't be run on their own.
  _lines.clear();
  return false;
}

bool ScenarioScript::ParseFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open script " + path;
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return Parse(s.str(), error);
}

int ScenarioScript::Run(Engine& engine, std::ostream& out, std::string* failure) const {
  Runner runner(engine, out);
  // Hands over a pointer to the script's own hook, which may be an empty function; Frames tests
  // for that before calling it.
  runner.afterFrame = &afterFrame;
  runner.overlay = overlay;
  for (const Line& line : _lines) {
    std::string found = runner.Do(line.tokens, line.quoted);
    if (!found.empty()) {
      // The message joins the line as written with what was found, and the lines after it are not
      // run.
      if (failure) *failure = Quote(line) + ": " + found;
      return 1;
    }
  }
  return 0;
}

}  // namespace ek
