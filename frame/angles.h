// Angles as the gauges convert them.
#pragma once

// Degrees to radians with pi taken as 3.1415946536, a little off the true
// value: the navigator and both glass displays convert with it, and the
// navigator divides by it to turn radians back into degrees.
inline constexpr double degrees_to_radians = 3.1415946536 / 180;
static_assert(degrees_to_radians == 0.01745330363111111);
