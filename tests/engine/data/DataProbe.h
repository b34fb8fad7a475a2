/*
 * Level text reaches these members through the string names given in Bind, and tests read the
 * members back directly. DataProbe derives from DataProbeBase, so one object can be referred to by
 * its own type, as _peer does, or by its base, as _base does. IsHit is bound as state, not as a
 * field, and Hit and Add are bound as operations that a call can name.
 */
#pragma once
// Components with one field of every kind the level data can set, for the loader's tests.
#include <string>
#include <vector>

#include "engine/scene/Registry.h"

namespace ek::test {

enum class ProbeMode { Idle, Run };

class DataProbeBase : public Component {
 public:
  static constexpr const char* StaticTypeName() { return "DataProbeBase"; }
  static void Bind(ClassBuilder<DataProbeBase>& b) { b.field("_baseValue", &DataProbeBase::_baseValue); }
  int _baseValue = 0;
};

class DataProbe : public DataProbeBase {
  EK_COMPONENT(DataProbe)
 public:
  static void Bind(ClassBuilder<DataProbe>& b) {
    b.field("_range", &DataProbe::_range);
    b.field("_count", &DataProbe::_count);
    b.field("_flag", &DataProbe::_flag);
    b.field("_label", &DataProbe::_label);
    b.field("_offset", &DataProbe::_offset);
    b.field("_tint", &DataProbe::_tint);
    b.field("_target", &DataProbe::_target);
    b.field("_point", &DataProbe::_point);
    b.field("_peer", &DataProbe::_peer);
    b.field("_base", &DataProbe::_base);
    b.field("_points", &DataProbe::_points);
    b.field("_mask", &DataProbe::_mask);
    b.field("_spawn", &DataProbe::_spawn);
    b.field("_calls", &DataProbe::_calls);
    b.field("_numbers", &DataProbe::_numbers);
    // Names pair with enumerators by position: "idle" is Idle (0), "run" is Run (1). Change both
    // lists together.
    b.enumField("_mode", &DataProbe::_mode, {"idle", "run"});
    b.state("IsHit", &DataProbe::IsHit);
    b.op("Hit", &DataProbe::Hit);
    b.op("Add", &DataProbe::Add);
  }
  void Hit() { IsHit = true; }
  void Add(int n) { _count += n; }

  float _range = 0.5f;
  int _count = 0;
  bool _flag = false;
  std::string _label;
  Vec2 _offset{};
  Color _tint{};
  // The pointers start null, so a reference that finds nothing can be told from one that was set.
  GameObject* _target = nullptr;
  Transform* _point = nullptr;
  DataProbe* _peer = nullptr;
  DataProbeBase* _base = nullptr;
  std::vector<Transform*> _points;
  LayerMask _mask;
  Prefab _spawn;
  Calls _calls;
  std::vector<int> _numbers;
  ProbeMode _mode = ProbeMode::Idle;
  bool IsHit = false;
};

}  // namespace ek::test
