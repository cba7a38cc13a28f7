// Engine constants that the rest of the engine shares; every module's limits and
// factors live here so that a change is made once.
#pragma once
