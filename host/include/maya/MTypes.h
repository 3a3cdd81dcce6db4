#pragma once
// Basic types of the stand-in Maya API.

#include <cstdint>

using MCallbackId = std::uintptr_t;
