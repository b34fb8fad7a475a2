#include "game/ui/EnemyBar.h"

#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/enemies/Enemy.h"

namespace ek {

void EnemyBar::Bind(ClassBuilder<EnemyBar>& b) {
  b.field("_enemy", &EnemyBar::_enemy);
  b.field("_slider", &EnemyBar::_slider);
  b.field("_offSet", &EnemyBar::_offSet);
}

void EnemyBar::LateUpdate() {
  Transform* parent = transform().parent();
  const Camera* camera = Camera::Main(scene());
  if (!parent || !camera || !_slider) return;
  const Vec3 at = parent->position() + _offSet;
  const Vec3 screen = camera->WorldToScreenPoint(at);
  // Screen points count from the top-left, y down; a widget's offset from its parent's
  // bottom-left, y up.
  RectLayout rect = _slider->rect();
  rect.anchor = {0, 0};
  rect.offset = {screen.x, kLogicalHeight - screen.y};
  _slider->SetRect(rect);
}

EK_REGISTER_DERIVED(EnemyBar, Bar)

}  // namespace ek
