// The status-flag text file on a full disk: a small tmpfs mounted in a mount namespace of a
// child process (root only), filled before the file is written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "control/gui/status_flags/vcu_flag_explanations.h"
#include "support/temporary_directory.h"

namespace status_flag_file_test
{

namespace
{

constexpr int skipped = 77;

// In the child: 0 when the write failed, said why and left no file behind.
int writeOnFullDisk(const std::string& folder)
{
    if (::unshare(CLONE_NEWNS) != 0)
        return skipped;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return skipped;
    const std::string filler = folder + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    const std::vector<char> block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    std::string path;
    std::string error;
    const bool written = vcuFlagExplanations::writeStatusFlagTextFile(
        folder, vcuFlagExplanations::buildExplanation, path, error);
    const bool left = ::access((folder + "/qv_status_flag_text.txt").c_str(), F_OK) == 0;
    if (written || !path.empty() || left)
        return 1;
    return error.find("No space left") != std::string::npos ? 0 : 2;
}

// A full disk is reported, never answered with success.
TEST(StatusFlagFile, FullDiskIsReported)
{
    qvtest::cTemporaryDirectory folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(writeOnFullDisk(folder.path()));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == skipped)
        GTEST_SKIP() << "no mount namespace here (needs root)";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

}  // namespace status_flag_file_test
