// What the stand-in's compound-file services hold open, compared before and
// after a test.
#pragma once
#include <gtest/gtest.h>

#include "hostsim/storage_services.h"

namespace support {

// The stand-in's compound-file objects alive at one time. Tests compare what
// they leave with what was open when they began: the command handlers'
// libraries, once opened, stay open for the rest of the process.
struct OpenObjects {
    int storages = 0;
    int streams = 0;
    int blocks = 0;

    static OpenObjects now() {
        const hostsim::StorageServices& s = hostsim::StorageServices::instance();
        return {s.openStorages, s.openStreams, s.openBlocks};
    }
};

inline void expectOpenAsBefore(const OpenObjects& before) {
    const OpenObjects after = OpenObjects::now();
    EXPECT_EQ(after.storages, before.storages);
    EXPECT_EQ(after.streams, before.streams);
    EXPECT_EQ(after.blocks, before.blocks);
}

}  // namespace support
