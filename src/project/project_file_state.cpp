/*
 * Closes the held descriptor once the last shared owner lets go.
 */
#include "project/project_file_state.h"

#include <unistd.h>

ProjectFileState::HeldFile::~HeldFile()
{
    // A negative descriptor holds nothing to close.
    if (fd_ >= 0)
        ::close(fd_);
}
