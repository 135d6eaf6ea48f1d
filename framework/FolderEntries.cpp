/*
 * Lists the entries of one folder and finds what identifies a folder, through JUCE on Windows and
 * through POSIX calls elsewhere. The POSIX listing checks a raw name first, lets joinName build
 * its path and then asks stat about that path. Nothing is cached, so an answer can be out of date
 * as soon as the disk changes.
 */
#include "FolderEntries.h"

#include "SafeXmlText.h"

#if ! JUCE_WINDOWS
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace orvane
{
juce::File joinName (const juce::File& folder, const juce::String& name)
{
    // The root folder's path already ends in the separator.
    const auto separator = juce::File::getSeparatorString();
    // For the root, "/" is trimmed to nothing, so "tmp" gives "/tmp" and not "//tmp".
    return juce::File::createFileWithoutCheckingPath (folder.getFullPathName().trimCharactersAtEnd (separator)
                                                      + separator + name);
}

juce::File findNearestExistingFolder (const juce::File& folder)
{
    auto existing = folder;

    // The root is its own parent, and the last test ends the climb there. With only /a on disk,
    // /a/b/c goes to /a/b and then /a.
    while (existing != juce::File() && ! existing.isDirectory() && existing.getParentDirectory() != existing)
        existing = existing.getParentDirectory();

    return existing;
}

#if JUCE_WINDOWS
juce::Array<FolderEntry> listFolderEntries (const juce::File& folder, int maximumEntries)
{
    juce::Array<FolderEntry> entries;

    if (! folder.isDirectory())
        return entries;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        if (entries.size() >= maximumEntries)
            break;

        entries.add ({ entry.getFile(), entry.isDirectory() });
    }

    return entries;
}

std::optional<FolderIdentity> findFolderIdentity (const juce::File& folder)
{
    const auto target = folder.getLinkedTarget();

    if (! target.isDirectory())
        return {};

    // Windows has no file numbers through JUCE: the resolved path, without regard to case.
    return FolderIdentity { 0, (std::uint64_t) target.getFullPathName().toLowerCase().hashCode64() };
}
#else
namespace
{
// Closes the handle on each way out of the listing. A folder that could not be opened leaves it
// null, and then there is nothing to close.
class OpenFolder
{
public:
    explicit OpenFolder (const juce::File& folder) : handle (::opendir (folder.getFullPathName().toRawUTF8())) {}

    ~OpenFolder()
    {
        if (handle != nullptr)
            ::closedir (handle);
    }

    DIR* const handle;

    JUCE_DECLARE_NON_COPYABLE (OpenFolder)
};
} // namespace

juce::Array<FolderEntry> listFolderEntries (const juce::File& folder, int maximumEntries)
{
    juce::Array<FolderEntry> entries;
    const OpenFolder open (folder);

    if (open.handle == nullptr)
        return entries;

    // Counts accepted entries only; skipped names do not use up the maximum.
    while (entries.size() < maximumEntries)
    {
        // Null means the end or a read error; both keep what was read so far. The entry's memory
        // may be reused by the next readdir, so the name is copied before that.
        const auto* entry = ::readdir (open.handle);

        if (entry == nullptr)
            break;

        const auto* name = entry->d_name;
        const auto length = std::strlen (name);

        if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0 || ! isStrictUtf8 (name, length))
            continue;

        const auto file = joinName (folder, juce::String::fromUTF8 (name, (int) length));
        struct stat info
        {
        };
        // stat follows links, so a link to a folder counts as one. When it fails, as for a broken
        // link, the entry is still listed, as no folder.
        const auto isFolder = ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode);
        entries.add ({ file, isFolder });
    }

    return entries;
}

std::optional<FolderIdentity> findFolderIdentity (const juce::File& folder)
{
    struct stat info
    {
    };

    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return {};

    // File numbers are unique only within one device, so both parts are needed.
    return FolderIdentity { (std::uint64_t) info.st_dev, (std::uint64_t) info.st_ino };
}
#endif
} // namespace orvane
