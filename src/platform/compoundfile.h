// Compound files: a tree of storages and streams inside one file.
//
// All of them are transacted. Changes wait in memory or, when large, in a nameless scratch file, and reach the file
// only at IStorage::Commit, so a file that is read-only can be opened and used like any other. Different storages and
// streams of one file may be used from different threads.
#pragma once

#include <filesystem>

#include "platform/storage.h"

/// Opens the root storage of an existing file. A damaged file gives an STG_E_ code.
HRESULT OpenCompoundFile(const std::filesystem::path& path, CComPtr<IStorage>& ptrRoot);

/// Starts an empty root storage. Its first Commit creates the file at `path`, or replaces the one that is there.
HRESULT CreateCompoundFile(const std::filesystem::path& path, CComPtr<IStorage>& ptrRoot);

/// Starts an empty, private storage that disappears with its last reference.
HRESULT CreateTemporaryStorage(CComPtr<IStorage>& ptrRoot);
