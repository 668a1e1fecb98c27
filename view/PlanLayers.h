#pragma once

// The z value of what the tools draw over the plan (marks, handles, tips, indicators):
// above every entity of the plan.
inline constexpr double overlayZ = 9999;
