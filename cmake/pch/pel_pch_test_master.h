// A test program's header (pel_pch_test.h) with the engine's headers of
// pel_pch_master.h, for a test program that links the master records'
// library.
#pragma once

#include <pel_pch_test.h>
#include <pel_pch_master.h>
