// Writes the benchmark files: bench_datagen OUTPUT_DIR [ROWS]
#include "DataGenerator.h"

#include <cstdio>
#include <cstdlib>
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
    auto write = [&](const std::string& name, const std::string& data) {
        std::ofstream(dir + "/" + name, std::ios::binary) << data;
        std::printf("%s/%s: %zu bytes\n", dir.c_str(), name.c_str(), data.size());
    };
    write("table.csv", benchdata::delimitedText(rows, ','));
    write("table.tsv", benchdata::delimitedText(rows, '\t'));
    write("table.json", benchdata::jsonArray(rows));
    write("document.md", benchdata::markdownDocument(rows / 5));
    return 0;
}
