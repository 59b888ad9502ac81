#pragma once
// Failures of the saved player state that the caller must handle. A broken
// store file is not among them: it is moved aside and a fresh store starts.

#include <stdexcept>
#include <string>

namespace engine {

/// The store cannot be used at all: its folder cannot be created or written,
/// or the machine refuses the file (permissions, disk full, I/O error). The
/// message names the path.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Another running process has the store open. The message names the path.
class StoreLockedError : public StoreError {
public:
    using StoreError::StoreError;
};

}  // namespace engine
