#include "level/components/Sucker.h"
