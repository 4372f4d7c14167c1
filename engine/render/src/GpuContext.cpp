#include "render/GpuContext.h"

namespace pl {

namespace {
uint32_t g_generation = 1;
}

uint32_t GpuContext::Generation() { return g_generation; }
void GpuContext::MarkLost() { ++g_generation; }

}  // namespace pl
