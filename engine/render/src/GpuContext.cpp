/*
 * Holds a process-wide context generation, starting at 1 and raised by MarkLost, and one shared
 * set of counters.
 */
#include "render/GpuContext.h"

namespace pl {

namespace {
uint32_t g_generation = 1;
GpuContext::Counters g_counters;
}

uint32_t GpuContext::Generation() { return g_generation; }
void GpuContext::MarkLost() { ++g_generation; }
const GpuContext::Counters& GpuContext::counters() { return g_counters; }
GpuContext::Counters& GpuContext::MutableCounters() { return g_counters; }

}  // namespace pl
