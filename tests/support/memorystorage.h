#pragma once

#include "platform/storage.h"
#include "support/testbytes.h"

namespace ZERN::Test {

/// An empty storage that belongs to no file.
CComPtr<IStorage> MakeStorage();

/// A stream of such a storage, positioned at its start.
CComPtr<IStream> MakeStream(const Bytes& content = {});

}  // namespace ZERN::Test
