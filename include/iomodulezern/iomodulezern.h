/* The whole interface of libiomodulezern, for C and C++.
 *
 * Times are milliseconds. A "mass" is an m/z in units of 10^-4 and an "mz" one in units of 10^-9. Scans, events,
 * segments and channels count from 1, and 0 means none. Strings are UTF-8.
 *
 * Every array and record that an operation hands out is the caller's, to be freed with CoTaskMemFree. An operation that
 * fails hands out nothing. A null address is E_INVALIDARG; a null wrapper or storage is E_UNEXPECTED.
 */
#pragma once

#include "iomodulezern/base.h"
#include "iomodulezern/chromatogram.h"
#include "iomodulezern/measurement.h"
#include "iomodulezern/navigation.h"
#include "iomodulezern/precursor.h"
#include "iomodulezern/spectrum.h"
