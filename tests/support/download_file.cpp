// Downloads one address into a file, as the update check does, for tests that run the
// downloader in another process (under Wine, say).
// Usage: download_file URL FILE [CA_FILE]; prints "downloaded" or why not.

#include "tal_http.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: download_file URL FILE [CA_FILE]\n";
        return 2;
    }
    if (argc == 4)
        SetExtraTrustedCaFile(argv[3]);
    try {
        DownloadToFile(argv[1], argv[2]);
        std::cout << "downloaded\n";
        return 0;
    } catch (const std::exception& error) {
        std::cout << error.what() << '\n';
        return 1;
    }
}
