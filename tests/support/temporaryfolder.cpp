/*
 * Gives tests a folder of their own, and reads and writes whole files in one go.
 */
#include "support/temporaryfolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace ZERN::Test {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "zern-XXXXXX";
  // mkdtemp replaces the X characters in place, so the path is taken from pattern after the call.
  if (!mkdtemp(pattern.data())) ThrowHResult(STG_E_ACCESSDENIED);
  m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

Bytes ReadFile(const std::filesystem::path& path) {
  Bytes content(std::filesystem::file_size(path));
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(content.data()), std::ssize(content));
  return content;
}

void WriteFile(const std::filesystem::path& path, const Bytes& content) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), std::ssize(content));
}

}  // namespace ZERN::Test
