#pragma once
#include "base/Base.h"
#include "high/High.h"
