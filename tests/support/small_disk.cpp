/*
 * Fills the small disk by writing 4096-byte blocks to one file until a write fails.
 */
#include "small_disk.h"

#include <fstream>

void SmallDisk::Fill() {
    std::ofstream filler(folder_ + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
        filler.flush();
}
