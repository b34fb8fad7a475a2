/*
 * Publishes the IsOver flag by name and registers the component, which has no per-frame code.
 */
#include "game/enemies/EnemyController.h"

#include "engine/scene/Registry.h"

namespace ek {

void EnemyController::Bind(ClassBuilder<EnemyController>& b) { b.state("IsOver", &EnemyController::IsOver); }

EK_REGISTER(EnemyController)

}  // namespace ek
