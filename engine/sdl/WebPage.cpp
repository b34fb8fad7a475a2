#include "engine/sdl/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace {

ek::Engine* g_engine = nullptr;  // the page has one game

// The page's shell defines Module.ekPersistSavedValues (web/shell.html); a page without it
// keeps nothing between visits.
EM_JS(void, PersistSavedValues, (int flushed), {
  if (Module.ekPersistSavedValues) Module.ekPersistSavedValues(flushed);
});

// The page's full screen (the Fullscreen API), asked for while the touch or click that pressed
// the control still counts as the player's gesture; held sideways where the browser can lock it.
EM_JS(int, PageCanFillScreen, (), { return document.documentElement.requestFullscreen ? 1 : 0; });
EM_JS(int, PageFillsScreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, PageFillScreen, (int on), {
  if (!on) {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    return;
  }
  document.documentElement.requestFullscreen({navigationUI: 'hide'})
    .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
    .catch(() => {});
});

// The canvas's size in device pixels: the game's own 1280x720, or the letterbox's when the
// screen is smaller (the page's shell decides, web/shell.html); the browser scales it.
EM_JS(int, PageCanvasSize, (), {
  const size = Module.ekCanvasSize ? Module.ekCanvasSize() : [1280, 720];
  return (size[0] << 16) | size[1];
});

// The page covers the game while the phone is held upright (the shell's cover).
EM_JS(int, PageCovered, (), { return Module.ekCovered ? 1 : 0; });

EM_JS(void, TellFrame, (int first, double frameCodeMs), {
  if (first) performance.mark('ek-first-frame');
  if (Module.ekFrameCode) Module.ekFrameCode(frameCodeMs);
});

bool g_framed = false;

}  // namespace

// Called by the page when it is hidden or closed.
extern "C" EMSCRIPTEN_KEEPALIVE void ek_web_page_hidden() {
  if (g_engine) g_engine->prefs().Flush();
  PersistSavedValues(1);
}

// What the page's checks read: the running build index and where the object at `path` is, as
// {"scene":1,"found":true,"active":true,"x":2.5,"y":0.75}; a widget also tells its rectangle on
// the 1280x720 screen (top-left origin) as "rect":[x,y,w,h], so a check can touch it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ek_web_probe(const char* path) {
  static std::string answer;
  int scene = -1;
  const ek::GameObject* object = nullptr;
  if (g_engine) {
    scene = g_engine->scenes().activeBuildIndex();
    if (const ek::Scene* active = g_engine->activeScene(); active && path) object = active->FindByPath(path);
  }
  char text[256];
  if (object) {
    const ek::Vec3 at = object->transform().position();
    char rect[96] = "";
    if (const auto* widget = object->GetComponent<ek::Widget>()) {
      const ek::ScreenRect r = ek::WidgetRect(*widget);
      std::snprintf(rect, sizeof rect, ",\"rect\":[%.1f,%.1f,%.1f,%.1f]", r.x, r.y, r.w, r.h);
    }
    std::snprintf(text, sizeof text, "{\"scene\":%d,\"found\":true,\"active\":%s,\"x\":%.3f,\"y\":%.3f%s}", scene,
                  object->activeInHierarchy() ? "true" : "false", at.x, at.y, rect);
  } else {
    std::snprintf(text, sizeof text, "{\"scene\":%d,\"found\":false}", scene);
  }
  answer = text;
  return answer.c_str();
}

// A sentence of the engine's own in the player's language, for the page's covers: `id` names
// it in the text tables and `english` is what a table without it shows.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ek_web_say(const char* id, const char* english) {
  static std::string answer;
  answer = g_engine && id && english ? g_engine->localization().Say({id, english, {}}) : (english ? english : "");
  return answer.c_str();
}

// A saved value, read and written as the game does it (the page's checks and its console).
extern "C" EMSCRIPTEN_KEEPALIVE int ek_web_saved_value(const char* key) {
  return g_engine && key ? g_engine->prefs().GetInt(key) : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE void ek_web_save_value(const char* key, int value) {
  if (g_engine && key) g_engine->prefs().SetInt(key, value);
}

namespace ek::sdl::web {

void Attach(Engine& engine) { g_engine = &engine; }
void Detach() { g_engine = nullptr; }

void AfterFrame(double frameCodeSeconds) {
  PersistSavedValues(0);
  TellFrame(!g_framed, frameCodeSeconds * 1000.0);
  g_framed = true;
}

void Flush() { PersistSavedValues(0); }

FullScreen::Switch PageFullScreen() {
  if (!PageCanFillScreen()) return {};
  return {[] { return PageFillsScreen() != 0; }, [](bool on) { PageFillScreen(on ? 1 : 0); }};
}

CanvasSize WantedCanvasSize() {
  const int packed = PageCanvasSize();
  return {packed >> 16, packed & 0xffff};
}

bool Covered() { return PageCovered() != 0; }

}  // namespace ek::sdl::web

#else

namespace ek::sdl::web {

void Attach(Engine&) {}
void Detach() {}
void AfterFrame(double) {}
void Flush() {}
FullScreen::Switch PageFullScreen() { return {}; }
CanvasSize WantedCanvasSize() { return {1280, 720}; }
bool Covered() { return false; }

}  // namespace ek::sdl::web

#endif
