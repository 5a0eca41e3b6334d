// write_seeds FOLDER: puts the seeds of each target into the subfolder of its name.

#include <filesystem>
#include <string>

#include "support/temporaryfolder.h"
#include "target.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_seeds FOLDER\n", stderr);
    return EXIT_FAILURE;
  }
  for (const ZERN::Fuzz::Target* pTarget : ZERN::Fuzz::kTargets) {
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / pTarget->name;
    std::filesystem::create_directories(folder);
    int number = 0;
    for (const auto& seed : pTarget->make_seeds())
      ZERN::Test::WriteFile(folder / ("seed-" + std::to_string(++number)), seed);
  }
}
