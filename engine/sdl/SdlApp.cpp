#include "engine/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/render/DebugOverlay.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SoftwareFrame.h"
#include "engine/sdl/WebPage.h"
#include "engine/services/AudioBackend.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/PointerRouter.h"

namespace ek::sdl {

namespace {

constexpr float kLongestFrame = 0.1f;  // after a stall the game slows instead of leaping
constexpr float kFixedFrame = 1.0f / 60.0f;

// What the engine tells the player is drawn over every frame the window or a screenshot shows.
void DrawNoticeOver(FrameBuilder& builder, const Engine& engine) {
  builder.overlay = [&engine](DrawList& out) { engine.notice.AddTo(out); };
}

// The window and its renderer, closed in the right order on every way out.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  bool Open(std::string* error) {
#ifdef __EMSCRIPTEN__
    // In a browser the canvas keeps the game's own size (or smaller) and the page scales it:
    // drawing at a phone's full resolution would cost three times the pixels for nothing.
    const web::CanvasSize size = web::WantedCanvasSize();
    window = SDL_CreateWindow("Emberknight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, 0);
#else
    window = SDL_CreateWindow("Emberknight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
#endif
    if (!window) {
      *error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      *error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Any window size shows the whole 1280x720 screen, letterboxed.
    SDL_RenderSetLogicalSize(renderer, 1280, 720);
    return true;
  }
  bool FillsScreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
  void FillScreen(bool on) { SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
  void ToggleFullscreen() { FillScreen(!FillsScreen()); }
  FullScreen::Switch FullScreenSwitch() {
#ifdef __EMSCRIPTEN__
    return web::PageFullScreen();
#else
    return {[this] { return FillsScreen(); }, [this](bool on) { FillScreen(on); }};
#endif
  }
  // Follows the size the page wants the canvas at (a turned phone, a smaller screen).
  void FollowPage() {
    const web::CanvasSize wanted = web::WantedCanvasSize();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (wanted.w > 0 && wanted.h > 0 && (wanted.w != w || wanted.h != h)) SDL_SetWindowSize(window, wanted.w, wanted.h);
  }
};

// What the loop does with one event beyond input.
enum class WindowChange { None, Quit, Suspend, Resume };

WindowChange Classify(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:  // closing the window, or SIGTERM / SIGINT
    case SDL_APP_TERMINATING:
      return WindowChange::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
      return WindowChange::Suspend;
    case SDL_APP_DIDENTERFOREGROUND:
      return WindowChange::Resume;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return WindowChange::Suspend;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          return WindowChange::Resume;
        default:
          return WindowChange::None;
      }
    default:
      return WindowChange::None;
  }
}

class Loop : public FrameStep {
 public:
  Loop(Engine& engine, Window& window, SdlAudio* audio, const WindowDriver& driver)
      : _engine(engine), _window(window), _audio(audio), _clock(driver.clock ? driver.clock : &PerformanceSeconds),
        _tools(driver.tools), _overlayKey(driver.overlayKey), _fixedFrames(driver.fixedFrames), _input(engine),
        _draw(window.renderer, FindFont(engine.dataDir)) {
    LoadSprites();
    DrawNoticeOver(_builder, engine);
    _last = _due = _clock();
    // Opening the window may tell it was hidden and shown again (X without a window manager
    // does): that is not the player leaving, and must not pause the level before it starts.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
  }

  FrameResult Step() override {
    SDL_Event e;
    while (!_quit && SDL_PollEvent(&e)) OnEvent(e);
    if (_quit) return FrameResult::Quit;
    FollowCover();
    if (_suspended) return FrameResult::Idle;
#ifdef __EMSCRIPTEN__
    _window.FollowPage();
#endif
    const double began = PerformanceSeconds();
    const double now = _clock();
    const float real = std::clamp(static_cast<float>(now - _last), 0.0f, kLongestFrame);
    _last = now;
    const float dt = _fixedFrames ? kFixedFrame : real;
    _input.Update(dt);
    if (_tools) _tools->BeforeFrame();
    _engine.Frame(dt);
    if (_tools) _tools->AfterFrame();
    if (_tools && _tools->TakeSpritesChanged()) LoadSprites();
    if (_overlayOn) _overlay.CountFrame(real);
    DrawFrame();
    if (_audio) _audio->ReadAhead();
    web::AfterFrame(PerformanceSeconds() - began);
#ifndef __EMSCRIPTEN__
    if (_fixedFrames) PaceToClock();
    else if (!_window.vsync) SDL_Delay(1);  // no vsync: do not spin a core at thousands of frames
#endif
    return FrameResult::Next;
  }

  void WaitForEvent() override {
    SDL_Event e;
    if (SDL_WaitEvent(&e)) OnEvent(e);
  }

  void Finish() override {
    _engine.prefs().Flush();
    web::Flush();
  }

 private:
  static double PerformanceSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }

  void LoadSprites() {
    _sprites = SpriteLibrary{};
    _sprites.LoadFolder((std::filesystem::path(_engine.dataDir) / "sprites").string());
    for (const std::string& e : _sprites.errors()) std::fprintf(stderr, "%s\n", e.c_str());
    _draw.ForgetImages();
  }

  // Fixed frames follow the clock: a frame that came early waits for its time.
  void PaceToClock() {
    _due = std::max(_due + kFixedFrame, _clock() - kLongestFrame);
    const double early = _due - _clock();
    if (early > 0) SDL_Delay(static_cast<Uint32>(early * 1000));
  }

  void OnEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      _window.ToggleFullscreen();
      return;
    }
    if (_overlayKey && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
      _overlayOn = !_overlayOn;
      return;
    }
    if (e.type == SDL_MOUSEMOTION) _overlay.pointer = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) _overlay.pointer.reset();
    switch (Classify(e)) {
      case WindowChange::Quit: _quit = true; return;
      case WindowChange::Suspend: Suspend(); return;
      case WindowChange::Resume: Resume(); return;
      case WindowChange::None: break;
    }
    _input.Handle(e);
  }

  void Suspend() {
    if (_suspended) return;
    _suspended = true;
    _input.ReleaseAll();
    _engine.input.FocusLost.Raise();
    if (_audio) _audio->SetPaused(true);
    // The system may end a game in the background without a word: keep every value safe now.
    _engine.prefs().Flush();
    web::Flush();
  }

  // A page held upright covers the game and asks to turn the phone: the game waits paused
  // under the cover, as it does in the background, and the pause panel greets the player back.
  void FollowCover() {
    const bool covered = web::Covered();
    if (covered == _covered) return;
    _covered = covered;
    if (covered) Suspend();
    else Resume();
  }

  void Resume() {
    if (!_suspended) return;
    _suspended = false;
    _last = _clock();  // the time away is not game time
    if (_audio) _audio->SetPaused(false);
  }

  void DrawFrame() {
    Scene* scene = _engine.activeScene();
    if (!scene) {
      _list.Clear();
    } else {
      _builder.touchControlsAlpha = _input.touchControlsAlpha();
      _builder.Build(*scene, _list);
      PointerRouter::Of(*scene).view = _builder.view();
      if (_overlayOn) _overlay.AddTo(*scene, _builder.view(), _list);
    }
    _draw.Draw(_list);
    SDL_RenderPresent(_window.renderer);
  }

  Engine& _engine;
  Window& _window;
  SdlAudio* _audio;
  double (*_clock)();
  double _last = 0;
  double _due = 0;  // when the next fixed frame is due
  WindowTools* _tools;
  bool _overlayKey;
  bool _fixedFrames;
  bool _overlayOn = false;
  DebugOverlay _overlay;
  SdlInput _input;
  SpriteLibrary _sprites;
  FrameBuilder _builder{_sprites};
  DrawList _list;
  SdlRenderer _draw;
  bool _quit = false;
  bool _suspended = false;
  bool _covered = false;
};

// SDL's libraries for a windowed run, shut down on every way out.
struct Libraries {
  bool ok = false;
  std::string error;
  Libraries() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // pixel art stays crisp when scaled
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");    // a finger is not also a mouse
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
      error = std::string("cannot start SDL: ") + SDL_GetError();
      return;
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
      error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
      return;
    }
    ok = true;
  }
  ~Libraries() {
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};

}  // namespace

std::string DefaultPrefsPath() {
  // No organisation folder: the game's folder sits directly in the user's data folder.
  char* base = SDL_GetPrefPath("", "Emberknight");
  if (!base) return "prefs.db";
  std::string path = std::string(base) + "prefs.db";
  SDL_free(base);
  return path;
}

void RequestQuit() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

namespace {

bool g_gameRunsOn = false;

// Everything a windowed run holds, in the order it is closed. In a browser it stays alive
// after RunWindowed returns, for as long as the page runs the game.
struct Session {
  explicit Session(Engine& e) : engine(e), audio(e.dataDir), previousAudio(e.audio) {}
  ~Session() {
    web::Detach();
    engine.fullScreen.Detach();
    loop.reset();
    // The scene outlives the device: what it still plays must not reach a closed mixer.
    if (engine.audio == &audio) engine.audio = previousAudio;
  }
  Engine& engine;
  Libraries libraries;
  Window window;
  SdlAudio audio;
  AudioBackend* previousAudio;
  std::unique_ptr<Loop> loop;
};

}  // namespace

bool GameRunsOn() { return g_gameRunsOn; }

int RunWindowed(Engine& engine, int startScene, const WindowDriver& driver) {
  auto session = std::make_unique<Session>(engine);
  if (!session->libraries.ok) {
    std::fprintf(stderr, "%s\n", session->libraries.error.c_str());
    return 1;
  }
  std::string error;
  if (!session->window.Open(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const bool hasAudio = session->audio.Open(&error);
  if (!hasAudio) std::fprintf(stderr, "%s; playing without sound\n", error.c_str());
  if (hasAudio) {
    session->audio.SetMasterVolume(engine.listenerVolume);
    engine.audio = &session->audio;
  }
  if (engine.scenes().activeBuildIndex() != startScene && !engine.scenes().LoadScene(startScene, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  engine.fullScreen.Attach(session->window.FullScreenSwitch());
  session->loop = std::make_unique<Loop>(engine, session->window, hasAudio ? &session->audio : nullptr, driver);
  web::Attach(engine);
  const bool finished = driver.scheduler ? RunHandedBack(*session->loop, *driver.scheduler) : RunFrames(*session->loop);
  if (!finished) {
    // The browser's frames run the game from here on; the page's end is its end.
    g_gameRunsOn = true;
    (void)session.release();
  }
  return 0;
}

bool SaveScreenshot(Engine& engine, const std::string& pngPath, std::string* error, const DebugOverlay* overlay) {
  const Scene* scene = engine.activeScene();
  if (!scene) {
    if (error) *error = "no scene is running: nothing to take a screenshot of";
    return false;
  }
  const bool startedTtf = !TTF_WasInit();
  if (startedTtf && TTF_Init() != 0) {
    if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  bool saved = false;
  {
    SoftwareFrame frame(engine.dataDir);
    for (const std::string& e : frame.sprites().errors()) std::fprintf(stderr, "%s\n", e.c_str());
    if (frame.ok()) {
      DrawList list;
      DrawNoticeOver(frame.builder(), engine);
      frame.builder().Build(*scene, list);
      if (overlay) overlay->AddTo(*scene, frame.builder().view(), list);
      frame.Draw(list);
      saved = frame.SavePng(pngPath, error);
    } else if (error) {
      *error = frame.error();
    }
  }
  if (startedTtf) TTF_Quit();
  return saved;
}

}  // namespace ek::sdl
