// Writes COUNT NCI molecules, cycling through the set, as one SD file: the
// input of the memory comparison of the host's read road and RDKit.
//   build-bench/bin/NciSdFile COUNT FILE.sdf

#include "NciMolecules.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    std::size_t count = 0;
    try {
        count = argc == 3 ? std::stoul(argv[1]) : 0;
    } catch (const std::exception&) {
    }
    if (count == 0) {
        std::cerr << "usage: NciSdFile COUNT FILE.sdf\n";
        return 2;
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << Bench::NciSdText(count);
    return file ? 0 : 1;
}
