// Writes the benchmark files: bench_datagen OUTPUT_DIR [ROWS]
#include "DataGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_datagen OUTPUT_DIR [ROWS]\n");
        return 2;
    }
    std::string dir = argv[1];
    std::size_t rows = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000;
    std::error_code madeFolder;
    std::filesystem::create_directories(dir, madeFolder);
    bool failed = false;
    auto write = [&](const std::string& name, const std::string& data) {
        const std::string path = dir + "/" + name;
        std::ofstream file(path, std::ios::binary);
        file << data;
        file.close();
        if (!file) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            failed = true;
            return;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), data.size());
    };
    write("table.csv", benchdata::delimitedText(rows, ','));
    write("table.tsv", benchdata::delimitedText(rows, '\t'));
    write("table.json", benchdata::jsonArray(rows));
    write("document.md", benchdata::markdownDocument(rows / 5));
    return failed ? 1 : 0;
}
