#pragma once
// Writing a whole buffer to an open file.

#include <string_view>

namespace el {

/// Writes all of `bytes` to `fd`, carrying on after an interrupted or partial write. False when the
/// file refuses the rest; errno then says why, when the system said.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace el
