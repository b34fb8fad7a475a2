// Box2D's step timer, built in place of the library's own (src/common/b2_timer.cpp) for our
// desktop and browser builds. Box2D times every step and every island for its profile
// (b2World::GetProfile); on Linux each reading is a gettimeofday call, some of them a system
// call on a virtual machine, and nothing of ours reads the profile. This is the library's own
// choice for platforms without a clock: the timer reads nothing and says 0 ms. A build that
// wants Box2D's profile links the package's library instead (see scripts/box2d).
#include "box2d/b2_timer.h"

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
