/*
 * Registers both probe components, the derived one with its base.
 */
#include "tests/engine/data/DataProbe.h"

namespace ek::test {
EK_REGISTER(DataProbeBase)
EK_REGISTER_DERIVED(DataProbe, DataProbeBase)
}  // namespace ek::test
