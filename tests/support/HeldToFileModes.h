#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

// While it lives, the calling thread is held to the modes of files as any user is, root too: a
// file of mode 000 does not open for it. Root reads and searches whatever the modes say through
// two capabilities, which it takes out of the thread's effective set (so that they come back
// when it goes). Capabilities are each thread's own: no other thread of the test is touched.
class HeldToFileModes {
public:
    HeldToFileModes()
    {
        EXPECT_EQ(::syscall(SYS_capget, &header_, saved_), 0);
        __user_cap_data_struct held[2] = {saved_[0], saved_[1]};
        for (const unsigned capability : {unsigned(CAP_DAC_OVERRIDE), unsigned(CAP_DAC_READ_SEARCH)})
            held[capability / 32].effective &= ~(1u << (capability % 32));
        EXPECT_EQ(::syscall(SYS_capset, &header_, held), 0);
    }
    ~HeldToFileModes() { ::syscall(SYS_capset, &header_, saved_); }
    HeldToFileModes(const HeldToFileModes&) = delete;
    HeldToFileModes& operator=(const HeldToFileModes&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};
