#include "game/level/chests/Chest.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"
#include "engine/services/Services.h"
#include "game/level/triggers/TriggerAction.h"

namespace ek {

namespace {
// A chest that opens onto nothing is a level built wrong, not a surprise for the player.
void CheckRewards(const LevelDataFields& fields, std::vector<LevelDataProblem>& problems) {
  if (fields.Entries("__reward") == 0) problems.push_back({"__reward", "a chest needs at least one reward"});
}
}  // namespace

void Chest::Bind(ClassBuilder<Chest>& b) {
  b.field("_trigger", &Chest::_trigger);
  b.field("_useKeyClip", &Chest::_useKeyClip);
  b.field("_particleBackGround", &Chest::_particleBackGround);
  b.state("_animator", &Chest::_animator);
  b.state("_source", &Chest::_source);
  b.field("__reward", &Chest::__reward);
  b.op("OpenChest", &Chest::OpenChest);
  b.op("CoinsSpawn", &Chest::CoinsSpawn);
  b.check(CheckRewards);
}

void Chest::OnEnable() {
  if (!_trigger) return;
  _trigger->PlayerEnter.Subscribe(this, &Chest::OpenChest);
  _subscribed = _trigger;
}

void Chest::OnDisable() {
  if (TriggerAction* trigger = _subscribed.get()) trigger->PlayerEnter.Unsubscribe(this, &Chest::OpenChest);
  _subscribed.Reset(nullptr);
}

void Chest::Start() {
  _animator = GetComponent<Animator>();
  _source = GetComponent<AudioSource>();
}

void Chest::StayOpen() {
  if (_particleBackGround) _particleBackGround->gameObject().SetActive(false);
  if (auto* animator = GetComponent<Animator>()) animator->SetBool(Action, true);
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
  if (_trigger) _trigger->PlayerEnter.Unsubscribe(this, &Chest::OpenChest);
  _subscribed.Reset(nullptr);
}

void Chest::OpenChest() {
  if (_particleBackGround) _particleBackGround->gameObject().SetActive(false);
  if (_animator) _animator->SetBool(Action, true);
  if (_source) _source->PlayOneShot(_useKeyClip);
  // When this collider is the opening area, the chest opens once; otherwise each entry
  // opens it again and brings one more reward.
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
  Invoke("CoinsSpawn", SpawnSeconds);
}

void Chest::CoinsSpawn() {
  if (__reward.empty()) return;  // a chest left without rewards opens empty rather than failing
  const int index = services().random.Range(0, static_cast<int>(__reward.size()));
  const Prefab& reward = __reward[static_cast<std::size_t>(index)];
  if (reward.valid()) Instantiate(reward, transform().position(), Vec3{}, nullptr);
}

EK_REGISTER(Chest)

}  // namespace ek
