/*
 * Reads the start of a file into memory and decides whether a path names a file inside a given
 * folder, accepting only regular files for reading. The reader checks the path first and opens it
 * afterwards; outside Windows it then checks the opened descriptor too. The folder lookup resolves
 * the folder and the path's parent to their real locations before comparing them, so links and
 * ".." cannot disguise where a file lies. Failure comes back as an empty optional, whereas an
 * empty file gives an empty block.
 */
#include "RegularFile.h"

#include "FolderEntries.h"

#if JUCE_WINDOWS
#include <filesystem>
#else
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvane
{
#if JUCE_WINDOWS
bool isReadableRegularFile (const juce::File& file)
{
    return file.existsAsFile() && file.hasReadAccess();
}

std::optional<juce::MemoryBlock> readRegularFileStart (const juce::File& file, size_t maxBytes)
{
    if (! isReadableRegularFile (file))
        return {};

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return {};

    juce::MemoryBlock data;
    stream.readIntoMemoryBlock (data, (juce::pointer_sized_int) maxBytes);
    return data;
}

namespace
{
bool isRegularFile (const juce::File& file)
{
    return file.existsAsFile();
}

juce::String resolvePath (const juce::String& path)
{
    std::error_code error;
    // The overload with an error code reports a missing path through error instead of throwing.
    const auto resolved = std::filesystem::canonical (std::filesystem::path (path.toWideCharPointer()), error);
    return error ? juce::String() : juce::String (resolved.wstring().c_str());
}
} // namespace
#else
namespace
{
// Owns one descriptor for its lifetime; copying is barred because a second owner would close the
// same number again.
class ReadOnlyDescriptor
{
public:
    // Non-blocking, so that opening a FIFO put in place of the file cannot wait for a writer.
    explicit ReadOnlyDescriptor (const juce::File& file)
        : fd (::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }

    ~ReadOnlyDescriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }

    bool isRegularFile() const
    {
        // Asks the open descriptor, not the path, so the answer holds for the very file that is
        // read; a failed open (fd below 0) gives false.
        struct stat info
        {
        };
        return fd >= 0 && ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode);
    }

    // Call only after isRegularFile() has returned true. The whole limit is allocated up front and
    // trimmed at the end: with a limit of 10 and a 7-byte file, the reads return 7, then 0, and
    // data shrinks to 7 bytes.
    bool readUpTo (juce::MemoryBlock& data, size_t limit) const
    {
        data.setSize (limit);
        size_t filled = 0;

        while (filled < limit)
        {
            const auto got = ::read (fd, static_cast<char*> (data.getData()) + filled, limit - filled);

            // A signal interrupted the read before it delivered bytes; try again.
            if (got < 0 && errno == EINTR)
                continue;

            if (got < 0)
                return false;

            if (got == 0)
                break;

            filled += (size_t) got;
        }

        data.setSize (filled);
        return true;
    }

private:
    const int fd;

    JUCE_DECLARE_NON_COPYABLE (ReadOnlyDescriptor)
};
} // namespace

bool isReadableRegularFile (const juce::File& file)
{
    const auto path = file.getFullPathName();
    struct stat info
    {
    };

    return path.isNotEmpty() && ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode)
           && ::access (path.toRawUTF8(), R_OK) == 0;
}

std::optional<juce::MemoryBlock> readRegularFileStart (const juce::File& file, size_t maxBytes)
{
    if (! isReadableRegularFile (file))
        return {};

    // The path may have been replaced since the check: look again at what was opened.
    const ReadOnlyDescriptor descriptor (file);
    juce::MemoryBlock data;

    if (! descriptor.isRegularFile() || ! descriptor.readUpTo (data, maxBytes))
        return {};

    return data;
}

namespace
{
bool isRegularFile (const juce::File& file)
{
    struct stat info
    {
    };

    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

// Every link and ".." resolved; empty when the path names nothing.
juce::String resolvePath (const juce::String& path)
{
    char resolved[PATH_MAX];
    return ::realpath (path.toRawUTF8(), resolved) != nullptr ? juce::String::fromUTF8 (resolved) : juce::String();
}
} // namespace
#endif

std::optional<FileInFolder> findFileInFolder (const juce::File& folder, const juce::String& path)
{
    // Tested before a juce::File is built from the text, since that class expects an absolute
    // path.
    if (! juce::File::isAbsolutePath (path) || folder == juce::File())
        return {};

    const juce::File given (path);
    const auto name = given.getFileName();

    if (name.isEmpty() || name == "." || name == "..")
        return {};

    // Only the parent is resolved, not the last name, so a link stays itself in the result.
    const auto resolvedFolder = resolvePath (folder.getFullPathName());
    const auto resolvedParent = resolvePath (given.getParentDirectory().getFullPathName());

    if (resolvedFolder.isEmpty() || resolvedParent.isEmpty())
        return {};

    const juce::File root (resolvedFolder);
    const juce::File parent (resolvedParent);

    // With folder /data and a link /data/sub to /etc, the path /data/sub/x has the parent /etc and
    // is refused.
    if (parent != root && ! parent.isAChildOf (root))
        return {};

    const auto file = joinName (parent, name);

    // A link passes unless it leads to a folder; anything else must be a regular file.
    if (file.isSymbolicLink() ? file.isDirectory() : ! isRegularFile (file))
        return {};

    return FileInFolder { file, file.getRelativePathFrom (root) };
}
} // namespace orvane
