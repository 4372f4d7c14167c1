#pragma once
// The ray type lives in base so the renderer (which makes rays) and physics (which casts them) agree.
#include "base/Ray.h"
