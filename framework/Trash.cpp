#include "Trash.h"

#include "FolderEntries.h"

#include <cstring>
#include <optional>

#if ! (JUCE_WINDOWS || JUCE_MAC)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvane
{
namespace
{
constexpr auto unescapedPathCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~/";

// URL escaping of the path's bytes, as the info file's Path key holds them.
juce::String escapePath (const juce::String& path)
{
    juce::String escaped;

    for (const auto* c = path.toRawUTF8(); *c != 0; ++c)
    {
        if (std::strchr (unescapedPathCharacters, *c) != nullptr)
            escaped << *c;
        else
            escaped << "%" << juce::String::toHexString ((int) (unsigned char) *c).toUpperCase().paddedLeft ('0', 2);
    }

    return escaped;
}
} // namespace

juce::String Trash::makeTrashInfo (const juce::String& originalPath, juce::Time deletionTime)
{
    return "[Trash Info]\nPath=" + escapePath (originalPath)
           + "\nDeletionDate=" + deletionTime.formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
}

juce::File Trash::getHomeTrashFolder()
{
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

    if (juce::File::isAbsolutePath (dataHome))
        return joinName (juce::File (dataHome), "Trash");

    const auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {});

    if (juce::File::isAbsolutePath (home))
        return joinName (joinName (joinName (juce::File (home), ".local"), "share"), "Trash");

    return {};
}

#if JUCE_WINDOWS || JUCE_MAC
bool Trash::moveToTrash (const juce::File& file)
{
    return file.exists() && file.moveToTrash();
}
#else
namespace
{
constexpr int maximumNameAttempts = 1000;

// The trash and its folders are the user's own (mode 0700); the folders above it are made as usual.
bool makePrivateFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    if (! folder.getParentDirectory().createDirectory().wasOk())
        return false;

    ::mkdir (folder.getFullPathName().toRawUTF8(), S_IRWXU);
    return folder.isDirectory();
}

bool pathIsFree (const juce::File& file)
{
    struct stat info
    {
    };
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) != 0 && errno == ENOENT;
}

bool writeAll (int fd, const std::string& text)
{
    size_t written = 0;

    while (written < text.size())
    {
        const auto result = ::write (fd, text.data() + written, text.size() - written);

        if (result < 0 && errno == EINTR)
            continue;

        if (result <= 0)
            return false;

        written += (size_t) result;
    }

    return true;
}

constexpr auto infoExtension = ".trashinfo";
constexpr size_t maximumNameBytes = 255;       // a name's limit on the file systems a trash lives on
constexpr int maximumKeptExtensionLength = 16; // a longer "extension" is part of the name

size_t utf8Bytes (const juce::String& text)
{
    return text.getNumBytesAsUTF8();
}

/** The name in the trash: the file's own, numbered from the second attempt on, and shortened
    (whole characters from the end of the part before the extension) where the info file's name
    would pass the limit. The info file keeps the full original path. */
juce::String trashNameFor (const juce::File& file, int attempt)
{
    const auto name = file.getFileName();
    auto extension = file.getFileExtension();

    if (extension.length() > maximumKeptExtensionLength || extension.length() == name.length())
        extension = {};

    auto stem = name.dropLastCharacters (extension.length());
    const auto number = attempt == 1 ? juce::String() : " (" + juce::String (attempt) + ")";
    const auto fixedBytes = utf8Bytes (number + extension + infoExtension);

    while (stem.isNotEmpty() && utf8Bytes (stem) + fixedBytes > maximumNameBytes)
        stem = stem.dropLastCharacters (1);

    return (stem.isNotEmpty() ? stem : juce::String ("file")) + number + extension;
}

juce::File infoFileOf (const juce::File& trash, const juce::String& name)
{
    return joinName (joinName (trash, "info"), name + infoExtension);
}

juce::File trashedFileOf (const juce::File& trash, const juce::String& name)
{
    return joinName (joinName (trash, "files"), name);
}

/** Makes the info file of a name not yet taken in the trash, created exclusively so that two
    trashings never share a name; gives the name, or nothing. */
std::optional<juce::String> reserveTrashName (const juce::File& trash, const juce::File& file, const std::string& info)
{
    for (int attempt = 1; attempt <= maximumNameAttempts; ++attempt)
    {
        const auto name = trashNameFor (file, attempt);
        const auto infoFile = infoFileOf (trash, name);
        const auto fd = ::open (infoFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);

        if (fd < 0 && errno == EEXIST)
            continue;

        if (fd < 0)
            return {};

        const auto written = writeAll (fd, info);
        const auto closed = ::close (fd) == 0;

        if (written && closed && pathIsFree (trashedFileOf (trash, name)))
            return name;

        infoFile.deleteFile();

        if (! (written && closed))
            return {};
    }

    return {};
}

// A rename, or for a file on another file system a copy whose original is then deleted (a
// link is copied as the link, never its target); a failure leaves the original where it was.
bool moveInto (const juce::File& file, const juce::File& target)
{
    if (::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    if (errno != EXDEV)
        return false;

    if (file.isSymbolicLink())
    {
        if (juce::File::createSymbolicLink (target, file.getNativeLinkedTarget(), false) && file.deleteFile())
            return true;
    }
    else if (! file.isDirectory() && file.copyFileTo (target) && file.deleteFile())
    {
        return true;
    }

    target.deleteFile();
    return false;
}
} // namespace

bool Trash::moveToTrash (const juce::File& file)
{
    const auto trash = getHomeTrashFolder();

    if (trash == juce::File() || ! (file.exists() || file.isSymbolicLink()))
        return false;

    if (! makePrivateFolder (trash) || ! makePrivateFolder (joinName (trash, "files"))
        || ! makePrivateFolder (joinName (trash, "info")))
        return false;

    const auto info = makeTrashInfo (file.getFullPathName(), juce::Time::getCurrentTime()).toStdString();
    const auto name = reserveTrashName (trash, file, info);

    if (! name.has_value())
        return false;

    if (moveInto (file, trashedFileOf (trash, *name)))
        return true;

    infoFileOf (trash, *name).deleteFile();
    return false;
}
#endif
} // namespace orvane
